#pragma once

#include "bacnet_modbus/ModbusMasterWindow.h"

// The Modbus TCP master window (product type 103): the request lists of ModbusTCPM_SetAccess.xml, each request
// naming its slave by IPv4 address and port.
class TFModbus_TCP_Master_Set_Access : public ModbusMasterWindow {
    Q_OBJECT

public:
    explicit TFModbus_TCP_Master_Set_Access(QWidget *parent);
};
