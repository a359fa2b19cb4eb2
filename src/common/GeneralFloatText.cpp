/*
 * Rounds the number to 15 digits once, drops trailing zeros, and then lays the digits out by their
 * decimal exponent.
 */
#include "common/GeneralFloatText.h"

#include <charconv>
#include <cmath>

QString generalFloatText(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also catches negative zero, which would otherwise come out with a minus sign.
    if (value == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde±x: the 15 significant digits and the decimal exponent of the first one.
    char buffer[40];
    // The exponent is read after rounding, so 999999999999999.9 becomes 1.00000000000000e+15 and
    // is written "1E15".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const char *cursor = buffer;
    const bool negative = *cursor == '-';
    if (negative)
        ++cursor;
    char digits[15];
    int count = 0;
    for (; *cursor != 'e'; ++cursor)
        if (*cursor != '.')
            digits[count++] = *cursor;
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is stepped over.
    std::from_chars(cursor + 1 + (cursor[1] == '+'), result.ptr, exponent);
    while (count > 1 && digits[count - 1] == '0')
        --count;

    QString text;
    text.reserve(24);
    if (negative)
        text += u'-';
    if (exponent >= 15 || exponent < -4) {
        text += QLatin1Char(digits[0]);
        if (count > 1) {
            text += decimalSeparator;
            text += QLatin1StringView(digits + 1, count - 1);
        }
        text += u'E';
        text += QString::number(exponent);
    } else if (exponent < 0) {
        text += u'0';
        text += decimalSeparator;
        // For 0.00012 the exponent is -4, so three zeros go before the digits "12".
        for (int i = -1; i > exponent; --i)
            text += u'0';
        text += QLatin1StringView(digits, count);
    } else {
        const int whole = exponent + 1;
        // Zeros dropped above are put back: 1200 has the digits "12" and four whole places.
        for (int i = 0; i < whole; ++i)
            text += i < count ? QLatin1Char(digits[i]) : QLatin1Char('0');
        if (count > whole) {
            text += decimalSeparator;
            text += QLatin1StringView(digits + whole, count - whole);
        }
    }
    return text;
}
