#include "bacnet_modbus/EdeFile.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QRegularExpression>

#include "common/Text.h"
#include "common/Windows1252.h"

namespace {

struct KeptType {
    int number;
    const char16_t *objectType;
    const char16_t *dataType;
    int numByte;
};

// 999 for a BitString Value is outside every NByte the master window accepts: the user sizes such a row.
constexpr std::array<KeptType, 16> KeptTypes{{
    {0, u"Analog Input", u"Real", 4},
    {1, u"Analog Output", u"Real", 4},
    {2, u"Analog Value", u"Real", 4},
    {3, u"Binary Input", u"Enumerated", 1},
    {4, u"Binary Output", u"Enumerated", 1},
    {5, u"Binary Value", u"Enumerated", 1},
    {13, u"Multi-State Input", u"Unsigned Int", 4},
    {14, u"Multi-State Output", u"Unsigned Int", 4},
    {19, u"Multi-State Value", u"Unsigned Int", 4},
    {21, u"Life Safety Point", u"Enumerated", 2},
    {22, u"Life Safety Zone", u"Enumerated", 2},
    {23, u"Accumulator", u"Unsigned Int", 4},
    {39, u"BitString Value", u"Bit String", 999},
    {45, u"Integer Value", u"Signed Int", 4},
    {46, u"Large Analog Value", u"Double", 8},
    {48, u"Positive Integer Value", u"Unsigned Int", 4},
}};

// The object types that are commandable when the file leaves the commandable column empty.
constexpr std::array<int, 11> CommandableByType{1, 2, 4, 5, 14, 19, 30, 45, 46, 48, 54};

constexpr QStringView Mandatory = u"mandatory";

const KeptType *keptType(int number)
{
    const auto *found = std::find_if(KeptTypes.begin(), KeptTypes.end(),
                                     [number](const KeptType &type) { return type.number == number; });
    return found == KeptTypes.end() ? nullptr : found;
}

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// trimText on a view, without a copy.
QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

int numberOrMinusOne(QStringView field)
{
    return toInt32(field).value_or(-1);
}

// Takes the fields of an object line from the left: a field is the text before the next separator, and the line
// goes on after it. With no separator left, every further field is empty and the line keeps its rest.
class FieldReader
{
public:
    FieldReader(QStringView line, QChar separator) : m_rest(line), m_separator(separator) {}

    QString next()
    {
        if (std::optional<QString> quoted = nextQuoted())
            return *std::move(quoted);
        const qsizetype at = m_rest.indexOf(m_separator);
        if (at < 0)
            return {};
        const QStringView field = trimmed(m_rest.first(at));
        m_rest = trimmed(m_rest.sliced(at + 1));
        return field.toString();
    }

    // The rest of the line, without a closing separator.
    QString rest() const
    {
        QStringView rest = m_rest;
        if (rest.endsWith(m_separator))
            rest.chop(1);
        return trimmed(rest).toString();
    }

private:
    // A field in double quotes may hold the separator and, doubled, the quote itself. A quote that is not closed
    // before a separator leaves the field to be read as any other.
    std::optional<QString> nextQuoted()
    {
        if (!m_rest.startsWith(u'"'))
            return std::nullopt;
        QString field;
        for (qsizetype at = 1; at < m_rest.size(); ++at) {
            if (m_rest[at] != u'"') {
                field.append(m_rest[at]);
            } else if (at + 1 < m_rest.size() && m_rest[at + 1] == u'"') {
                field.append(m_rest[++at]);
            } else {
                const QStringView after = trimmed(m_rest.sliced(at + 1));
                if (!after.startsWith(m_separator))
                    return std::nullopt;
                m_rest = trimmed(after.sliced(1));
                return field;
            }
        }
        return std::nullopt;
    }

    QStringView m_rest;
    QChar m_separator;
};

// The text after the "#" of a header line, trimmed; nothing for a line that is no header line.
std::optional<QStringView> headerText(QStringView line)
{
    const QStringView text = trimmed(line);
    if (!text.startsWith(u'#'))
        return std::nullopt;
    return trimmed(text.sliced(1));
}

struct ObjectLines {
    QChar separator = u';';
    qsizetype first = -1;  // index of the first object line; -1: the file has no header line
};

// Finds the separator and the first object line from the header lines.
ObjectLines findObjectLines(const QStringList &lines)
{
    const QString standard = QStringLiteral(";");
    ObjectLines found;
    // Line 7 is looked at first: a file that ends before it has no objects. A "#mandatory" line there puts the
    // objects on line 9, after the line of column names.
    if (lines.size() < 7)
        return found;
    if (const auto header = headerText(lines.at(6)); header && header->startsWith(Mandatory)) {
        found.separator = FindSeparetor(header->toString(), standard).at(0);
        found.first = 8;
        return found;
    }
    // Otherwise the last header line decides. A header line right after the "#mandatory" line (the column names)
    // keeps the separator that line named.
    bool afterMandatory = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const auto header = headerText(lines.at(index));
        if (!header) {
            afterMandatory = false;
            continue;
        }
        if (header->startsWith(Mandatory)) {
            found.separator = FindSeparetor(header->toString(), standard).at(0);
            found.first = index + 2;
            afterMandatory = true;
            continue;
        }
        if (!afterMandatory)
            found.separator = u';';
        found.first = index + 1;
        afterMandatory = false;
    }
    return found;
}

bool commandableOf(const QString &field, int objectType)
{
    if (!field.isEmpty())
        return field.toUpper() == u"Y";
    return std::find(CommandableByType.begin(), CommandableByType.end(), objectType) != CommandableByType.end();
}

// Splits at ";"; a field in double quotes loses them and may hold ";" (a doubled quote inside stands for one).
QStringList splitQuoted(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line.at(at);
        if (quoted) {
            if (c != u'"')
                field.append(c);
            else if (at + 1 < line.size() && line.at(at + 1) == u'"')
                field.append(line.at(++at));
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    fields.append(field);
    return fields;
}


// The rows of one list that the import fills and the next data-area position.
struct ListCursor {
    QList<int> freeRows; // indices of the entries that hold nothing, in order
    qsizetype next = 0; // the next of them to fill
    qint64 position = 0; // wide: the positions in use are whatever numbers the cells hold
};

// A row in use (one that holds anything, with or without its key) is never a free row; the positions that follow
// are those of the rows with a key.
ListCursor cursorOf(const AccessRows &rows, const ListShape &shape, int positionColumn, int numByteColumn)
{
    ListCursor cursor;
    for (int index = 0; index < BACnetListRows; ++index) {
        // Entries missing at the end of a short list are free.
        if (index >= rows.size() || entryKey(rows.at(index), shape) == EntryKey::Blank) {
            cursor.freeRows.append(index);
            continue;
        }
        const QStringList &row = rows.at(index);
        if (!hasKey(row, shape.keyColumn))
            continue;
        const int position = numberOrMinusOne(row.value(positionColumn - 1));
        const int numByte = numberOrMinusOne(row.value(numByteColumn - 1));
        if (position >= 0 && numByte >= 0)
            cursor.position = std::max(cursor.position, qint64(position) + numByte);
    }
    return cursor;
}

// The first object whose row finds no free row in its list; nothing when every row finds one.
std::optional<EdeMergeShortage> shortageOf(const QList<TBACnet_Var> &objects, qsizetype freeRead,
                                           qsizetype freeWrite)
{
    for (qsizetype index = 0; index < objects.size(); ++index) {
        const TBACnet_Var &obj = objects.at(index);
        if (!obj.import)
            continue;
        if (obj.read && --freeRead < 0)
            return EdeMergeShortage{EdeList::Read, int(index) + 1};
        if (obj.write && --freeWrite < 0)
            return EdeMergeShortage{EdeList::Write, int(index) + 1};
    }
    return std::nullopt;
}

QString mnemonicOf(const TBACnet_Var &obj)
{
    return obj.object_name + QStringLiteral(" - ") + obj.description;
}

// The device of an object's rows: the typed address, or the variant's own. A variant line without an address takes
// the typed one, as a row with no device would end its list and every row after it would be lost on saving.
QString deviceOf(const TBACnet_Var &obj, const EdeMergeOptions &options)
{
    if (options.korvante && !trimText(obj.IP_Address).isEmpty())
        return obj.IP_Address;
    return options.deviceAddress;
}

QStringList readRowOf(const TBACnet_Var &obj, const EdeMergeOptions &options, const QString &position)
{
    using namespace BACnetRead;
    QStringList row(ColumnCount);
    const auto cell = [&row](Column column) -> QString & { return row[column - 1]; };
    cell(Enable) = QStringLiteral("Y");
    cell(Device) = deviceOf(obj, options);
    cell(ObjectType) = Get_ObjType_EDE(obj.object_type);
    cell(Instance) = QString::number(obj.object_instance);
    cell(Property) = QStringLiteral("Present Value (85)");
    cell(NumByte) = QString::number(Get_NumByte_EDE(obj.object_type));
    cell(EnableDestination) = QStringLiteral("N");
    cell(PollTime) = options.korvante ? obj.PollTimeRead : QStringLiteral("1000");
    cell(MaxError) = QStringLiteral("0");
    cell(Position) = options.korvante ? obj.PositionRead : position;
    cell(StartBit) = options.korvante ? obj.StartBitRead : QStringLiteral("0");
    cell(Swap) = yesNo(obj.Swap_Read);
    cell(FloatToInt) = QStringLiteral("N");
    cell(Mnemonic) = mnemonicOf(obj);
    return row;
}

QStringList writeRowOf(const TBACnet_Var &obj, const EdeMergeOptions &options, const QString &position)
{
    using namespace BACnetWrite;
    QStringList row(ColumnCount);
    const auto cell = [&row](Column column) -> QString & { return row[column - 1]; };
    const bool korvante = options.korvante;
    cell(Enable) = QStringLiteral("Y");
    cell(Device) = deviceOf(obj, options);
    cell(ObjectType) = Get_ObjType_EDE(obj.object_type);
    cell(DataType) = Get_DataType_EDE(obj.object_type);
    cell(Instance) = QString::number(obj.object_instance);
    cell(Property) = QStringLiteral("Present Value (85)");
    cell(Priority) = korvante ? obj.Priority : QStringLiteral("0");
    cell(NumByte) = QString::number(Get_NumByte_EDE(obj.object_type));
    cell(EnableDestination) = QStringLiteral("N");
    cell(OnChange) = yesNo(korvante && obj.OnChange);
    cell(OnCMD) = yesNo(korvante && obj.OnCMD);
    cell(OnTimer) = yesNo(korvante && obj.OnTimer);
    cell(PollTime) = korvante ? obj.PollTimeWrite : QStringLiteral("1000");
    cell(MaxError) = QStringLiteral("0");
    cell(Position) = korvante ? obj.PositionWrite : position;
    cell(StartBit) = korvante ? obj.StartBitWrite : QStringLiteral("0");
    cell(Swap) = yesNo(obj.Swap_Write);
    cell(IntToFloat) = QStringLiteral("N");
    cell(Mnemonic) = mnemonicOf(obj);
    return row;
}

// Whether the text upper-cased would hold the word (upper-case letters), found without an upper-cased copy. The
// characters that upper-case to several (a sharp s, ligatures) give none of these words' letters where a match
// could use it, so comparing one character at a time finds what the copy would.
bool holdsUpperCased(QStringView text, QLatin1String word)
{
    const auto upper = [](QChar c) -> char32_t {
        const char16_t code = c.unicode();
        if (code >= 0x80)
            return QChar::toUpper(char32_t(code));
        return code >= u'a' && code <= u'z' ? code - 0x20 : code;
    };
    for (qsizetype at = 0; at + word.size() <= text.size(); ++at) {
        qsizetype matched = 0;
        while (matched < word.size() && upper(text[at + matched]) == char32_t(word[matched].unicode()))
            ++matched;
        if (matched == word.size())
            return true;
    }
    return false;
}

} // namespace

QStringList splitTextLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

EdeFile Load_EDE_File(QByteArrayView bytes)
{
    return Load_EDE_File(splitTextLines(decodeTextFile(bytes)));
}

EdeFile Load_EDE_File(const QStringList &lines)
{
    EdeFile file;
    file.Korvante = IsKorvanteEDE(lines);
    const ObjectLines objectLines = findObjectLines(lines);
    if (objectLines.first < 0)
        return file;
    file.objects.reserve(std::max<qsizetype>(0, lines.size() - objectLines.first));
    for (qsizetype index = objectLines.first; index < lines.size(); ++index) {
        const QStringView line = trimmed(lines.at(index));
        if (line.isEmpty())
            continue;
        FieldReader fields(line, objectLines.separator);
        TBACnet_Var obj;
        obj.keyname = fields.next();
        obj.device_obj_instance = numberOrMinusOne(fields.next());
        obj.object_name = fields.next();
        obj.object_type = numberOrMinusOne(fields.next());
        obj.object_instance = numberOrMinusOne(fields.next());
        obj.description = fields.next();
        obj.present_value_default = fields.next();
        if (file.Korvante)
            fields.next();  // the variant's extra column
        obj.min_present_value = fields.next();
        obj.max_present_value = fields.next();
        const QString commandable = fields.next();
        obj.support_COV = fields.next().toUpper() == u"Y";
        obj.hi_limit = fields.next();
        obj.low_limit = fields.next();
        obj.stete_text_reference = fields.next();
        obj.unit_code = fields.next();
        obj.vendor_specific_address = fields.rest();
        obj.commandable = commandableOf(commandable, obj.object_type);
        if (!isKeptEdeType(obj.object_type))
            continue;
        obj.import = true;
        obj.read = true;
        obj.write = obj.commandable;
        if (file.Korvante)
            decodeForKorvante(obj, line.toString());
        file.objects.append(std::move(obj));
    }
    return file;
}

bool IsKorvanteEDE(const QStringList &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return holdsUpperCased(line, QLatin1String("AUTHOR")) && holdsUpperCased(line, QLatin1String("KORVANTE"));
    });
}

QString FindSeparetor(const QString &str, const QString &separator)
{
    if (!str.startsWith(Mandatory))
        return separator;
    QStringView between = QStringView(str).sliced(Mandatory.size());
    if (const qsizetype next = between.indexOf(Mandatory); next >= 0)
        between = between.first(next);
    between = trimmed(between);
    return between.size() == 1 ? between.toString() : separator;
}

void decodeForKorvante(TBACnet_Var &obj, const QString &strObj)
{
    const QStringList fields = splitQuoted(strObj);
    obj.PositionRead = fields.value(11);
    obj.StartBitRead = fields.value(12);
    obj.PositionWrite = fields.value(13);
    obj.StartBitWrite = fields.value(14);
    obj.OnChange = decodeBool(fields.value(15));
    obj.OnCMD = decodeBool(fields.value(16));
    obj.OnTimer = decodeBool(fields.value(17));
    obj.PollTimeRead = fields.value(18);
    obj.PollTimeWrite = fields.value(19);
    obj.Swap_Read = decodeBool(fields.value(20));
    obj.Swap_Write = decodeBool(fields.value(21));
    obj.Priority = fields.value(22);
    obj.IP_Address = fields.value(23);
}

bool decodeBool(QStringView str)
{
    return trimmed(str).compare(u"Y", Qt::CaseInsensitive) == 0;
}

bool isKeptEdeType(int objectType)
{
    return keptType(objectType) != nullptr;
}

QString Get_ObjType_EDE(int val)
{
    const KeptType *type = keptType(val);
    return type ? QString::fromUtf16(type->objectType) : QString();
}

QString Get_DataType_EDE(int val)
{
    const KeptType *type = keptType(val);
    return type ? QString::fromUtf16(type->dataType) : QStringLiteral("Null");
}

int Get_NumByte_EDE(int val)
{
    const KeptType *type = keptType(val);
    return type ? type->numByte : 4;
}

EdeMergeResult mergeEdeObjects(const QList<TBACnet_Var> &objects, const EdeMergeOptions &options,
                               BACnetMasterLists &lists)
{
    ListCursor read = cursorOf(lists.read, BACnetReadShape, BACnetRead::Position, BACnetRead::NumByte);
    ListCursor write = cursorOf(lists.write, BACnetWriteShape, BACnetWrite::Position, BACnetWrite::NumByte);
    EdeMergeResult result;
    result.shortage = shortageOf(objects, read.freeRows.size(), write.freeRows.size());
    if (result.shortage)
        return result;
    if (options.evenPositions) {
        read.position += read.position % 2;
        write.position += write.position % 2;
    }
    for (const TBACnet_Var &obj : objects) {
        if (!obj.import)
            continue;
        const int numByte = Get_NumByte_EDE(obj.object_type);
        // Puts the row made for the cursor's position into the cursor's next free row. The positions go on growing
        // in the Korvante variant too, whose rows take their own.
        const auto place = [&](AccessRows &rows, ListCursor &cursor, auto rowAt) {
            const int index = cursor.freeRows.at(cursor.next++);
            if (index >= rows.size())
                rows.resize(index + 1);
            rows[index] = rowAt(QString::number(cursor.position));
            cursor.position += numByte;
            if (options.evenPositions)
                cursor.position += cursor.position % 2;
            ++result.rowsWritten;
        };
        if (obj.read)
            place(lists.read, read, [&](const QString &position) { return readRowOf(obj, options, position); });
        if (obj.write)
            place(lists.write, write, [&](const QString &position) { return writeRowOf(obj, options, position); });
    }
    return result;
}
