#include "output/ParGenBlock.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "params/ProductCodes.h"

namespace {

using Block = std::span<quint8>;
using Octets = std::array<int, 4>;

// Offsets of the block's fields.
constexpr int IpAddress = 40;
constexpr int SubnetMask = 44;
constexpr int Gateway = 48;
constexpr int BacnetFlags = 96;
constexpr int SerialFlags = 97;
constexpr int BaudRates = 400;     // 32-bit rate of port p at 400 + 4p
constexpr int ParityCodes = 424;   // port p at 424 + p
constexpr int StopBitCodes = 430;  // port p at 430 + p
constexpr int DataBits = 436;      // port p at 436 + p, ports 0 to 7
constexpr int DhcpBits = 1256;
constexpr int SecondaryDns = 1340;
constexpr int PrimaryDns = 1420;
constexpr int MbusImageAddress = 1548;
constexpr int VersionText = 1644;
constexpr int MbusEnable = 1774;
constexpr int Checksum = 2044;

constexpr int VersionSize = 8;
constexpr int DataBitPorts = 8;

// The serial ports: port 0 is the Modbus line and the copy of the BACnet MS/TP line, port 2 the M-Bus line,
// port 3 the BACnet MS/TP line.
constexpr int ModbusPort = 0;
constexpr int MbusPort = 2;
constexpr int MstpPort = 3;

constexpr quint8 BacnetIpFlag = 0x04;
constexpr quint8 Rs232Flag = 0x01;
constexpr quint8 InputRegisterFlag = 0x40;
constexpr quint16 DhcpCable = 0x01;
constexpr quint16 DhcpWiFi = 0x02;
constexpr quint32 MbusImageLoadAddress = 0x80000;

// Baud-rate fields hold the rate itself; the file holds the position in the window's list.
constexpr quint32 ModbusRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr quint32 BacnetRates[] = {9600, 19200, 38400, 57600, 76800, 115200};
constexpr quint32 MbusRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};

enum class Width { U8, U16, U32 };

// A number field filled from one key; a missing element, an empty text or a text that is no number gives the
// fallback, and only the field's low bits are kept.
struct NumberField {
    int offset;
    Width width;
    const char *key;
    int fallback;
};

// A text field of size bytes, holding one byte per character and at most size - 1 characters, so that a zero
// byte always ends it. A missing element gives the fallback; an empty element an empty text.
struct TextField {
    int offset;
    int size;
    const char *key;
    const char *fallback;
};

// When the enable key of an IP set leaves the gateway in place: only on "1", or on anything but "0" and a missing
// key (the BACnet master).
enum class GatewayKept { OnOne, UnlessZeroOrMissing };

// An address, its mask and its gateway, one key per octet (<key>1 to <key>4), and the key that keeps the gateway.
struct IpSet {
    const char *address;
    const char *mask;
    const char *gateway;
    const char *enableGateway;
    int lastAddressOctet = 5;
    GatewayKept gatewayKept = GatewayKept::OnOne;
};

// The keys of a serial Modbus line; which of them is which is the same for master and slave.
struct ModbusLine {
    const char *serial;
    const char *baudRate;
    const char *parity;
    const char *stopBits;
};

constexpr auto U8 = Width::U8;
constexpr auto U16 = Width::U16;
constexpr auto U32 = Width::U32;

constexpr TextField DeviceName = {1300, 32, "Eth_Conn_Device_Name", ""};

// Modbus serial master, type 4.
constexpr ModbusLine ModbusMasterLine = {"ModbusM_SERIAL", "ModbusM_BAUDRATE", "ModbusM_PARITY", "ModbusM_STOPBITS"};
constexpr NumberField ModbusMasterFields[] = {
    {32, U32, "ModbusM_TIMEOUT", 1000},
    {36, U32, "ModbusM_CYCLIC", 100},
};

// Modbus serial slave, type 5.
constexpr ModbusLine ModbusSlaveLine = {"MODBUS_SLAVE_SERIAL", "MODBUS_SLAVE_BAUDRATE", "MODBUS_SLAVE_PARITY",
                                        "MODBUS_SLAVE_STOPBITS"};
constexpr NumberField ModbusSlaveFields[] = {
    {24, U32, "MODBUS_SLAVE_IDDEVICE", 10},
};

// Modbus TCP master, type 103.
constexpr IpSet ModbusTcpMasterIp = {"Modbus_TCP_Master_IP", "Modbus_TCP_Master_SM", "Modbus_TCP_Master_GAT",
                                     "Modbus_TCP_Master_EN_GAT"};
constexpr NumberField ModbusTcpMasterFields[] = {
    {32, U32, "Modbus_TCP_Master_TimeOut", 1000},
    {36, U32, "Modbus_TCP_Master_Cyclic", 100},
};

// Modbus TCP slave, type 7: the one port goes into both port fields.
constexpr IpSet ModbusTcpSlaveIp = {"Modbus_TCP_Slave_IP", "Modbus_TCP_Slave_SM", "Modbus_TCP_Slave_GAT",
                                    "Modbus_TCP_Slave_EN_GAT"};
constexpr NumberField ModbusTcpSlaveFields[] = {
    {54, U16, "Modbus_TCP_Slave_Port", 502},
    {56, U16, "Modbus_TCP_Slave_Port", 502},
};

// BACnet master, type 205, always on BACnet/IP.
constexpr IpSet BacnetMasterIp = {"BACnet_Master_IP", "BACnet_Master_SM", "BACnet_Master_GAT", "BACnet_Master_EN_GAT",
                                  5, GatewayKept::UnlessZeroOrMissing};
constexpr NumberField BacnetMasterFields[] = {
    {58, U16, "BACnet_Master_Port", 47808},
    {308, U32, "BACnet_Master_Dev_Instance", 0},
    {264, U32, "BACnet_Master_TimeOut_Polling", 2000},
    {1764, U32, "BACnet_Master_Send_IAm", 0},
};
constexpr TextField BacnetMasterName = {80, 16, "BACnet_Master_IP_Device_Name", "devicename1"};

// BACnet slave on BACnet/IP, type 9.
constexpr IpSet BacnetSlaveIp = {"BACnet_IP", "BACnet_SM", "BACnet_GAT", "BACnet_EN_GAT"};
constexpr NumberField BacnetSlaveIpFields[] = {
    {58, U16, "BACnet_PORT", 47808},
    {308, U32, "BACnet_DEV_IDE", 1},
};
constexpr TextField BacnetSlaveIpName = {80, 16, "BACnet_NAME_STA", "devicename1"};

// BACnet slave on MS/TP, type 9.
constexpr NumberField BacnetSlaveMstpFields[] = {
    {256, U8, "BACnet_Ser_ID", 0},
    {257, U8, "BACnet_Ser_Max_Master", 1},
    {258, U8, "BACnet_Ser_Max_Info_Frames", 1},
    {300, U32, "BACnet_Ser_DEV_IDE", 0},
    {270, U16, "BACnet_Ser_Network", 1},
};
constexpr TextField BacnetSlaveMstpName = {80, 16, "BACnet_Ser_NAME_STA", "devicename1"};

// PROFINET device, types 23, 122, 222 and 300 as a PROFINET slave.
constexpr IpSet ProfinetIp = {"PROFINET_IP", "PROFINET_SM", "PROFINET_GAT", "PROFINET_EN_GAT"};
constexpr NumberField ProfinetFields[] = {
    {116, U32, "PROFINET_NB_IN", 1438},
    {120, U32, "PROFINET_NB_OUT", 1438},
};
constexpr TextField ProfinetStationName = {1012, 32, "PROFINET_NAME_STA", "devicename1"};

// M-Bus master, type 400: its Ethernet address defaults to 192.168.0.10.
constexpr IpSet MbusEthernetIp = {"Ethernet_IP", "Ethernet_SM", "Ethernet_GAT", "Ethernet_EN_GAT", 10};
constexpr NumberField MbusFields[] = {
    {1768, U32, "Meter_Extention_TimeOut", 0},
};

int number(const ProjectFileReader &file, const char *key, int fallback)
{
    return toInt32(file.text(key)).value_or(fallback);
}

void storeNumber(Block block, int offset, Width width, quint32 value)
{
    switch (width) {
    case Width::U8:
        storeU8(block, offset, quint8(value));
        break;
    case Width::U16:
        storeU16(block, offset, quint16(value));
        break;
    case Width::U32:
        storeU32(block, offset, value);
        break;
    }
}

void storeNumbers(Block block, const ProjectFileReader &file, std::span<const NumberField> fields)
{
    for (const NumberField &field : fields)
        storeNumber(block, field.offset, field.width, quint32(number(file, field.key, field.fallback)));
}

// The low 8 bits of each UTF-16 unit, cut to leave at least one zero byte at the end of the field.
void storeText(Block block, int offset, int size, const QString &text)
{
    std::fill_n(block.begin() + offset, size, quint8(0));
    const int count = std::min(int(text.size()), size - 1);
    for (int i = 0; i < count; ++i)
        block[offset + i] = quint8(text[i].unicode());
}

void storeText(Block block, const ProjectFileReader &file, const TextField &field)
{
    storeText(block, field.offset, field.size, file.text(field.key, QString::fromLatin1(field.fallback)));
}

void storeOctets(Block block, int offset, const Octets &octets)
{
    for (int i = 0; i < 4; ++i)
        storeU8(block, offset + i, quint8(octets[i]));
}

// The four octet keys <key>1 to <key>4, the first octet at the lowest offset, each read on its own.
void storeAddress(Block block, const ProjectFileReader &file, int offset, const char *key, const Octets &fallback)
{
    Octets octets;
    for (int i = 0; i < 4; ++i)
        octets[i] = number(file, (QByteArray(key) + QByteArray::number(i + 1)).constData(), fallback[i]);
    storeOctets(block, offset, octets);
}

// A dotted address of the program's settings as octet defaults; a piece that is no number counts as 0.
Octets octetsOf(const QString &address)
{
    const QStringList pieces = address.split(u'.');
    Octets octets;
    for (int i = 0; i < 4; ++i)
        octets[i] = toInt32(pieces.value(i)).value_or(0);
    return octets;
}

constexpr Octets NoGateway = {255, 255, 255, 255};

void fillIpSet(Block block, const ProjectFileReader &file, const IpSet &set)
{
    storeAddress(block, file, IpAddress, set.address, {192, 168, 0, set.lastAddressOctet});
    storeAddress(block, file, SubnetMask, set.mask, {255, 255, 255, 0});
    storeAddress(block, file, Gateway, set.gateway, {192, 168, 0, 1});
    const bool kept = set.gatewayKept == GatewayKept::OnOne
        ? file.flag(set.enableGateway)
        : file.text(set.enableGateway, QStringLiteral("0")) != u"0";
    if (!kept)
        storeOctets(block, Gateway, NoGateway);
}

// A list position as the rate it stands for; a number outside the list gives the other rate.
quint32 rateAt(std::span<const quint32> rates, int position, quint32 other)
{
    return position >= 0 && position < int(rates.size()) ? rates[position] : other;
}

// Stop bits: list position 1 ("2 Stop Bits") is the code 2. BACnet MS/TP parity: ODD (1) goes to the converter
// as 2, which it relies on.
int oneAsTwo(int value)
{
    return value == 1 ? 2 : value;
}

void storeSerialPort(Block block, int port, quint32 rate, int parity, int stopBits)
{
    storeU32(block, BaudRates + 4 * port, rate);
    storeU8(block, ParityCodes + port, quint8(parity));
    storeU8(block, StopBitCodes + port, quint8(stopBits));
    storeU8(block, DataBits + port, 8);
}

// Port 0 of types 4 and 5. Only an explicit "0" (RS232) sets the interface flag; RS485 and a missing key leave
// it clear.
void fillModbusLine(Block block, const ProjectFileReader &file, const ModbusLine &line)
{
    storeU8(block, SerialFlags, file.text(line.serial) == u"0" ? Rs232Flag : 0);
    storeSerialPort(block, ModbusPort, rateAt(ModbusRates, number(file, line.baudRate, 7), 9600),
                    number(file, line.parity, 0), oneAsTwo(number(file, line.stopBits, 0)));
}

// The Ethernet connection of the products that have one: device name, DHCP and, when enabled, the DNS servers,
// whose octets default to the program's DNS server settings.
void fillDevice(Block block, const ProjectFileReader &file, const ProgramSettings &settings)
{
    storeText(block, file, DeviceName);
    quint16 dhcp = 0;
    if (file.flag("Eth_Conn_DHCP_Cable"))
        dhcp |= DhcpCable;
    if (file.flag("Eth_Conn_DHCP_WiFi"))
        dhcp |= DhcpWiFi;
    storeU16(block, DhcpBits, dhcp);
    if (file.flag("Eth_Conn_Enable_DNS")) {
        storeAddress(block, file, PrimaryDns, "Eth_Conn_Primary_DNS", octetsOf(settings.defaultDnsServer));
        storeAddress(block, file, SecondaryDns, "Eth_Conn_Secondary_DNS", octetsOf(settings.secondDnsServer));
    }
}

void fillBacnetMaster(Block block, const ProjectFileReader &file)
{
    block[BacnetFlags] |= BacnetIpFlag;
    fillIpSet(block, file, BacnetMasterIp);
    storeNumbers(block, file, BacnetMasterFields);
    storeText(block, file, BacnetMasterName);
}

void fillBacnetSlave(OutputBuffers &buffers, const ProjectFileReader &file)
{
    const Block block = buffers.ParGen_Block;
    buffers.BACnet_Desc_Limit = file.flag("BACnet_Desc_Chars_Limit");
    // A file without a product code is built for BACnet/IP; an empty code for MS/TP.
    const bool bacnetIp = !file.root().child("Select_Product_Code") || isBacnetIpCode(file.text("Select_Product_Code"));
    if (bacnetIp) {
        fillIpSet(block, file, BacnetSlaveIp);
        storeNumbers(block, file, BacnetSlaveIpFields);
        storeText(block, file, BacnetSlaveIpName);
        return;
    }
    // The MS/TP line goes to port 3 and, as a copy, to port 0; their stop and data bits keep their defaults.
    const quint32 rate = rateAt(BacnetRates, number(file, "BACnet_Ser_Baudrate", 3), 9600);
    const quint8 parity = quint8(oneAsTwo(number(file, "BACnet_Ser_Parity", 0)));
    for (const int port : {MstpPort, ModbusPort}) {
        storeU32(block, BaudRates + 4 * port, rate);
        storeU8(block, ParityCodes + port, parity);
    }
    storeNumbers(block, file, BacnetSlaveMstpFields);
    storeText(block, file, BacnetSlaveMstpName);
}

void fillProfinet(Block block, const ProjectFileReader &file)
{
    fillIpSet(block, file, ProfinetIp);
    storeText(block, file, ProfinetStationName);
    storeNumbers(block, file, ProfinetFields);
}

void fillMbus(Block block, const ProjectFileReader &file)
{
    fillIpSet(block, file, MbusEthernetIp);
    // The M-Bus port's stop-bit code is 1.
    storeSerialPort(block, MbusPort, rateAt(MbusRates, number(file, "Meter_Baud", 3), 2400),
                    number(file, "Meter_Par", 2), 1);
    storeU8(block, MbusEnable, 1);
    storeU32(block, MbusImageAddress, MbusImageLoadAddress);
    storeNumbers(block, file, MbusFields);
}

// The serial-only converters (types 4 and 5) have a fixed link-local address on their field side.
void fillSerialOnlyAddress(Block block)
{
    storeOctets(block, IpAddress, {169, 254, 0, 2});
    storeOctets(block, SubnetMask, {255, 255, 255, 0});
    storeOctets(block, Gateway, NoGateway);
}

bool hasDeviceSection(int type, bool profinetSlave)
{
    switch (type) {
    case 7:
    case 9:
    case 23:
    case 103:
    case 122:
    case 205:
    case 222:
    case 400:
        return true;
    case 300:
        return profinetSlave;
    }
    return false;
}

} // namespace

void ParGen_Block_Defaults(OutputBuffers &buffers)
{
    const Block block = buffers.ParGen_Block;
    std::fill(block.begin(), block.end(), quint8(0));
    storeU32(block, 0, 250000);
    storeU32(block, 4, 250000);
    storeU32(block, 12, 9600);
    storeOctets(block, SubnetMask, {255, 255, 255, 0});
    storeOctets(block, Gateway, NoGateway);
    storeU16(block, 52, 10000);
    storeU16(block, 54, 10001);
    storeU16(block, 56, 10001);
    std::fill_n(block.begin() + DataBits, DataBitPorts, quint8(8));
}

void ParGen_Block_Fill(OutputBuffers &buffers, const ProjectFiles &files)
{
    const ProgramState &st = state();
    const ProjectFileReader &file = files.open(st.File_ParGen);
    if (!file.exists())
        return;
    ParGen_Block_Version(buffers);

    const Block block = buffers.ParGen_Block;
    const int type = st.Product_Type;
    const bool profinetSlave = type == 300 && file.text("Select_Protocol_Name") == u"PROFINET Slave";
    if (hasDeviceSection(type, profinetSlave))
        fillDevice(block, file, st.Settings);

    switch (type) {
    case 4:
        fillModbusLine(block, file, ModbusMasterLine);
        storeNumbers(block, file, ModbusMasterFields);
        fillSerialOnlyAddress(block);
        break;
    case 5:
        fillModbusLine(block, file, ModbusSlaveLine);
        storeNumbers(block, file, ModbusSlaveFields);
        // The input-register bit is set when the window's box is cleared ("0"), not when it is ticked.
        if (file.text("MODBUS_SLAVE_READ_INPUT_REGISTER") == u"0")
            block[SerialFlags] |= InputRegisterFlag;
        fillSerialOnlyAddress(block);
        break;
    case 7:
        fillIpSet(block, file, ModbusTcpSlaveIp);
        storeNumbers(block, file, ModbusTcpSlaveFields);
        if (file.flag("Modbus_TCP_Slave_Read_Input_Register"))
            block[SerialFlags] |= InputRegisterFlag;
        break;
    case 9:
        fillBacnetSlave(buffers, file);
        break;
    case 103:
        fillIpSet(block, file, ModbusTcpMasterIp);
        storeNumbers(block, file, ModbusTcpMasterFields);
        break;
    case 205:
        fillBacnetMaster(block, file);
        break;
    case 23:
    case 122:
    case 222:
        fillProfinet(block, file);
        break;
    case 300:
        if (profinetSlave)
            fillProfinet(block, file);
        break;
    case 400:
        fillMbus(block, file);
        break;
    }
}

void ParGen_Block_Version(OutputBuffers &buffers)
{
    const int type = state().Product_Type;
    storeText(buffers.ParGen_Block, VersionText, VersionSize,
              isProductType(type) ? Product_Table(type).version : QString());
}

int ParGen_Block_Pack(OutputBuffers &buffers, int start, std::vector<quint8> &buffer)
{
    auto &block = buffers.ParGen_Block;
    Q_ASSERT(start >= 0 && std::size_t(start) + block.size() <= buffer.size());
    storeU32(block, Checksum, std::accumulate(block.begin(), block.begin() + Checksum, quint32(0)));
    std::copy(block.begin(), block.end(), buffer.begin() + start);
    return start + OutputBuffers::ParGenBlockSize;
}
