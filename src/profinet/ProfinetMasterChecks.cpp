/*
 * Looks for the first reason to refuse a list of polled slaves and returns it with its message, or
 * nothing when the list passes. Each row to be checked runs through the cell rules in a fixed
 * order, and only a row without a fault adds to the two byte sums, which are tested after the last
 * row.
 */
#include "profinet/ProfinetMasterChecks.h"

#include <array>

#include "common/CommonChecks.h"
#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// Both bounds are allowed values. No rule here has a low bound under 0, so the -1 that number()
// gives for an unreadable text fails each of them.
struct RangeRule {
    ProfinetMaster::Column column;
    int low;
    int high;
    int textId;
};

int number(const QString &text)
{
    return toInt32(text).value_or(-1);
}

bool validIp(const QString &text)
{
    QString parts[4];
    return Is_Valid_IP(text, parts[0], parts[1], parts[2], parts[3]);
}

// The text of the entry's first fault.
std::optional<int> rowFault(const QStringList &row)
{
    using namespace ProfinetMaster;
    const auto cell = [&row](Column column) { return row.value(column - 1); };
    const auto outside = [&cell](const RangeRule &rule) {
        const int value = number(cell(rule.column));
        return value < rule.low || value > rule.high;
    };
    // The order decides which fault is reported when several cells are wrong. A NumInput of 65535
    // passes and 65536 gives 1940; a TimePoll of 0 gives 1943, as its range starts at 1.
    constexpr std::array<RangeRule, 5> ByteRules {{
        {StartInput, 0, 65535, 1939},
        {NumInput, 0, 65535, 1940},
        {StartOutput, 0, 65535, 1941},
        {NumOutput, 0, 65535, 1942},
        {TimePoll, 1, 100000000, 1943},
    }};
    constexpr std::array<RangeRule, 2> ProfinetRules {{
        {ProfinetNumInput, 0, 65535, 1946},
        {ProfinetNumOutput, 0, 65535, 1947},
    }};

    if (!validIp(cell(IpAddress)))
        return 1938;
    for (const RangeRule &rule : ByteRules) {
        if (outside(rule))
            return rule.textId;
    }
    // Emptiness is tested on the trimmed text, but the length below on the text as it stands, so
    // blanks at its ends count towards the 31.
    if (trimText(cell(NameOfStation)).isEmpty())
        return 1944;
    if (cell(NameOfStation).size() > 31)
        return 1945;
    for (const RangeRule &rule : ProfinetRules) {
        if (outside(rule))
            return rule.textId;
    }
    return std::nullopt;
}

} // namespace

std::optional<ProfinetMasterFault> checkProfinetMasterList(const ProfinetMasterList &rows)
{
    const LangStrings &texts = state().Lang_Strings;
    int inputSum = 0;
    int outputSum = 0;
    for (int row = 1; row <= rows.size(); ++row) {
        const QStringList &cells = rows[row - 1];
        // The address is checked first, so an entry without one that holds anything fails on it.
        if (!isChecked(entryKey(cells, ProfinetMasterShape), isEnabledEntry(cells)))
            continue;
        if (const std::optional<int> textId = rowFault(cells))
            return ProfinetMasterFault {row, *textId, texts.text(1937) + QString::number(row) + texts.text(*textId)};
        // The row has passed its range rules, so no -1 can lower a sum, and ten rows reach at most
        // 655350, far from an overflow.
        inputSum += number(cells.value(ProfinetMaster::NumInput - 1));
        outputSum += number(cells.value(ProfinetMaster::NumOutput - 1));
    }
    const QString budget = QString::number(ProfinetMasterByteBudget);
    // The budget itself is still allowed: two rows of 719 make 1438 and pass, 719 and 720 make
    // 1439 and fail. When both sums are too high, only the input is reported.
    if (inputSum > ProfinetMasterByteBudget)
        return ProfinetMasterFault {0, 1948, texts.text(1948) + budget};
    if (outputSum > ProfinetMasterByteBudget)
        return ProfinetMasterFault {0, 1949, texts.text(1949) + budget};
    return std::nullopt;
}
