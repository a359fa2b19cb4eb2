#pragma once

#include <span>
#include <string_view>

#include <QString>

#include "bacnet_modbus/ModbusMasterLists.h"

// The attributes of the rows of the Modbus master list files, one per data column of the master's list (column 1
// first), each with the text that a row without it counts as. The window's reader and the request table builder
// both read by them, so that a row the builder takes is damaged for the window only where the builder refuses it.
std::span<const ListAttribute> modbusReadAttributes(ModbusMaster master);
std::span<const ListAttribute> modbusWriteAttributes(ModbusMaster master);

// Whether the request table takes the row, by its Enable: the TCP master a row whose Enable, trimmed and in upper
// case, is "Y" (or that has none), the serial master only a row whose Enable is exactly "Y". The window ticks the
// Enable cell and checks the row by the same reading.
bool modbusRowEnabled(ModbusMaster master, std::string_view enable);
ListRowNeedsAll modbusRowTaken(ModbusMaster master);
// The same reading of the master's Enable cells.
using ModbusCellReading = bool (*)(const QString &enable);
ModbusCellReading modbusEnableReading(ModbusMaster master);
