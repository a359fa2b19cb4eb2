#include "output/OutputDriver.h"

#include <QDir>
#include <QSaveFile>

#include "common/ProgramState.h"
#include "output/NetworkFiles.h"
#include "output/OutputBuffers.h"
#include "output/OutputError.h"
#include "output/ParGenBlock.h"

namespace {

// The JSON sets: network.json and vpn.json first, then the files of the set's service. The MQTT, HTTP REST and FTP
// files of the service windows, and the broker of the programmable unit, join their sets with those windows;
// so does a set's refusal of a file, which ends its branch before the block is built.
void Write_Json_MQTT_Set()
{
    Write_Network_Json();
}

void Write_Json_HTTP_Server_Set()
{
    Write_Network_Json();
    Write_Webserver_Json();
}

void Write_Json_HTTP_Client_Set()
{
    Write_Network_Json();
}

void Write_Json_SandBox_Set()
{
    Write_Network_Json();
    Write_SandBox_Json();
}

void Write_Json_FTP_Set()
{
    Write_Network_Json();
}

struct Branch {
    int productType;
    void (*writeJsonSet)();
    bool writesBanks;
    int loadAddressOffset;  // where the block holds the load address of the second image's table; -1 for none
};

constexpr Branch kBranches[] = {
    {0, Write_Json_MQTT_Set, false, -1},
    {4, Write_Json_MQTT_Set, true, 196},
    {5, Write_Json_MQTT_Set, true, -1},
    {7, Write_Json_MQTT_Set, true, -1},
    {9, Write_Json_MQTT_Set, true, 248},
    {23, Write_Json_MQTT_Set, true, -1},
    {103, Write_Json_HTTP_Server_Set, true, 196},
    {122, Write_Json_HTTP_Server_Set, true, -1},
    {205, Write_Json_HTTP_Client_Set, true, 252},
    {222, Write_Json_HTTP_Client_Set, true, -1},
    {300, Write_Json_SandBox_Set, true, -1},
    {400, Write_Json_FTP_Set, true, -1},
};

constexpr quint32 SecondImageLoadAddress = 0x80000;

bool runBranch(const Branch &branch, OutputBuffers &buffers)
{
    branch.writeJsonSet();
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
