/*
 * Derives the names, codes and version of each product type from its number. The ranges of
 * ProductTypes.def drive it: a compile-time check proves that every type in them has a
 * description, and the first lookup builds one row per type into a map. The type list, the
 * membership test, the row lookup and the window title all draw on that map, so they agree on
 * which types exist.
 */
#include "common/ProductIdentity.h"

#include <iterator>
#include <map>

namespace {

// The field side of types 0-27 (type 0 is the broker alone).
constexpr const char16_t *kMqttSides[] = {
    u"MQTT Broker", u"Ethernet", u"M-Bus Master", u"Serial", u"Modbus Master", u"Modbus Slave",
    u"Modbus TCP Master", u"Modbus TCP Slave", u"BACnet Master", u"BACnet Slave", u"CAN", u"CANopen", u"DALI",
    u"DeviceNet Master", u"DeviceNet Slave", u"DMX", u"EtherNet/IP", u"J1939", u"KNX", u"NMEA0183", u"NMEA2000",
    u"PROFIBUS Master", u"PROFIBUS Slave", u"PROFINET", u"SNMP Manager", u"SNMP Agent", u"EtherNet/IP Master",
    u"PROFINET Master",
};

// The field side of types 100-131, and alike of 200-231. "MQTT " keeps its blank: the description then holds
// two blanks before "/".
constexpr const char16_t *kHttpSides[] = {
    u"Serial", u"Modbus Master", u"Modbus Slave + SNIFFER", u"Modbus TCP Master", u"Modbus TCP Slave",
    u"BACnet Master", u"BACnet Slave", u"CAN", u"CANopen", u"DALI", u"DeviceNet Master", u"DeviceNet Slave", u"DMX",
    u"EtherNet/IP Master", u"EtherNet/IP Slave", u"J1939", u"KNX", u"NMEA0183", u"NMEA2000", u"PROFIBUS Master",
    u"PROFIBUS Slave", u"PROFINET Master", u"PROFINET Slave", u"SNMP Manager", u"SNMP Agent", u"OPC UA Client",
    u"OPC UA Server", u"Ethernet", u"IEC61850 Client", u"IEC61850 Server", u"MQTT ", u"MQTT Broker",
};

// Appended by descriptionOf and cut off again by mainCaptionOf, which must agree on its exact
// text.
const QString kConverter = QStringLiteral(" - Converter");

// Both ends belong to the range, so a single type has first and last equal.
struct TypeRange {
    int first;
    int last;
};

// Each PRODUCT_TYPES entry of the list becomes one {first, last} pair here.
constexpr TypeRange kTypeRanges[] = {
#define PRODUCT_TYPES(first, last) {first, last},
#include "common/ProductTypes.def"
#undef PRODUCT_TYPES
};

// The field side of a type of the groups 0, 100 and 200 (by its last two digits); null for a type without one.
constexpr const char16_t *fieldSide(int type)
{
    // Types 127 and 227 both give index 27, "Ethernet" in kHttpSides. A negative type gives an
    // index of zero or below, but the range tests turn it away before the index is used.
    const int index = type % 100;
    if (type >= 0 && type < 100)
        return index < int(std::size(kMqttSides)) ? kMqttSides[index] : nullptr;
    if (type >= 100 && type < 300)
        return index < int(std::size(kHttpSides)) ? kHttpSides[index] : nullptr;
    return nullptr;
}

// Every type of the list has a description: a field side, or one of the two types of their own.
constexpr bool everyTypeDescribed()
{
    for (const TypeRange &range : kTypeRanges) {
        for (int type = range.first; type <= range.last; ++type) {
            if (!fieldSide(type) && type != 300 && type != 400)
                return false;
        }
    }
    return true;
}
// A type added to the list without a field side stops the build here, so descriptionOf never meets
// a null for a listed type.
static_assert(everyTypeDescribed(), "a product type of ProductTypes.def has no description");

QString descriptionOf(int type)
{
    if (type == 300)
        return QStringLiteral("Programmable unit");
    if (type == 400)
        return QStringLiteral("M-Bus Master / FTP Client");
    const QString side = QString::fromUtf16(fieldSide(type));
    if (type == 0)
        return side;
    // The bounds rise, so each test sees only its own group: 4 gives "Modbus Master / MQTT Broker
    // - Converter", 104 gives "Modbus TCP Slave / HTTP/REST Server - Converter".
    if (type < 100)
        return side + QStringLiteral(" / MQTT Broker") + kConverter;
    if (type < 200)
        return side + QStringLiteral(" / HTTP/REST Server") + kConverter;
    return side + QStringLiteral(" / HTTP/REST Client") + kConverter;
}

ProductRow makeRow(int type)
{
    // Zeros fill up to three digits: type 7 gives QXS007, QXM007 and QXH007.
    const QString digits = QString::number(type).rightJustified(3, u'0');
    const bool newer = type == 4 || type == 7 || type == 103 || type == 222;
    return {type,
            descriptionOf(type),
            QStringLiteral("QXS") + digits,
            QStringLiteral("QXM") + digits,
            QStringLiteral("QXH") + digits,
            newer ? QStringLiteral("1.001") : QStringLiteral("1.000")};
}

const std::map<int, ProductRow> &table()
{
    // Built once, on the first call, and never changed after, so references to its rows stay
    // valid. The map's key order gives productTypes() its ascending order.
    static const std::map<int, ProductRow> rows = [] {
        std::map<int, ProductRow> t;
        for (const TypeRange &range : kTypeRanges) {
            for (int type = range.first; type <= range.last; ++type)
                t.emplace(type, makeRow(type));
        }
        return t;
    }();
    return rows;
}

} // namespace

const QList<int> &productTypes()
{
    static const QList<int> types = [] {
        QList<int> list;
        for (const auto &entry : table())
            list.append(entry.first);
        return list;
    }();
    return types;
}

bool isProductType(int type)
{
    return table().count(type) == 1;
}

const ProductRow &Product_Table(int type)
{
    // An unlisted type makes at() throw std::out_of_range; test a number of unknown origin with
    // isProductType first.
    return table().at(type);
}

QString mainCaptionOf(int type)
{
    const ProductRow &row = Product_Table(type);
    QString name = row.description;
    // Types 0, 300 and 400 lack this ending and keep their whole description.
    if (name.endsWith(kConverter))
        name.chop(kConverter.size());
    // The one title that differs from its description: type 230 shows a single blank after "MQTT".
    if (type == 230)
        name.replace(QStringLiteral("MQTT  /"), QStringLiteral("MQTT /"));
    return QStringLiteral("Brivex - Configurator ") + row.softwareCode + QStringLiteral(" - ") + name + u' ';
}

QString productPageUrl(const QString &webServer, const QString &softwareCode)
{
    return webServer + QStringLiteral("/HOME/default.asp?frompg=") + softwareCode;
}
