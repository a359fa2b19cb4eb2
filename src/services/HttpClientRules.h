#pragma once

#include <optional>

#include <QList>

#include "services/HttpClientModel.h"

// The rule commands of the clients window, on the rule slots of one client. Slots are numbered from 1; a number
// outside the list does nothing. The number of slots never changes.

// Removes the slot; the slots below move up one and a new empty slot ends the list.
void deleteRule(QList<TRule> &rules, int number);
// A slot is in use when it holds any text or any header or parameter; its truth values alone do not count.
bool ruleInUse(const TRule &rule);
// Puts a new empty slot at the number; the slots from there move down one. While the last slot is in use nothing
// moves (that rule would be lost) and the result is false.
bool insertRule(QList<TRule> &rules, int number);
// The rule with its headers and parameters, to be pasted later; nothing for a number outside the list.
std::optional<TRule> copyRule(const QList<TRule> &rules, int number);
// Replaces the slot by the copied rule (headers and parameters included); false without a copy.
bool pasteRule(QList<TRule> &rules, int number, const std::optional<TRule> &copied);
