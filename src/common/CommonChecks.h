#pragma once

#include <array>
#include <optional>

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/XmlFile.h"

// Checks and parsers of texts typed by the user, shared by the windows of every subsystem. None shows a message:
// a caller reports a failed check with its own text. Numbers go through toInt32, trimming through trimText.

// A dotted IPv4 address: four trimmed parts, each 0 to 255. The parts come back as written (trimmed, "010" stays
// "010"); they mean something only when the result is true.
bool Is_Valid_IP(const QString &text, QString &part1, QString &part2, QString &part3, QString &part4);

// An address entered as four octets, some of them empty (blanks only) and others not. A wholly empty address is not
// partly empty.
bool isPartlyEmptyAddress(const std::array<QString, 4> &octets);

// The names of the serial ports present, in ascending order; no port is opened, so one that another program
// holds is listed too.
QStringList Get_COM_Ports();
// Port names in ascending order, the numbers at their ends compared as numbers (COM2 before COM10).
QStringList sortedPortNames(QStringList names);

// True exactly for "TRUE" in any mix of ASCII capitals, blanks and control characters around it allowed.
bool Str_To_Bool(const QString &text);

// True when the text holds anything but the ASCII letters and digits; the empty text holds nothing invalid.
bool Has_Invalid_Chars(const QString &text);

// A server address: an optional http://, https:// or ftp://, a host name whose last label has two or more letters
// or four dotted groups of one to three digits, an optional port of one to five digits and an optional path
// without blanks. Letter case does not matter.
bool Is_Valid_URL(const QString &text);

// Loads the project's general-parameter file into the shared document and takes the text of one child element
// of its root; nothing when there is no file, no such element, or the file is damaged (read tells which, and fault
// why a damaged file was refused).
std::optional<QString> readParGenValue(const char *element, XmlRead *read = nullptr, TextWith *fault = nullptr);
// The protocol of the programmable unit stored in the project ("None", "PROFINET Slave", "MQTT Broker"), or the
// empty text. When asked, tells whether the file was missing, loaded or damaged, and why it was refused.
QString Get_Protocol_Name(XmlRead *read = nullptr, TextWith *fault = nullptr);

// The BACnet engineering unit "no-units", which the M-Bus scan gives the values it finds.
int Get_Default_EngUnit();
// What the main window hands the M-Bus scan window before showing it.
int Get_Scan_XML_Code_Dev();
int Get_Scan_Form_Type();

// Four parts split at dots, not trimmed (leading blanks are allowed by the number rule, trailing ones are not);
// the fourth part is all that follows the third dot. Each part that is not a number 0 to 255 leaves its byte 0.
// Returns true on any error; an empty text returns true at once and leaves the bytes as they were.
bool Parse_IP_Bytes(const QString &text, quint8 &byte1, quint8 &byte2, quint8 &byte3, quint8 &byte4);

// "," unless the locale's decimal point is exactly ".".
QChar Get_Decimal_Separator(const QLocale &locale = QLocale::system());

// An address with a port, "192.168.0.10:47808", blanks allowed around every part. On success stores the four
// bytes and the port (0 to 65535) and returns true; otherwise all five outputs are 0.
bool Parse_IP_Port(const QString &text, quint8 &byte1, quint8 &byte2, quint8 &byte3, quint8 &byte4,
                   quint16 &port);
