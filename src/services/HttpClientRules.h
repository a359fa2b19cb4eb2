#pragma once

#include "services/HttpClientModel.h"
#include "services/RuleSlots.h"

// The rule commands of the clients window act on the HTTP REST rules (RuleSlots.h); headers and parameters move
// and are copied with their rules.

// A slot is in use when it holds any text or any header or parameter; its truth values alone do not count.
bool ruleInUse(const TRule &rule);
