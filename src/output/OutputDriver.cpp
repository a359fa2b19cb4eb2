#include "output/OutputDriver.h"

#include <QDir>
#include <QSaveFile>

#include "common/ProgramState.h"
#include "output/NetworkFiles.h"
#include "output/OutputBuffers.h"
#include "output/OutputError.h"
#include "output/ParGenBlock.h"

namespace {

enum class JsonSet { Mqtt, HttpServer, HttpClient, SandBox, Ftp };

struct Branch {
    int productType;
    JsonSet jsonSet;
    bool writesBanks;
    int loadAddressOffset;  // where the block holds the load address of the second image's table; -1 for none
};

constexpr Branch kBranches[] = {
    {0, JsonSet::Mqtt, false, -1},
    {4, JsonSet::Mqtt, true, 196},
    {5, JsonSet::Mqtt, true, -1},
    {7, JsonSet::Mqtt, true, -1},
    {9, JsonSet::Mqtt, true, 248},
    {23, JsonSet::Mqtt, true, -1},
    {103, JsonSet::HttpServer, true, 196},
    {122, JsonSet::HttpServer, true, -1},
    {205, JsonSet::HttpClient, true, 252},
    {222, JsonSet::HttpClient, true, -1},
    {300, JsonSet::SandBox, true, -1},
    {400, JsonSet::Ftp, true, -1},
};

constexpr quint32 SecondImageLoadAddress = 0x80000;

// The JSON files of a set, network.json and vpn.json first.
void writeJsonSet(JsonSet set)
{
    Write_Network_Json();
    switch (set) {
    case JsonSet::SandBox:
        Write_SandBox_Json();
        break;
    case JsonSet::HttpServer:
        Write_Webserver_Json();
        break;
    case JsonSet::Mqtt:
    case JsonSet::HttpClient:
    case JsonSet::Ftp:
        break;
    }
    // The MQTT, HTTP REST and FTP files of the service windows, and the broker of the programmable unit, join
    // their sets with those windows; so does a set's refusal of a file, which ends the branch before the block.
}

bool runBranch(const Branch &branch, OutputBuffers &buffers)
{
    writeJsonSet(branch.jsonSet);
    if (!branch.writesBanks)
        return true;

    ParGen_Block_Defaults(buffers);
    ParGen_Block_Fill(buffers);
    if (branch.loadAddressOffset >= 0)
        storeU32(buffers.ParGen_Block, branch.loadAddressOffset, SecondImageLoadAddress);

    // The protocol tables of the access lists and the M-Bus image, which become bank2.bin, are packed by the
    // builders of those lists.
    buffers.Bank1_Length = 0;
    buffers.Bank2_Length = 0;
    buffers.Bank1_Length = ParGen_Block_Pack(buffers, 0, buffers.Bank1_Buffer);
    Write_Bank_File(buffers.Bank1_Length, buffers.Bank1_Buffer, QStringLiteral("bank1.bin"));
    return true;
}

} // namespace

bool Create_Bin(OutputBuffers &buffers)
{
    for (const Branch &branch : kBranches) {
        if (branch.productType == state().Product_Type)
            return runBranch(branch, buffers);
    }
    return false;
}

void Write_Bank_File(qint32 count, const std::vector<quint8> &buffer, const QString &fileName)
{
    const QString path = QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + fileName);
    QSaveFile file(path);
    const auto bytes = reinterpret_cast<const char *>(buffer.data());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, count) != count || !file.commit()) {
        throw OutputError{
            QStringLiteral("The converter file %1 cannot be written.").arg(QDir::toNativeSeparators(path))};
    }
}
