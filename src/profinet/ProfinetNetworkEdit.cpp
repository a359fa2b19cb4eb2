/*
 * Produces the texts the network window shows for a device and turns a catalogue choice into a
 * finished device. That second path runs in a fixed order: copy the description, decode the copy,
 * then hand the decoded description to the new device. A failure on the way returns early with the
 * outcome set and no device.
 */
#include "profinet/ProfinetNetworkEdit.h"

#include <QDir>
#include <QFileInfo>

#include "common/AtomicFile.h"
#include "common/CommonChecks.h"
#include "common/GeneralFloatText.h"
#include "profinet/gsdml/TGSDML.h"

QStringList deviceRowTexts(const TPROFINET_Device &device, int number)
{
    // A device without a description keeps columns 1 to 3 empty.
    QStringList texts {QString::number(number), {}, {}, {}, device.FNameOfStation, {}};
    if (device.FGSDML) {
        const auto &body = device.FGSDML->ProfileBody;
        texts[1] = QString::fromStdString(body.DeviceIdentity.VendorName);
        texts[2] = QString::fromStdString(body.DeviceFunction.Family.MainFamily);
        texts[3] = QString::fromStdString(body.DeviceFunction.Family.ProductFamily);
    }
    return texts;
}

QString answerTimeText(const TPROFINET_Device &device, int answerIndex)
{
    // The negative start value marks "no time"; a time of 0 still counts and is shown.
    double timeMs = -1;
    device.CheckAnswerTime(answerIndex, timeMs);
    return timeMs < 0 ? QString() : generalFloatText(timeMs, Get_Decimal_Separator());
}

CatalogueDevice deviceFromCatalogue(const QString &sourcePath, const QString &gsdmlFolder, const QString &nameId,
    const QString &name, const QString &categoryRef)
{
    CatalogueDevice result;
    const QString fileName = QFileInfo(sourcePath).fileName();
    // A folder that cannot be made fails the copy, which names the reason.
    QDir().mkpath(gsdmlFolder);
    result.copy = replaceWithCopy(sourcePath, QDir(gsdmlFolder).filePath(fileName));
    if (!result.copy)
        return result;
    // Decoding works on the copy, which stays in the folder even when it cannot be decoded.
    auto gsdml = std::make_unique<TGSDML>();
    if (!gsdml->Decode_GSDML(gsdmlFolder, fileName)) {
        result.outcome = CatalogueDevice::Outcome::NotDecoded;
        return result;
    }
    auto device = std::make_shared<TPROFINET_Device>();
    device->FDeviceNameID = nameId;
    device->FDeviceName = name;
    device->FDeviceCategoryRef = categoryRef;
    // ReadInfoFromGSDML comes after the device has received its description.
    device->Assign_GSDML(std::move(gsdml));
    device->ReadInfoFromGSDML();
    result.outcome = CatalogueDevice::Outcome::Added;
    result.device = std::move(device);
    return result;
}
