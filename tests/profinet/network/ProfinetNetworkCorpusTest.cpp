// Every device of every description of the shared corpus of public GSDML files goes through the network file and
// comes back with the user's choices, and the file it is saved to again is the same. Skipped where the corpus is
// absent.
#include "profinet/network/ProfinetNetworkFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "profinet/gsdml/TGSDML.h"
#include "support/TempProgramDir.h"

namespace {

// The corpus path is a string literal given by the build, so choosing another corpus means
// compiling again.
QString corpusDir()
{
    return QStringLiteral(TESSARAN_GSDML_CORPUS);
}

// The position of the item in the list, -1 for none.
template<class Pointer> int positionOf(const std::vector<Pointer> &list, const Pointer &item)
{
    // Items are compared as pointers, so this finds an item only among the offers of its own
    // device. Two devices built from the same description hold different pointers, and the
    // position is what can be compared between them.
    const auto found = std::find(list.begin(), list.end(), item);
    return item && found != list.end() ? int(found - list.begin()) : -1;
}

// Everything the user chooses in a device, one line per slot, subslot and parameter; modules and submodules by
// their place in the lists the slot and subslot offer.
QStringList choices(const TPROFINET_Device &device)
{
    // The send clock and the reduction ratio are left out here; the comparison of the saved bytes
    // covers them.
    QStringList lines {QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(device.FNameOfStation, device.FIPAddress)
                           .arg(device.FUpdateTime)
                           .arg(device.FAnswerTime)
                           .arg(device.FNewSessionSPI)
                           .arg(device.FResetDataOnFail)};
    for (const TPROFINET_Slot &slot : device.SlotList) {
        // A slot without a module shows as module -1, so a choice lost in reading differs from the
        // first offer, which is 0.
        lines.append(QStringLiteral("slot %1 module %2")
                         .arg(slot.FSlotNum)
                         .arg(positionOf(slot.ModulesList, slot.Selected_Module)));
        for (const TPROFINET_Subslot &subslot : slot.SubSlotList) {
            // The two flags stand side by side as 1 or 0. The first subslot that chooseAll marks,
            // with its first offer chosen, gives "  subslot 2 submodule 0 in 1+2 out 101+3 11 M1".
            lines.append(QStringLiteral("  subslot %1 submodule %2 in %3+%4 out %5+%6 %7%8 %9")
                             .arg(subslot.FSubslotNum)
                             .arg(positionOf(subslot.SubmodulesList, subslot.Selected_SubModule))
                             .arg(subslot.FStartAddIn)
                             .arg(subslot.FQuantityIn)
                             .arg(subslot.FStartAddOut)
                             .arg(subslot.FQuantityOut)
                             .arg(subslot.FStatus)
                             .arg(subslot.FWord_Pos)
                             .arg(subslot.FMnemonic));
            // Group names are not listed; a parameter that changed its group would show only by
            // its place in the order.
            for (const TParametersGroup &group : subslot.ParametersList) {
                for (const TParam &param : group.Parameters_List)
                    lines.append(QStringLiteral("    %1 = %2 (%3)").arg(param.FName, param.FValue, param.FMnemonic));
            }
        }
    }
    return lines;
}

// One device per access point of the description, as the catalogue's choice of it makes it.
ProfinetNetwork devicesOf(const QString &folder, const QString &name)
{
    TGSDML probe;
    // A description that cannot be decoded gives no devices, which the test reports as a failure.
    if (!probe.Decode_GSDML(folder, name))
        return {};
    ProfinetNetwork devices;
    for (const TDeviceAccessPointItem &accessPoint :
        probe.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
        // The device takes over its description, so the file is decoded again for each access
        // point while the probe goes on serving the loop and the texts.
        auto gsdml = std::make_unique<TGSDML>();
        gsdml->Decode_GSDML(folder, name);
        auto device = std::make_shared<TPROFINET_Device>();
        // The identifier of the name, its translation and the category are what ReadInfoFromGSDML
        // finds the access point by, so they must be set before it is called.
        device->FDeviceNameID = QString::fromStdString(accessPoint.ModuleInfo.Name);
        device->FDeviceName = gsdmlText(probe, accessPoint.ModuleInfo.Name);
        // An access point without a category leaves the field as the device was made with it, so
        // no text is looked up for an empty identifier.
        if (!accessPoint.ModuleInfo.CategoryRef.empty())
            device->FDeviceCategoryRef = gsdmlText(probe, accessPoint.ModuleInfo.CategoryRef);
        device->Assign_GSDML(std::move(gsdml));
        device->ReadInfoFromGSDML();
        devices.push_back(std::move(device));
    }
    return devices;
}

// Choices away from what the rebuild makes: the last module each slot offers and the last submodule each
// changeable subslot offers, and numbers, flags, mnemonics and values everywhere.
void chooseAll(TPROFINET_Device &device, int number)
{
    // The number keeps the stations of one network apart: device 0 becomes station-0 at 10.0.0.1.
    device.FNameOfStation = QStringLiteral("station-%1").arg(number);
    device.FIPAddress = QStringLiteral("10.0.0.%1").arg(number + 1);
    device.FResetDataOnFail = true;
    device.FAnswerTime = 5;
    // Counts the subslots with a submodule through the whole device, so that values read back into
    // the wrong subslot are noticed.
    int mark = 0;
    for (TPROFINET_Slot &slot : device.SlotList) {
        // A slot that already has its last module keeps the subslots it got in the rebuild. For
        // the others the module's subslots must be copied before the loop below, which writes into
        // them.
        if (!slot.FFixed && !slot.ModulesList.empty() && slot.Selected_Module != slot.ModulesList.back()) {
            slot.Selected_Module = slot.ModulesList.back();
            slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
        }
        for (TPROFINET_Subslot &subslot : slot.SubSlotList) {
            if (!subslot.FFixed && !subslot.SubmodulesList.empty()) {
                subslot.Selected_SubModule = subslot.SubmodulesList.back();
                // The parameters belong to the chosen submodule, so they are replaced along with
                // it and before values are written to them.
                subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
            }
            // What is set on a subslot without a submodule is written but not read back, so
            // marking it would make the comparison fail.
            if (!subslot.Selected_SubModule)
                continue;
            ++mark;
            subslot.FStartAddIn = mark;
            subslot.FQuantityIn = 2;
            subslot.FStartAddOut = 100 + mark;
            subslot.FQuantityOut = 3;
            // Odd marks switch the status on and even ones off, so both values pass through the
            // file.
            subslot.FStatus = mark % 2 == 1;
            subslot.FWord_Pos = true;
            subslot.FMnemonic = QStringLiteral("M%1").arg(mark);
            for (TParametersGroup &group : subslot.ParametersList) {
                for (TParam &param : group.Parameters_List) {
                    // All parameters of a subslot get the same value, whatever their data type:
                    // mark 3 gives "3" and "P3". The file has to carry the text as it is.
                    param.FValue = QStringLiteral("%1").arg(mark);
                    param.FMnemonic = QStringLiteral("P%1").arg(mark);
                }
            }
        }
    }
}

// A file that cannot be opened reads as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProfinetNetworkCorpus, EveryDeviceReadsBackToItsChoicesAndSavesTheSameBytes)
{
    const QDir corpus(corpusDir());
    // A missing corpus folder lists as empty too, so both cases end in the skip below. Sorting by
    // name keeps the order of the runs the same on every system.
    const QStringList folders = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (folders.isEmpty())
        GTEST_SKIP() << "no GSDML corpus at " << corpusDir().toStdString();
    TempProgramDir dir;
    const ProgramState program(27, dir.path());
    const QString networkPath = dir.filePath(QStringLiteral("PROFINET_Master_Network.xml"));
    int devices = 0;
    for (const QString &folderName : folders) {
        const QString folder = corpus.filePath(folderName) + u'/';
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            // Names the description in each failure message of this round, as the loops share the
            // same assertions.
            SCOPED_TRACE((folderName + u'/' + name).toStdString());
            // As the rebuild makes them, then with choices everywhere.
            for (const bool chosen : {false, true}) {
                // Built anew for both rounds, so the first one sees the rebuild's own choices.
                ProfinetNetwork network = devicesOf(folder, name);
                ASSERT_FALSE(network.empty());
                // With chosen false the condition fails at once and the devices stay as built.
                for (std::size_t d = 0; chosen && d < network.size(); ++d)
                    chooseAll(*network[d], int(d));
                ASSERT_TRUE(Save_PROFINET_Netword_Project(network, networkPath));
                // Kept in memory, because the second save goes to the same path.
                const QByteArray saved = readAll(networkPath);

                // The corpus folder itself serves as the folder of copies, since the network file
                // names its descriptions by file name.
                const ProfinetNetworkRead read = Load_PROFINET_Network_Project(networkPath, folder);
                ASSERT_EQ(read.outcome, ProfinetNetworkRead::Outcome::Loaded);
                ASSERT_EQ(read.network.size(), network.size());
                for (std::size_t d = 0; d < network.size(); ++d)
                    EXPECT_EQ(choices(*read.network[d]), choices(*network[d])) << "device " << d;

                // Saving what was read shows losses in attributes that choices() does not list.
                ASSERT_TRUE(Save_PROFINET_Netword_Project(read.network, networkPath));
                EXPECT_EQ(readAll(networkPath), saved);
                devices += int(network.size());
            }
        }
    }
    // Fails when the corpus has folders but no description in them, which would otherwise pass
    // without testing anything. Devices count twice, once per round.
    EXPECT_GT(devices, 0);
}

} // namespace
