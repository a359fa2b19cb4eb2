#include "output/OutputDriver.h"

#include <memory>
#include <string>

#include <QDir>

#include "bacnet_modbus/BACnetMasterTable.h"
#include "bacnet_modbus/BACnetSlaveTable.h"
#include "bacnet_modbus/ModbusTable.h"
#include "common/CommonChecks.h"
#include "common/OutputBuffers.h"
#include "common/PendingFiles.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "mbus/MBusImage.h"
#include "output/NetworkFiles.h"
#include "output/ParGenBlock.h"
#include "services/FtpClientJson.h"
#include "services/HttpClientJson.h"
#include "services/HttpServerJson.h"
#include "services/MqttBrokerJson.h"
#include "services/MqttClientJson.h"

namespace {

// The JSON sets: network.json and vpn.json first, then the files of the set's service.
void Write_Json_MQTT_Set(const ProjectFiles &files, PendingFiles &output)
{
    Write_Network_Json(files, output);
    Write_MQTT_Broker_Json(files, output);
    Write_MQTT_Client_Json(files, output);
}

void Write_Json_HTTP_Server_Set(const ProjectFiles &files, PendingFiles &output)
{
    Write_Network_Json(files, output);
    Write_HTTP_Server_Json(files, output);
    Write_Webserver_Json(files, output);
}

void Write_Json_HTTP_Client_Set(const ProjectFiles &files, PendingFiles &output)
{
    Write_Network_Json(files, output);
    Write_HTTP_Client_Json(files, output);
}

void Write_Json_SandBox_Set(const ProjectFiles &files, PendingFiles &output)
{
    Write_Network_Json(files, output);
    Write_SandBox_Json(files, output);
    // The programmable unit runs the MQTT broker only under that exact protocol name.
    if (Get_Protocol_Name() == u"MQTT Broker")
        Write_MQTT_Broker_Json(files, output);
}

void Write_Json_FTP_Set(const ProjectFiles &files, PendingFiles &output)
{
    Write_Network_Json(files, output);
    Write_FTP_Client_Json(files, output);
}

// The protocol table of a branch, which becomes bank2.bin. It is cleared before the block is filled, filled after
// the block holds its load address (storing its counts into the block, so that the block's sum covers them) and
// packed into Bank2_Buffer after the block is packed.
class ProtocolTable
{
public:
    virtual ~ProtocolTable() = default;
    virtual void clear() {}
    virtual void fill(OutputBuffers &, const ProjectFiles &) { }
    // Gives the length of bank2.bin.
    virtual qint32 pack(OutputBuffers &buffers) = 0;
};

constexpr quint32 SecondImageLoadAddress = 0x80000;

// A request table of the lists' builders, whose number of entries the block holds at CountOffset.
template<class Table, void (*Clear)(Table &), int (*Fill)(Table &, const ProjectFiles &),
    int (*Pack)(const Table &, int, std::vector<quint8> &), int CountOffset>
class RequestTable : public ProtocolTable {
public:
    void clear() override { Clear(m_table); }
    void fill(OutputBuffers &buffers, const ProjectFiles &files) override
    {
        storeU32(buffers.ParGen_Block, CountOffset, quint32(Fill(m_table, files)));
    }
    qint32 pack(OutputBuffers &buffers) override { return Pack(m_table, 0, buffers.Bank2_Buffer); }

private:
    Table m_table;
};

// The BACnet master requests (type 205).
using BACnetMasterRequests = RequestTable<BACnet_Master_Table, Clear_BACnet_Master_Table, Fill_BACnet_Master_Table,
    Pack_BACnet_Master_Table, 260>;
// The Modbus requests of the serial (type 4) and the TCP master (type 103).
template<int (*Fill)(Modbus_Table &, const ProjectFiles &)>
using ModbusRequests = RequestTable<Modbus_Table, Clear_Modbus_Table, Fill, Pack_Modbus_Table, 72>;
// The M-Bus image (type 400), built from the run's files when packed, after the block; it stores no count.
class MBusImage : public ProtocolTable
{
public:
    void fill(OutputBuffers &, const ProjectFiles &files) override { m_files = &files; }
    qint32 pack(OutputBuffers &buffers) override
    {
        constexpr qint32 Limit = 0x7FFFF;
        return Create_Bin_MBus(buffers, Limit, *m_files);
    }

private:
    const ProjectFiles *m_files = nullptr;
};

// The BACnet slave objects (type 9); the block holds the number of objects of each type.
class BACnetSlaveObjects : public ProtocolTable
{
public:
    void clear() override
    {
        Clear_BACnet_Slave_Table(m_table);
        Reset_BACnet_Slave_Counters(m_table);
    }
    void fill(OutputBuffers &buffers, const ProjectFiles &files) override
    {
        Fill_BACnet_Slave_Table(m_table, buffers.BACnet_Desc_Limit, SecondImageLoadAddress, files);
        Store_BACnet_Slave_Counters(m_table, buffers.ParGen_Block);
    }
    qint32 pack(OutputBuffers &buffers) override
    {
        return Pack_BACnet_Slave_Table(m_table, buffers.BACnet_Desc_Limit, 0, buffers.Bank2_Buffer);
    }

private:
    BACnet_Slave_Table m_table;
};

template <class Table>
std::unique_ptr<ProtocolTable> make()
{
    return std::make_unique<Table>();
}

struct Branch {
    int productType;
    void (*writeJsonSet)(const ProjectFiles &, PendingFiles &);
    bool writesBanks;
    int loadAddressOffset;  // where the block holds the load address of the second image's table; -1 for none
    std::unique_ptr<ProtocolTable> (*makeTable)();  // the table written as bank2.bin; null for none
};

constexpr Branch kBranches[] = {
    {0, Write_Json_MQTT_Set, false, -1, nullptr},
    {4, Write_Json_MQTT_Set, true, 196, make<ModbusRequests<Fill_Modbus_Table_RTU>>},
    {5, Write_Json_MQTT_Set, true, -1, nullptr},
    {7, Write_Json_MQTT_Set, true, -1, nullptr},
    {9, Write_Json_MQTT_Set, true, 248, make<BACnetSlaveObjects>},
    {23, Write_Json_MQTT_Set, true, -1, nullptr},
    {103, Write_Json_HTTP_Server_Set, true, 196, make<ModbusRequests<Fill_Modbus_Table_TCP>>},
    {122, Write_Json_HTTP_Server_Set, true, -1, nullptr},
    {205, Write_Json_HTTP_Client_Set, true, 252, make<BACnetMasterRequests>},
    {222, Write_Json_HTTP_Client_Set, true, -1, nullptr},
    {300, Write_Json_SandBox_Set, true, -1, nullptr},
    {400, Write_Json_FTP_Set, true, -1, make<MBusImage>},
};

const Branch *branchOf(int productType)
{
    for (const Branch &branch : kBranches) {
        if (branch.productType == productType)
            return &branch;
    }
    return nullptr;
}

void runBranch(const Branch &branch, OutputBuffers &buffers, PendingFiles &output)
{
    // Every project file is parsed once per run, by the first writer that needs it.
    const ProjectFiles files;
    branch.writeJsonSet(files, output);
    if (!branch.writesBanks)
        return;

    const std::unique_ptr<ProtocolTable> table = branch.makeTable ? branch.makeTable() : nullptr;
    ParGen_Block_Defaults(buffers);
    if (table)
        table->clear();
    ParGen_Block_Fill(buffers, files);
    if (branch.loadAddressOffset >= 0)
        storeU32(buffers.ParGen_Block, branch.loadAddressOffset, SecondImageLoadAddress);
    if (table)
        table->fill(buffers, files);

    buffers.Bank1_Length = 0;
    buffers.Bank2_Length = 0;
    buffers.Bank1_Length = ParGen_Block_Pack(buffers, 0, buffers.Bank1_Buffer);
    if (table)
        buffers.Bank2_Length = table->pack(buffers);
    Write_Bank_File(buffers.Bank1_Length, buffers.Bank1_Buffer, QStringLiteral("bank1.bin"), output);
    if (table)
        Write_Bank_File(buffers.Bank2_Length, buffers.Bank2_Buffer, QStringLiteral("bank2.bin"), output);
}

} // namespace

bool Create_Bin(OutputBuffers &buffers)
{
    const Branch *branch = branchOf(state().Product_Type);
    if (!branch)
        return false;
    // Nothing is written before every file of the run is made and checked.
    PendingFiles output;
    runBranch(*branch, buffers, output);
    output.save();
    return true;
}

bool makesConverterFiles(int productType)
{
    return branchOf(productType) != nullptr;
}

void Write_Bank_File(qint32 count, const std::vector<quint8> &buffer, const QString &fileName, PendingFiles &output)
{
    output.add(QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + fileName),
        std::string(reinterpret_cast<const char *>(buffer.data()), size_t(count)));
}
