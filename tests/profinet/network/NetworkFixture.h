#pragma once

#include <string>

// Descriptions for the network model's tests: the reader's small description with modules, a submodule with
// parameters and the texts they name.

namespace networktest {

// Module M1 ("One (O-1)", a fixed virtual submodule "Vee" in subslot 1), module M2 ("Two (O-2)", physical subslots
// 1..2, submodule S1 allowed in 2 and 3), submodule S1 ("Ess", one record "Record" with the parameter "Mode" of
// the named values 0 "off" and 1 "on").
extern const char *const Sections;

// The description with the texts that Sections and timing name.
std::string withTexts(std::string xml);

// An access point's interface with that timing, and one port ("Port one").
std::string timing(const char *sendClock, const char *ratios);

} // namespace networktest
