/*
 * Turns numeric fields of a meter's identity into display text, with a fallback for codes that
 * have none.
 */
#include "mbus/MBusSlaves.h"

QChar Man_Letter(int code)
{
    // Trova_Man adds 64 to each five-bit group, so 1 gives "A" and 26 gives "Z"; 0 and 27 to 31
    // give "?".
    return code >= 'A' && code <= 'Z' ? QChar(code) : QChar(u'?');
}

QString Trova_Man(quint16 manufacturer)
{
    // 1091 is 1 * 1024 + 2 * 32 + 3 and gives "ABC". The first group is not masked, so with bit 15
    // set it exceeds 31 and shows as "?".
    const QChar letters[] = {Man_Letter(64 + manufacturer / 1024), Man_Letter(64 + ((manufacturer >> 5) & 31)),
        Man_Letter(64 + (manufacturer & 31))};
    return QString(letters, 3);
}

QString Medium_Desc(quint8 medium)
{
    switch (medium) {
    case 1:
        return QStringLiteral("Oil");
    case 2:
        return QStringLiteral("Electricity");
    case 3:
        return QStringLiteral("Gas");
    case 4:
        return QStringLiteral("Heat (outlet)");
    case 5:
        return QStringLiteral("Steam");
    case 6:
        return QStringLiteral("Hot Water");
    case 7:
        return QStringLiteral("Water");
    case 8:
        return QStringLiteral("Heat Cost Allocator.");
    case 9:
        return QStringLiteral("Compressed Air");
    case 10:
        return QStringLiteral("Cooling load meter (outlet)");
    case 11:
        return QStringLiteral("Cooling load meter (inlet)");
    case 12:
        return QStringLiteral("Heat (inlet) ");
    case 13:
        return QStringLiteral("Heat/Cooling load meter");
    case 14:
        return QStringLiteral("Bus/System");
    case 15:
        return QStringLiteral("Unknown Medium");
    case 22:
        return QStringLiteral("Cold Water");
    case 23:
        return QStringLiteral("Dual Water");
    case 24:
        return QStringLiteral("Pressure");
    case 25:
        return QStringLiteral("A/D Converter");
    // Covers 0, 16 to 21 and everything above 25; code 15 has a text of its own.
    default:
        return QStringLiteral("Other");
    }
}
