#pragma once

#include <QDateTime>

#include "mbus/MBusRecordDecoder.h"
#include "mbus/WirelessSlaves.h"
#include "mbus/WirelessTelegram.h"

// Takes a telegram into the list of meters heard: finds its meter by the application-layer identity (or appends
// it), decrypts it with the meter's key when it has one, and replaces the meter's records by the telegram's. Returns
// the meter's index in the list.
int takeWirelessTelegram(
    WirelessSlaveList &meters, WirelessTelegram telegram, MBusRecordDecoder &decoder, const QDateTime &now);
