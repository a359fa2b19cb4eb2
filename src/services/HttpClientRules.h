#pragma once

#include "services/HttpClientModel.h"
#include "services/RuleSlots.h"

// The rule commands of the clients window act on the HTTP REST rules (RuleSlots.h); headers and parameters move
// and are copied with their rules.
