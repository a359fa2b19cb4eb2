#include "services/HttpClientRules.h"

#include "common/Text.h"

namespace {

bool isSlot(const QList<TRule> &rules, int number)
{
    return number >= 1 && number <= rules.size();
}

} // namespace

void deleteRule(QList<TRule> &rules, int number)
{
    if (!isSlot(rules, number))
        return;
    rules.removeAt(number - 1);
    rules.append(TRule());
}

bool ruleInUse(const TRule &rule)
{
    for (const QString *text : {&rule.FReadOpt, &rule.FMethod, &rule.FPath, &rule.FTimeOut, &rule.FTime,
                                &rule.FTemplateType, &rule.FTemplate, &rule.FMnemonic}) {
        if (!trimText(*text).isEmpty())
            return true;
    }
    return !rule.Headers_List.isEmpty() || !rule.Parameters_List.isEmpty();
}

bool insertRule(QList<TRule> &rules, int number)
{
    if (!isSlot(rules, number) || ruleInUse(rules.last()))
        return false;
    rules.removeLast();
    rules.insert(number - 1, TRule());
    return true;
}

std::optional<TRule> copyRule(const QList<TRule> &rules, int number)
{
    if (!isSlot(rules, number))
        return std::nullopt;
    return rules.at(number - 1);
}

bool pasteRule(QList<TRule> &rules, int number, const std::optional<TRule> &copied)
{
    if (!isSlot(rules, number) || !copied)
        return false;
    rules[number - 1] = *copied;
    return true;
}
