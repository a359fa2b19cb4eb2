#include "services/HttpClientChecks.h"

#include <algorithm>

#include <QStringList>
#include <QStringView>

#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

constexpr int MinTimeOut = 1;
constexpr int MaxTimeOut = 100000;  // seconds
constexpr int MinTime = 1;
constexpr int MaxTime = 10000000;  // milliseconds

// A text of blanks and control characters only (what trimming empties), found without making a trimmed copy.
bool blank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

bool inRange(const QString &text, int low, int high)
{
    // A text that is no number fails, as -1 would.
    const int value = toInt32(text).value_or(-1);
    return value >= low && value <= high;
}

// The text id of the rule's first fault, 0 for none.
int ruleFault(const TRule &rule)
{
    if (blank(rule.FReadOpt))
        return 3168;
    if (blank(rule.FMethod))
        return 3169;
    if (!inRange(rule.FTimeOut, MinTimeOut, MaxTimeOut))
        return 3171;
    if (rule.FOnTimer && !inRange(rule.FTime, MinTime, MaxTime))
        return 3172;
    if (blank(rule.FTemplateType))
        return 3174;
    if (blank(rule.FTemplate))
        return 3173;
    return 0;
}

// A rule without a path is left out of the converter's file: while enabled, one that holds anything else would do
// nothing without a word, so it is refused; an empty one is passed over and the rules after it are checked.
int enabledRuleFault(const TRule &rule)
{
    if (!rule.FEnable)
        return 0;
    if (rule.FPath.isEmpty())
        return ruleInUse(rule) ? 3170 : 0;
    return ruleFault(rule);
}

HttpClientFault fault(int textId, int client, int rule)
{
    QStringList values{QString::number(client), QString::number(rule)};
    if (textId == 3171)
        values << QString::number(MinTimeOut) << QString::number(MaxTimeOut);
    else if (textId == 3172)
        values << QString::number(MinTime) << QString::number(MaxTime);
    return {client, rule, textId, fillPlaceholders(state().Lang_Strings.text(textId), values)};
}

} // namespace

std::optional<HttpClientFault> checkHttpClients(const QList<TClient> &clients)
{
    for (qsizetype client = 0; client < clients.size(); ++client) {
        if (!clients.at(client).FEnable)
            continue;
        const QList<TRule> &rules = clients.at(client).Rules_List;
        for (qsizetype rule = 0; rule < rules.size(); ++rule) {
            if (const int textId = enabledRuleFault(rules.at(rule)))
                return fault(textId, int(client) + 1, int(rule) + 1);
        }
    }
    return std::nullopt;
}
