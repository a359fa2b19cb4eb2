/*
 * Builds the EDE text of the open project in one growing byte string and saves it. Device
 * parameters are read first, then the header lines are composed, then the read rows and the write
 * rows pass through a single line writer whose per-type counters give each object its instance
 * number. Fields are appended raw and closed afterwards, which is when quoting is decided. Text
 * from the project is encoded to Windows-1252 as it is added, so the string holds final bytes
 * throughout.
 */
#include "bacnet_modbus/EdeExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include <pugixml.hpp>

#include "bacnet_modbus/BACnetSlaveObjectTypes.h"
#include "common/AtomicFile.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"
#include "common/Windows1252.h"

namespace {

// The highest BACnet object type number of the lists' types.
constexpr int HighestTypeNumber = 48;

struct DeviceParams {
    std::string instance; // in the file's code page
    bool longNames = false;
};

// The device object's instance of the project's BACnet type (1 MS/TP, anything else BACnet/IP) and the name length.
DeviceParams Read_BACnet_Device_Params()
{
    const ProjectFileReader parGen(state().File_ParGen);
    DeviceParams params;
    // Without a usable number the type becomes 0, which selects BACnet_DEV_IDE.
    const int type = toInt32(parGen.text("BACnet_Type")).value_or(0);
    const QString instance = parGen.text(type == 1 ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE");
    params.instance = encodeWindows1252(instance).toStdString();
    params.longNames = parGen.flag("BACnet_Desc_Chars_Limit");
    return params;
}

// Ends the field that the file holds from start on with its ";", putting it in double quotes, a quote inside
// doubled, when it holds ";" or a quote.
void endField(std::string &file, size_t start)
{
    // Only the bytes from start on are scanned, so separators of earlier fields don't count. For
    // example, a;"b becomes "a;""b"; in the file.
    if (std::any_of(file.begin() + std::ptrdiff_t(start), file.end(), [](char c) { return c == ';' || c == '"'; })) {
        const std::string text = file.substr(start);
        file.resize(start);
        file += '"';
        for (const char c : text) {
            if (c == '"')
                file += '"';
            file += c;
        }
        file += '"';
    }
    file += ';';
}

void appendNumber(std::string &file, int value)
{
    // A 32-bit int needs at most 11 characters with its sign, so the conversion can't run out of
    // room. to_chars writes no terminating null, hence the append by range.
    std::array<char, 16> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    file.append(digits.data(), end);
}

// The object lines, written into the file as the rows come: each type's instances go on from where the rows before
// left them.
class ObjectLines {
public:
    // Both arguments are kept as references and must outlive this object.
    ObjectLines(std::string &file, const DeviceParams &device) : m_file(file), m_device(device) { }

    // With device instance 100, the first row of type 2, mnemonic Temp and unit 62, the line is
    // 100_Temp_0;100;Temp;2;0;Temp;62; and the instance in the key name keeps keys distinct when
    // mnemonics repeat.
    void append(const pugi::xml_node &row)
    {
        const int type = Get_ObjType_Num(row.attribute("Data_Type").value());
        // The type indexes the counters, so no number in BACnetSlaveObjectTypes may exceed
        // HighestTypeNumber. An unknown type name yields 0 and draws from the counter of type 0.
        const int instance = m_nextInstance[size_t(type)]++;
        const std::string_view mnemonic = row.attribute("Mnemonic").value();

        size_t start = m_file.size();
        m_file.append(m_device.instance) += '_';
        appendWindows1252(m_file, mnemonic);
        m_file += '_';
        appendNumber(m_file, instance);
        endField(m_file, start);
        start = m_file.size();
        m_file.append(m_device.instance);
        endField(m_file, start);
        // The name, and the description that repeats it.
        start = m_file.size();
        appendWindows1252(m_file, mnemonic, m_device.longNames ? 32 : 16);
        endField(m_file, start);
        const size_t nameLength = m_file.size() - start;
        appendNumber(m_file, type);
        m_file += ';';
        appendNumber(m_file, instance);
        m_file += ';';
        // Copies the finished name field, with its quotes and closing separator, so it needs no
        // endField. Offsets are used because appending may reallocate the string.
        m_file.append(m_file, start, nameLength);
        start = m_file.size();
        appendWindows1252(m_file, row.attribute("Eng_Unit").value());
        endField(m_file, start);
        m_file += "\r\n";
    }

private:
    std::string &m_file;
    const DeviceParams &m_device;
    std::array<int, HighestTypeNumber + 1> m_nextInstance {};
};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

int Get_ObjType_Num(std::string_view typeName)
{
    const std::string upper = trimmedUpper(typeName);
    for (const BACnetSlaveObjectType &type : BACnetSlaveObjectTypes) {
        // Entries with a negative number are passed over, so their names give 0 like unknown ones.
        if (type.typeNumber >= 0 && upper == type.name)
            return type.typeNumber;
    }
    return 0;
}

QString Get_Product_Code_EDE(int productType)
{
    switch (productType) {
    case 9:
        return QStringLiteral("QXH009");
    case 106:
        return QStringLiteral("QXH106");
    // The project line then has two hyphens in a row before the project name.
    default:
        return {};
    }
}

QString Get_Timestamp_EDE(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return twoDigits(clock.hour()) + u':' + twoDigits(clock.minute()) + u':' + twoDigits(clock.second()) + u' '
        + twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + QString::number(date.year());
}

QByteArray edeFileBytes(const QDateTime &exported)
{
    const DeviceParams device = Read_BACnet_Device_Params();
    const ProjectFileReader lists(state().File_BACnet_Slave);
    const ProgramState &st = state();
    std::string file = encodeWindows1252(QStringLiteral("PROJECT_NAME; Brivex-") + Get_Product_Code_EDE(st.Product_Type)
        + u'-' + st.Project_Name
        + QStringLiteral(";;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                         "TIMESTAMP_OF_LAST_CHANGE;")
        + Get_Timestamp_EDE(exported) + QStringLiteral(";;;;;;\r\n"))
                           .toStdString();
    // Load_EDE_File takes the separator from the "# mandatory" line and starts reading objects
    // after the column names, so these two lines must stay adjacent and last in the header.
    file += "AUTHOR_OF_LAST_CHANGE;Brivex;;;;;;\r\n"
            "VERSION_OF_LAYOUT;2;;;;;;\r\n"
            "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
            "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";
    // One writer serves both sections, so instances continue across them: after three read rows of
    // a type (0 to 2), its first write row gets 3.
    ObjectLines objects(file, device);
    for (const char *section : {"BACnet_in_Read", "BACnet_in_Write"}) {
        for (const pugi::xml_node &row : lists.root().child(section).children("row"))
            objects.append(row);
    }
    return QByteArray::fromStdString(file);
}

SaveResult Create_EDE_File(const QString &path, const QDateTime &exported)
{
    // The bytes are complete before the save begins, so an exception while building them leaves
    // the target file untouched.
    return saveFileAtomically(path, edeFileBytes(exported), SaveTarget::Chosen);
}
