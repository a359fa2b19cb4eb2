#pragma once

#include "bacnet_modbus/ModbusMasterWindow.h"

// The serial Modbus master window (product types 4 and 101): the request lists of ModbusM_SetAccess.xml, each
// request naming its slave by its slave ID.
class TFSetAccess : public ModbusMasterWindow {
    Q_OBJECT

public:
    explicit TFSetAccess(QWidget *parent);
};
