#pragma once

#include <span>

// The fixed lists that give the stored numbers of an M-Bus node and variable their meaning. The number stored in
// M_Bus.xml is the label's index; the labels are shown as they stand and are never translated.
namespace MBusLists {

std::span<const char *const> typeOfData();
std::span<const char *const> functionField();
std::span<const char *const> dimension();
std::span<const char *const> unit();
std::span<const char *const> postOperation();
std::span<const char *const> swapIdent();
std::span<const char *const> varListType();
std::span<const char *const> vife();

// Indexes of the list rows that the data block and the editor treat apart.
constexpr int TimePointType = 20;
constexpr int VifInAsciiType = 21;
constexpr int VariableLengthDimension = 7;
constexpr int ByPosition = 1;

} // namespace MBusLists
