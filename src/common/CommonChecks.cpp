/*
 * Splits, converts and matches texts, and reads single values of the project's parameter file.
 * Is_Valid_IP and Parse_IP_Port share splitAtThreeDots and give up when dots are missing, while
 * Parse_IP_Bytes cuts its parts itself because it goes on after a bad one. All three judge a part
 * with toByte. The parameter readers load the file anew on each call into the document in the
 * shared program state, so they have a side effect beyond their result.
 */
#include "common/CommonChecks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <QSerialPortInfo>
#include <QStringView>

// Must stand before the include: it selects the PCRE2 functions that work on 16-bit units, which
// is how QString stores its text.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// Owns its texts, so that splitAtThreeDots can overwrite the string they were cut from.
struct Split {
    QString before;
    QString after;
};

// The trimmed texts before and after the first separator; nothing when the text holds none.
std::optional<Split> splitAtFirst(QStringView text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return std::nullopt;
    // A separator at the very end is no error here: the text after it is empty, and the callers'
    // number checks deal with it.
    return Split{trimText(text.first(at)), trimText(text.sliced(at + 1))};
}

// The trimmed texts before each of the first three dots and the trimmed text after the third, further dots
// included; nothing when the text holds fewer than three dots.
std::optional<std::array<QString, 4>> splitAtThreeDots(QStringView text)
{
    std::array<QString, 4> parts;
    QString rest = trimText(text);
    for (qsizetype i = 0; i < 3; ++i) {
        // For "1.2.3.4.5" the three rounds take "1", "2" and "3", and "4.5" is left as the fourth
        // part.
        std::optional<Split> split = splitAtFirst(rest, u'.');
        if (!split)
            return std::nullopt;
        parts[i] = std::move(split->before);
        rest = std::move(split->after);
    }
    parts[3] = std::move(rest);
    return parts;
}

std::optional<int> inRange(QStringView text, int highest)
{
    const std::optional<int> value = toInt32(text);
    if (!value || *value < 0 || *value > highest)
        return std::nullopt;
    return value;
}

std::optional<quint8> toByte(QStringView text)
{
    const std::optional<int> value = inRange(text, 255);
    if (!value)
        return std::nullopt;
    return quint8(*value);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A port name split into the text before its trailing digits and those digits without leading zeros.
struct PortKey {
    QStringView prefix;
    QStringView number;
};

// "COM010" gives "COM" and "10"; "COM0" gives "COM" and an empty number, which sorts before "1".
// Both views point into the name, which must outlive the key.
PortKey portKey(QStringView name)
{
    qsizetype digits = name.size();
    while (digits > 0 && isAsciiDigit(name[digits - 1]))
        --digits;
    QStringView number = name.sliced(digits);
    while (!number.isEmpty() && number.front() == u'0')
        number = number.sliced(1);
    return {name.first(digits), number};
}

struct CodeFree {
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

const pcre2_code *urlPattern()
{
    // Compiled on the first call and kept until the program ends; callers borrow the pointer and
    // must not free it.
    static const std::unique_ptr<pcre2_code, CodeFree> code = [] {
        static constexpr char16_t pattern[]
            = uR"(^((https?|ftp):\/\/)?((([\w-]+\.)+[a-zA-Z]{2,})|((\d{1,3}\.){3}\d{1,3}))(:\d{1,5})?(\/[^\s]*)?$)";
        int error = 0;
        PCRE2_SIZE offset = 0;
        // "$" matches only at the very end, so that a text with a line feed after the address does not pass.
        pcre2_code *compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                             PCRE2_CASELESS | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
        Q_ASSERT_X(compiled, "Is_Valid_URL", "the address pattern compiles");
        return std::unique_ptr<pcre2_code, CodeFree>(compiled);
    }();
    return code.get();
}

} // namespace

bool Is_Valid_IP(const QString &text, QString &part1, QString &part2, QString &part3, QString &part4)
{
    const std::optional<std::array<QString, 4>> parts = splitAtThreeDots(text);
    if (!parts)
        return false;
    part1 = (*parts)[0];
    part2 = (*parts)[1];
    part3 = (*parts)[2];
    part4 = (*parts)[3];  // a fifth part stays in it and fails as a number
    return std::all_of(parts->begin(), parts->end(), [](const QString &part) { return toByte(part).has_value(); });
}

bool isPartlyEmptyAddress(const std::array<QString, 4> &octets)
{
    const auto empty = [](const QString &octet) { return trimText(octet).isEmpty(); };
    return std::any_of(octets.begin(), octets.end(), empty) && !std::all_of(octets.begin(), octets.end(), empty);
}

QStringList Get_COM_Ports()
{
    QStringList names;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        names.append(port.portName());
    return sortedPortNames(std::move(names));
}

QStringList sortedPortNames(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const PortKey keyA = portKey(a);
        const PortKey keyB = portKey(b);
        if (keyA.prefix != keyB.prefix)
            return keyA.prefix < keyB.prefix;
        // Without leading zeros the longer number is the greater one, and numbers of equal length
        // compare correctly as text. Nothing is converted, so a long run of digits cannot
        // overflow.
        if (keyA.number.size() != keyB.number.size())
            return keyA.number.size() < keyB.number.size();
        if (keyA.number != keyB.number)
            return keyA.number < keyB.number;
        // "COM1" and "COM01" have equal keys; comparing the whole names gives them a fixed order,
        // which std::sort alone would not.
        return a < b;
    });
    return names;
}

bool Str_To_Bool(const QString &text)
{
    const QString trimmed = trimText(text);
    // The lengths are compared first, so that the loop can index both texts with the same
    // position.
    const QStringView expected = u"TRUE";
    if (trimmed.size() != expected.size())
        return false;
    // Only the ASCII letters are raised to capitals.
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        char16_t c = trimmed[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != expected[i])
            return false;
    }
    return true;
}

bool Has_Invalid_Chars(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return !isAsciiDigit(c) && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z');
    });
}

bool Is_Valid_URL(const QString &text)
{
    const pcre2_code *pattern = urlPattern();
    // Sized from the pattern, the match data has room for every group. A match therefore returns a
    // positive count, never the 0 that reports too little room.
    const std::unique_ptr<pcre2_match_data, MatchDataFree> match(
        pcre2_match_data_create_from_pattern(pattern, nullptr));
    if (!match)
        return false;
    // Any failure of the match itself (a limit reached) counts as no match.
    return pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(text.utf16()), PCRE2_SIZE(text.size()), 0, 0,
                       match.get(), nullptr)
        > 0;
}

std::optional<QString> readParGenValue(const char *element, XmlRead *read, TextWith *fault)
{
    ProgramState &st = state();
    XmlFault damage;
    const XmlRead result = loadXmlFile(st.XML1, st.File_ParGen, damage);
    // Told before any early return, so the caller can tell the empty results apart: Loaded
    // together with no value means that the element is missing.
    if (read)
        *read = result;
    if (result == XmlRead::Damaged && fault)
        *fault = xmlDamageReason(damage);
    if (result != XmlRead::Loaded)
        return std::nullopt;
    const pugi::xml_node node = rootElement(st.XML1).child(element);
    if (!node)
        return std::nullopt;
    return elementText(node);
}

QString Get_Protocol_Name(XmlRead *read, TextWith *fault)
{
    // The text alone does not tell a missing file from a missing or empty element; a caller that
    // cares must pass read.
    return readParGenValue("Select_Protocol_Name", read, fault).value_or(QString());
}

int Get_Default_EngUnit()
{
    return 95;
}

int Get_Scan_XML_Code_Dev()
{
    return 22;
}

int Get_Scan_Form_Type()
{
    return state().Product_Type == 1 ? 1 : 0;
}

bool Parse_IP_Bytes(const QString &text, quint8 &byte1, quint8 &byte2, quint8 &byte3, quint8 &byte4)
{
    if (text.isEmpty())
        return true;
    quint8 *const bytes[] = {&byte1, &byte2, &byte3, &byte4};
    bool error = false;
    QStringView rest = text;
    // For "10.x.3" the bytes become 10, 0, 0 and 3 and the result is an error: "x" is no number,
    // the third part finds no dot and counts as empty, and the rest "3", left in place, is taken
    // as the fourth.
    for (qsizetype i = 0; i < 4; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        // A part is what precedes the next dot (nothing when there is none); the last is all that is left.
        const QStringView part = i == 3 ? rest : dot < 0 ? QStringView() : rest.first(dot);
        const std::optional<quint8> value = toByte(part);
        *bytes[i] = value.value_or(0);
        error = error || !value;
        if (dot >= 0)
            rest = rest.sliced(dot + 1);
    }
    return error;
}

QChar Get_Decimal_Separator(const QLocale &locale)
{
    return locale.decimalPoint() == u"." ? u'.' : u',';
}

bool Parse_IP_Port(const QString &text, quint8 &byte1, quint8 &byte2, quint8 &byte3, quint8 &byte4,
                   quint16 &port)
{
    // Cleared first, so that each return of false below leaves zeros behind.
    byte1 = byte2 = byte3 = byte4 = 0;
    port = 0;
    const std::optional<std::array<QString, 4>> parts = splitAtThreeDots(text);
    if (!parts)
        return false;
    const std::optional<Split> last = splitAtFirst((*parts)[3], u':');
    if (!last)
        return false;
    const std::optional<quint8> values[]
        = {toByte((*parts)[0]), toByte((*parts)[1]), toByte((*parts)[2]), toByte(last->before)};
    const std::optional<int> portValue = inRange(last->after, 65535);
    if (!portValue || std::any_of(std::begin(values), std::end(values), [](const auto &value) { return !value; }))
        return false;
    // Stored only after all five values have passed, so a bad port cannot leave a half-filled
    // address.
    byte1 = *values[0];
    byte2 = *values[1];
    byte3 = *values[2];
    byte4 = *values[3];
    port = quint16(*portValue);
    return true;
}
