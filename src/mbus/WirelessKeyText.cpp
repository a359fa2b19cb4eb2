/*
 * Turns a typed key into bytes, checking the length before any character; lowercase letters are
 * refused.
 */
#include "mbus/WirelessKeyText.h"

std::variant<WirelessKey, int> readWirelessKey(const QString &text)
{
    if (text.size() != 32)
        return 3304;
    WirelessKey key {};
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t character = text[index].unicode();
        int digit = -1;
        if (character >= u'0' && character <= u'9')
            digit = character - u'0';
        else if (character >= u'A' && character <= u'F')
            digit = character - u'A' + 10;
        if (digit < 0)
            return 3303;
        // The second character pushes the first into the high half: A7 gives 0x0A, then 0xA7.
        key[size_t(index / 2)] = quint8(key[size_t(index / 2)] << 4 | digit);
    }
    return key;
}
