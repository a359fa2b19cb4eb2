/*
 * Checks the entries of the two polling lists and words the first fault for the user.
 * checkBACnetMasterLists goes through the read list, then the write list, passing each entry to a
 * row check that tests the cells one after another and stops at the first bad one. Object type and
 * property texts are turned into codes on the way, and the later cell checks depend on those
 * codes. When the rows pass, the XML document is built in memory and tested against the
 * converter's table. Product type and message texts come from the shared program state.
 */
#include "bacnet_modbus/BACnetMasterChecks.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterTable.h"
#include "common/CommonChecks.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/XmlFile.h"

namespace {

// The names are in upper case because they are compared with the result of key. readOnly marks
// types that Check_Object_Type refuses in the write list.
struct ObjectTypeName {
    const char16_t *name;
    bool readOnly;
};

// By code, from 1.
constexpr std::array<ObjectTypeName, 16> ObjectTypeNames{{
    {u"ACCUMULATOR", true},
    {u"MULTI-STATE INPUT", true},
    {u"MULTI-STATE OUTPUT", false},
    {u"ANALOG INPUT", true},
    {u"ANALOG OUTPUT", false},
    {u"BINARY INPUT", true},
    {u"BINARY OUTPUT", false},
    {u"INTEGER VALUE", false},
    {u"LARGE ANALOG VALUE", false},
    {u"POSITIVE INTEGER VALUE", false},
    {u"MULTI-STATE VALUE", false},
    {u"ANALOG VALUE", false},
    {u"BINARY VALUE", false},
    {u"LIFE SAFETY POINT", false},
    {u"LIFE SAFETY ZONE", false},
    {u"BITSTRING VALUE", false},
}};

constexpr int LifeSafetyPoint = 14;
constexpr int LifeSafetyZone = 15;
// A marker for Check_Property's result, not the property's number, which is the 85 in "PRESENT
// VALUE (85)". It must stay outside 1 to 49, which Str_Hint_Read shows as a hint, and differ from
// Mode and from the 200 for proprietary properties.
constexpr int PresentValue = 100;
constexpr int Mode = 160;

bool isProprietaryObjectType(int code)
{
    return code >= FirstProprietaryObjectType && code <= LastProprietaryObjectType;
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (const int one : values) {
        if (value == one)
            return true;
    }
    return false;
}

// Makes comparisons ignore case and outer blanks, so the texts compared with it must be written in
// upper case.
QString key(const QString &text)
{
    return trimText(text).toUpper();
}

// Text that is no 32-bit number becomes -1 and so falls below the ranges tested with it. inRange
// relies on this: its lower bound must be 0 or more, or text without a number would pass.
int number(QStringView text)
{
    return toInt32(text).value_or(-1);
}

bool inRange(QStringView text, int low, int high)
{
    const int value = number(text);
    return value >= low && value <= high;
}

// The same on UTF-8.
bool inRange(std::string_view utf8, int low, int high)
{
    const int value = toInt32(utf8).value_or(-1);
    return value >= low && value <= high;
}

// The route of a row as its cells hold it.
std::optional<DestinationFault> destinationFault(
    const QString &network, const QString &length, const QString &address, bool InRead)
{
    return Check_Destination(network.toStdString(), length.toStdString(), address.toStdString(), InRead);
}

bool validInstance(const QString &text)
{
    // Read as 64 bits because the upper limit, 4294967295, does not fit a signed 32-bit number.
    const std::optional<qint64> value = toInt64(text);
    return value && *value >= 0 && *value <= 4294967295LL;
}

// A fault of one row: its text, and what follows the text.
struct RowFault {
    // The tail carries a value that the translated text cannot hold, such as the 120 after text
    // 4354.
    int textId;
    QString tail;
};

std::optional<RowFault> fault(int textId, const QString &tail = {})
{
    return RowFault{textId, tail};
}

// For product types 18 and 19 the byte count is not checked in either list.
bool checksNumByte()
{
    const int type = state().Product_Type;
    return type != 18 && type != 19;
}

std::optional<RowFault> readRowFault(const QStringList &row, int appBACnetType)
{
    using namespace BACnetRead;
    // Columns count from 1 and the string list from 0, hence the subtraction. A row that is too
    // short gives an empty cell instead of an access past its end.
    const auto cell = [&row](Column column) { return row.value(column - 1); };
    if (!isValidBACnetDevice(cell(Device), appBACnetType))
        return fault((appBACnetType == 0 ? BACnetIpAddressTexts : BACnetStationTexts).read);
    // The object type has to be resolved before the property, because which properties are allowed
    // depends on it.
    const int objectType = Check_Object_Type(cell(ObjectType), BACnetReadList);
    if (objectType < 0)
        return fault(BACnetObjectTypeTexts.read);
    if (!validInstance(cell(Instance)))
        return fault(4341);
    if (Check_Property(cell(Property), BACnetReadList, objectType) < 0)
        return fault(BACnetPropertyTexts.read);
    if (checksNumByte() && !inRange(cell(NumByte), 0, 255))
        return fault(4343);
    // The three route cells are looked at only when the route is enabled, so leftovers in a
    // disabled one do no harm.
    if (key(cell(EnableDestination)) == u"Y") {
        if (auto destination
            = destinationFault(cell(DestinationNetwork), cell(DestinationLength), cell(DestinationAddress), true))
            return fault(destination->textId);
    }
    if (!inRange(cell(PollTime), 0, LongestBACnetPollTime))
        return fault(BACnetPollTimeTexts.read);
    if (!inRange(cell(MaxError), 0, 65535))
        return fault(4345);
    return std::nullopt;
}

std::optional<RowFault> writeRowFault(const QStringList &row, int appBACnetType)
{
    using namespace BACnetWrite;
    const auto cell = [&row](Column column) { return row.value(column - 1); };
    if (!isValidBACnetDevice(cell(Device), appBACnetType))
        return fault((appBACnetType == 0 ? BACnetIpAddressTexts : BACnetStationTexts).write);
    const int objectType = Check_Object_Type(cell(ObjectType), BACnetWriteList);
    if (objectType < 0)
        return fault(BACnetObjectTypeTexts.write);
    if (!validInstance(cell(Instance)))
        return fault(4350);
    const int property = Check_Property(cell(Property), BACnetWriteList, objectType);
    // Comes before the general property test so that these two types get their own text. For them
    // Check_Property gives either Mode or -1, and -1 would otherwise be reported as an ordinary
    // property fault.
    if ((objectType == LifeSafetyPoint || objectType == LifeSafetyZone) && property != Mode)
        return fault(4403);
    if (property < 0)
        return fault(BACnetPropertyTexts.write);
    if (Check_Data_Type(cell(DataType), objectType, property) < 0) {
        if (property == Mode)
            return fault(4402);
        // Only the present value can get here, since Mode has just been handled and a proprietary
        // property accepts any data type. The tail names the type that would fit: "Unsigned Int"
        // for a multi-state output.
        return fault(4358, Aspected_Data_Type_Value(objectType, property));
    }
    if (!inRange(cell(Priority), 0, HighestBACnetPriority))
        return fault(BACnetPriorityTexts.write);
    if (checksNumByte()) {
        const int most = Check_Num_Byte_Max(cell(ObjectType));
        if (!inRange(cell(NumByte), 0, most))
            return fault(4354, QString::number(most));
    }
    if (key(cell(EnableDestination)) == u"Y") {
        if (auto destination
            = destinationFault(cell(DestinationNetwork), cell(DestinationLength), cell(DestinationAddress), false))
            return fault(destination->textId);
    }
    // The poll time matters only to entries written on a timer, whereas the read list checks it in
    // each entry.
    if (key(cell(OnTimer)) == u"Y" && !inRange(cell(PollTime), 0, LongestBACnetPollTime))
        return fault(BACnetPollTimeTexts.write);
    if (!inRange(cell(MaxError), 0, 65535))
        return fault(4356);
    return std::nullopt;
}

// "Error in Read, row " (or Write) and the row number.
QString rowWords(int list, int row)
{
    return state().Lang_Strings.text(list == BACnetReadList ? 4337 : 4346) + QString::number(row);
}

// Walks one list with the row check given for it and returns the first fault. Rows are reported
// counting from 1, so index 0 becomes row 1.
template<typename RowCheck>
std::optional<BACnetMasterFault> listFault(const AccessRows &rows, int list, int appBACnetType, RowCheck check)
{
    const ListShape &shape = list == BACnetReadList ? BACnetReadShape : BACnetWriteShape;
    for (int row = 0; row < rows.size(); ++row) {
        // The device is checked first, so an entry without one that holds anything fails on it.
        if (!isChecked(entryKey(rows[row], shape), bacnetMasterCellEnabled(rows[row].value(BACnetRead::Enable - 1))))
            continue;
        if (const std::optional<RowFault> found = check(rows[row], appBACnetType)) {
            const QString message = rowWords(list, row + 1) + state().Lang_Strings.text(found->textId) + found->tail;
            return BACnetMasterFault{list, row + 1, found->textId, message};
        }
    }
    return std::nullopt;
}

} // namespace

bool isValidBACnetDevice(const QString &text, int appBACnetType)
{
    const QString device = trimText(text);
    if (appBACnetType == 0) {
        quint8 bytes[4];
        return !Parse_IP_Bytes(device, bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    return inRange(device, 0, HighestBACnetStation);
}

// The code is the position in the name table plus 1. "Analog Input" is found at index 3 and gives
// 4 for the read list, but -1 for the write list because it is read only. Text that matches no
// name is accepted only as a number in the proprietary range.
int Check_Object_Type(const QString &str, int read_write)
{
    const QString name = key(str);
    for (size_t i = 0; i < ObjectTypeNames.size(); ++i) {
        if (name == ObjectTypeNames[i].name)
            return read_write == BACnetWriteList && ObjectTypeNames[i].readOnly ? -1 : int(i) + 1;
    }
    const int code = number(name);
    return isProprietaryObjectType(code) ? code : -1;
}

// Gives a class for the property rather than its number: PresentValue, Mode, 200 for a proprietary
// one, -1 if not allowed. For the read list, results from 1 to 49 double as the hint Str_Hint_Read
// shows, so "Object Type (79)" gives 2 and "Mode (160)" gives 1, not Mode. Names must include the
// number in parentheses.
int Check_Property(const QString &str, int read_write, int Obj_Type)
{
    const QString name = key(str);
    // Returns at once, so in the write list these two types accept neither the present value nor a
    // proprietary property.
    if (read_write == BACnetWriteList && (Obj_Type == LifeSafetyPoint || Obj_Type == LifeSafetyZone))
        return name == u"MODE (160)" ? Mode : -1;
    if (name == u"PRESENT VALUE (85)")
        return PresentValue;
    if (read_write == BACnetReadList) {
        if (name == u"OBJECT IDENTIFIER (75)")
            return 4;
        if (name == u"UNITS (117)")
            return isOneOf(Obj_Type, {2, 3, 6, 7, 11, 13}) ? -1 : 4;
        if (name == u"SCALE (187)" && Obj_Type == 1)
            return 1;
        if (name == u"PRESCALE (185)" && Obj_Type == 1)
            return 5;
        if (name == u"POLARITY (84)" && isOneOf(Obj_Type, {6, 7, 13}))
            return 1;
        if (name == u"EVENT STATE (36)")
            return 4;
        if (name == u"STATUS FLAGS (111)")
            return 1;
        if (name == u"OBJECT TYPE (79)")
            return 2;
        if (name == u"NUMBER OF STATES (74)" && isOneOf(Obj_Type, {2, 3, 11}))
            return 4;
        if (name == u"MODE (160)")
            return 1;
    }
    const int code = number(name);
    return code >= FirstProprietaryProperty && code <= LastProprietaryProperty ? 200 : -1;
}

// Returns 0 if the data type suits and -1 if not. The groups of object types must match those in
// Aspected_Data_Type_Value, or the message would recommend a type that is refused here.
int Check_Data_Type(const QString &str, int Obj_Type, int Property_val)
{
    const QString name = key(str);
    if (Property_val == Mode)
        return name == u"ENUMERATED" ? 0 : -1;
    if (Property_val != PresentValue || isProprietaryObjectType(Obj_Type))
        return 0;
    const bool suits = (name == u"UNSIGNED INT" && isOneOf(Obj_Type, {3, 10, 11}))
                       || (name == u"SIGNED INT" && Obj_Type == 8)
                       || (name == u"REAL" && isOneOf(Obj_Type, {5, 12}))
                       || (name == u"DOUBLE" && Obj_Type == 9)
                       || (name == u"ENUMERATED" && isOneOf(Obj_Type, {7, 13}))
                       || (name == u"BIT STRING" && Obj_Type == 16);
    return suits ? 0 : -1;
}

QString Aspected_Data_Type_Value(int Obj_Type, int Property_val)
{
    if (Property_val != PresentValue)
        return {};
    if (isOneOf(Obj_Type, {3, 10, 11}))
        return QStringLiteral("Unsigned Int");
    if (isOneOf(Obj_Type, {5, 12}))
        return QStringLiteral("Real");
    if (isOneOf(Obj_Type, {7, 13}))
        return QStringLiteral("Enumerated");
    if (Obj_Type == 8)
        return QStringLiteral("Signed Int");
    if (Obj_Type == 9)
        return QStringLiteral("Double");
    if (Obj_Type == 16)
        return QStringLiteral("Bit String");
    return {};
}

int Check_Num_Byte_Max(const QString &str)
{
    return key(str) == u"BITSTRING VALUE" ? 120 : 255;
}

// Expects exactly NumByte numbers from 0 to 255, separated by commas. With NumByte 2, "1,2,3"
// fails at the third piece (4384 for reading), "1" ends with too few (4388), and "1,300" fails on
// the value (4382). The value is tested before the count, so a bad surplus piece is reported as a
// bad value.
std::optional<int> Check_Dest_Add(std::string_view values, int NumByte, bool InRead)
{
    const std::string_view text = trimText(values);
    int pieces = 0;
    // The pieces between the commas; an empty text holds no byte at all.
    for (size_t begin = 0; !text.empty();) {
        const size_t comma = text.find(',', begin);
        // Without a further comma the length passed to substr is huge and gets cut at the end of
        // the text. After a trailing comma begin equals the text's size, which substr still
        // allows, giving an empty piece.
        if (!inRange(trimText(text.substr(begin, comma - begin)), 0, 255))
            return InRead ? 4382 : 4383;
        if (pieces++ >= NumByte)
            return InRead ? 4384 : 4385;
        if (comma == std::string_view::npos)
            break;
        begin = comma + 1;
    }
    if (pieces < NumByte)
        return InRead ? 4388 : 4389;
    return std::nullopt;
}

// Tests network, length and address in that order, because the length decides how the address is
// read. Length 1 means one number up to 255, 2 a number from 1 to 65535, 6 an IP address with port
// (four bytes plus two), and M1 to M8 that many separate bytes.
std::optional<DestinationFault> Check_Destination(
    std::string_view network, std::string_view length, std::string_view address, bool InRead)
{
    // The fault of a cell: the read text, or the write text.
    const auto fault = [InRead](DestinationFault::Cell cell, int read, int write) {
        return std::optional<DestinationFault>({cell, InRead ? read : write});
    };
    using enum DestinationFault::Cell;
    if (!inRange(network, 1, 65535))
        return fault(Network, 4370, 4375);
    if (const std::optional<int> form = toInt32(length)) {
        switch (*form) {
        case 1:
            return inRange(address, 0, 255) ? std::nullopt : fault(Address, 4372, 4377);
        case 2:
            return inRange(address, 1, 65535) ? std::nullopt : fault(Address, 4373, 4378);
        case 6: {
            quint8 bytes[4];
            quint16 port;
            return Parse_IP_Port(QString::fromUtf8(trimText(address)), bytes[0], bytes[1], bytes[2], bytes[3], port)
                ? std::nullopt
                : fault(Address, 4374, 4379);
        }
        default:
            return fault(Length, 4371, 4376);
        }
    }
    // Reached only when the length is no number. Case is ignored, so "m3" works like "M3" and asks
    // for three bytes, as in "10,20,30".
    const std::string form = trimmedUpper(length);
    if (form.size() != 2 || form[0] != 'M' || form[1] < '1' || form[1] > '8')
        return fault(Length, 4386, 4387);
    if (const std::optional<int> textId = Check_Dest_Add(address, form[1] - '0', InRead))
        return DestinationFault {Address, *textId};
    return std::nullopt;
}

// Gives a hint for the property cell only, and only once object type and property are both filled
// in. "Units (117)" on an analog input gives "4" straight from Check_Property; the present value
// depends on the object type, as with "8" for a large analog value. A proprietary property gets no
// hint.
QString Str_Hint_Read(const QStringList &row, int column)
{
    const QString objectTypeText = trimText(row.value(BACnetRead::ObjectType - 1));
    const QString propertyText = trimText(row.value(BACnetRead::Property - 1));
    if (column != BACnetRead::Property || objectTypeText.isEmpty() || propertyText.isEmpty())
        return {};
    const int objectType = Check_Object_Type(objectTypeText, BACnetReadList);
    const int property = Check_Property(propertyText, BACnetReadList, objectType);
    if (property >= 1 && property <= 49)
        return QString::number(property);
    if (property != PresentValue)
        return {};
    if (isOneOf(objectType, {1, 2, 3, 4, 5, 8, 10}))
        return QStringLiteral("4");
    if (isOneOf(objectType, {6, 7}))
        return QStringLiteral("1");
    if (objectType == 9)
        return QStringLiteral("8");
    return {};
}

std::optional<BACnetMasterFault> checkBACnetMasterLists(
    const BACnetMasterLists &lists, int appBACnetType, const std::array<ListCaptions, 2> &captions)
{
    // A fault in the write list is reported only when the read list has none.
    if (auto found = listFault(lists.read, BACnetReadList, appBACnetType, readRowFault))
        return found;
    if (auto found = listFault(lists.write, BACnetWriteList, appBACnetType, writeRowFault))
        return found;
    // What OK saves must build the converter's table: no number may be cut to the width of its field.
    pugi::xml_document saved;
    // Uses the same builder as saving, so what is tested is what the file would hold, yet nothing
    // is written.
    buildBACnetMasterAccess(saved, lists);
    const std::optional<TableRowFault> fault
        = bacnetMasterTableFault(rootElement(saved), appBACnetType == 0 ? BACnetIP : BACnetMSTP);
    if (!fault)
        return std::nullopt;
    // The file leaves out the entries that hold nothing, so its rows are named by the entries they come from.
    const bool read = fault->list == BACnetReadList;
    // Without this step the message would name the wrong entry whenever an empty one precedes the
    // faulty one.
    const int row = entryOfSavedRow(read ? lists.read : lists.write, fault->row,
        (read ? BACnetReadShape : BACnetWriteShape).keyColumn);
    const QString message = rowWords(fault->list, row)
        + tableFieldMessage(fault->field, captions[size_t(fault->list)], bacnetMasterAttributes(fault->list));
    return BACnetMasterFault {fault->list, row, tableFieldTextId(fault->field), message};
}
