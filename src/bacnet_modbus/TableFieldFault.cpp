/*
 * Keeps the first value of a row that a table entry cannot take and puts it into words for two
 * audiences. A builder reads numbers with tableNumber and passes them through FieldFaults, which
 * holds on to one fault. That fault then becomes either an OutputError that ends the output run,
 * through tableFieldError, or the message of a list window's check, through tableFieldMessage. The
 * two ways use separate sets of text numbers, so a new kind of fault needs a place in both.
 */
#include "bacnet_modbus/TableFieldFault.h"

#include <utility>

#include <QDir>

#include "common/LangStrings.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// The texts of the output run's faults and of the lists' checks.
constexpr int RunOutOfRangeText = 1377;
constexpr int RunTooManyValuesText = 1376;
constexpr int RunMissingText = 2410;
constexpr int RunNotANumberText = 2411;
constexpr int RunRefusedText = 1324;
constexpr int CheckOutOfRangeText = 1379;
constexpr int CheckTooManyValuesText = 1378;
constexpr int CheckNotANumberText = 1375;

// A check's words as a sentence tells them: without the "!!" that marks them in the window's message.
QString withoutWarningMark(const QString &words)
{
    // The prefix test guarantees the two characters that sliced(2) needs; "!! Too long" becomes
    // "Too long".
    return words.startsWith(QStringLiteral("!!")) ? trimText(QStringView(words).sliced(2)) : words;
}

} // namespace

std::optional<qint64> tableNumber(std::string_view text)
{
    // The 32-bit reading wins when it succeeds; otherwise the answer of toInt64 is passed on,
    // empty when the text is no number.
    if (int value = 0; readInt32(text, value))
        return value;
    return toInt64(text);
}

void FieldFaults::note(TableFieldFault fault)
{
    // Later faults of the row are dropped, so the order in which a builder reads the attributes
    // decides which one the user is told of.
    if (!m_first)
        m_first = std::move(fault);
}

qint64 FieldFaults::fitted(qint64 value, const char *attribute, std::string_view text, qint64 low, qint64 high)
{
    if (value >= low && value <= high)
        return value;
    // The text is copied but the attribute is kept as a bare pointer, so the name has to outlive
    // the fault.
    note({TableFieldFault::Kind::OutOfRange, attribute, std::string(text), low, high});
    return low;
}

OutputError tableFieldError(const TableFieldFault &fault, const QString &file, const char *section, int row)
{
    // Row, section and file are held by index because the texts number their placeholders
    // differently: the missing and not-a-number texts take the file first, the others the row.
    const QString where[] = {QString::number(row), QString::fromLatin1(section), QDir::toNativeSeparators(file)};
    const QString attribute = QString::fromLatin1(fault.attribute);
    switch (fault.kind) {
    case TableFieldFault::Kind::Missing:
        return outputError(RunMissingText, {where[2], where[0], where[1], attribute});
    case TableFieldFault::Kind::NotANumber:
        return outputError(RunNotANumberText, {where[2], where[0], where[1], fromUtf8(fault.text), attribute});
    case TableFieldFault::Kind::TooManyValues:
        return outputError(RunTooManyValuesText,
            {where[0], where[1], where[2], QString::number(fault.high), attribute});
    case TableFieldFault::Kind::Refused:
        return outputError(RunRefusedText,
            {where[0], where[1], where[2], fromUtf8(fault.text), attribute,
                withoutWarningMark(state().Lang_Strings.text(fault.textId))});
    // Leaves the switch for the return below it, which also covers a kind without a case.
    case TableFieldFault::Kind::OutOfRange:
        break;
    }
    return outputError(RunOutOfRangeText,
        {where[0], where[1], where[2], fromUtf8(fault.text), attribute, QString::number(fault.low),
            QString::number(fault.high)});
}

int tableFieldTextId(const TableFieldFault &fault)
{
    switch (fault.kind) {
    case TableFieldFault::Kind::OutOfRange:
        return CheckOutOfRangeText;
    case TableFieldFault::Kind::TooManyValues:
        return CheckTooManyValuesText;
    case TableFieldFault::Kind::Refused:
        return fault.textId;
    // A missing attribute has no check text of its own and shares the one for a value that is not
    // a number.
    case TableFieldFault::Kind::Missing:
    case TableFieldFault::Kind::NotANumber:
        break;
    }
    return CheckNotANumberText;
}

QString tableFieldMessage(
    const TableFieldFault &fault, const ListCaptions &captions, std::span<const ListAttribute> attributes)
{
    // A column the user does not see is named by its attribute in the file.
    const ListAttribute *attribute = findListAttribute(attributes, fault.attribute);
    // The attribute's position in the span is its index in the captions, so both must be in the
    // same column order. An index beyond the captions gives an empty title, which falls back to
    // the attribute's name just as a hidden column does.
    const QString title = attribute ? captions.columns.value(attribute - attributes.data()) : QString();
    const QString &list = captions.list;
    const QString column = title.isEmpty() ? QString::fromLatin1(fault.attribute) : title;
    const int textId = tableFieldTextId(fault);
    const QString text = state().Lang_Strings.text(textId);
    // The check's own words, as its window shows them.
    if (fault.kind == TableFieldFault::Kind::Refused)
        return text;
    if (fault.kind == TableFieldFault::Kind::TooManyValues)
        return fillPlaceholders(text, {list, column, QString::number(fault.high)});
    return fillPlaceholders(
        text, {list, column, fromUtf8(fault.text), QString::number(fault.low), QString::number(fault.high)});
}
