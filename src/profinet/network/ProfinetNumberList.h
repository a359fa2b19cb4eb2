#pragma once

#include <string_view>
#include <vector>

// The slot and subslot numbers of a description ("1..3 5"): blank-separated tokens, each a decimal number or a
// range "first..last" that stands for every number between them. A token with a part that is not a number, a
// negative number, a range running downwards or a number above MaxSlotNumber stands for nothing. Numbers come in the
// order they are written. Slot and subslot numbers are 16-bit; the bound keeps a range in a damaged file from filling
// the memory.
constexpr int MaxSlotNumber = 0xFFFF;

std::vector<int> readNumberList(std::string_view text);
