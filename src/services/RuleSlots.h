#pragma once

#include <optional>
#include <type_traits>

#include <QList>

// The rule commands of the clients windows (HTTP REST and FTP), on the rule slots of one client or server. Slots
// are numbered from 1; a number outside the list does nothing. The number of slots never changes. A rule type
// gives ruleInUse(rule), found beside it: whether the slot holds anything a new rule does not.

namespace RuleSlots {

template<class Rule> bool isSlot(const QList<Rule> &rules, int number)
{
    return number >= 1 && number <= rules.size();
}

} // namespace RuleSlots

// Removes the slot; the slots below move up one and a new empty slot ends the list.
template<class Rule> void deleteRule(QList<Rule> &rules, int number)
{
    if (!RuleSlots::isSlot(rules, number))
        return;
    rules.removeAt(number - 1);
    rules.append(Rule());
}

// Puts a new empty slot at the number; the slots from there move down one. While the last slot is in use nothing
// moves (that rule would be lost) and the result is false.
template<class Rule> bool insertRule(QList<Rule> &rules, int number)
{
    if (!RuleSlots::isSlot(rules, number) || ruleInUse(rules.last()))
        return false;
    rules.removeLast();
    rules.insert(number - 1, Rule());
    return true;
}

// The whole rule, to be pasted later; nothing for a number outside the list.
template<class Rule> std::optional<Rule> copyRule(const QList<Rule> &rules, int number)
{
    if (!RuleSlots::isSlot(rules, number))
        return std::nullopt;
    return rules.at(number - 1);
}

// Replaces the slot by the copied rule; false without a copy.
template<class Rule>
bool pasteRule(QList<Rule> &rules, int number, const std::optional<std::type_identity_t<Rule>> &copied)
{
    if (!RuleSlots::isSlot(rules, number) || !copied)
        return false;
    rules[number - 1] = *copied;
    return true;
}
