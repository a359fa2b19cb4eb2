#pragma once

#include <QByteArray>

// The largest BACnet_Master_Access.xml: 512 read and 512 write rows, all enabled, every attribute written as the
// master window writes it.
QByteArray fullBACnetMasterAccessXml();
