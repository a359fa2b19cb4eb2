#pragma once

#include <cstddef>
#include <string_view>

// The UTF-8 character that starts at the text's first byte: its code and length in bytes; a length of 0 when the
// bytes there are no well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a code beyond
// U+10FFFF, a sequence cut short).
struct Utf8Character {
    char32_t code;
    size_t length;
};

inline Utf8Character firstUtf8Character(std::string_view utf8)
{
    const auto *at = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char lead = at[0];
    if (lead < 0x80)
        return {lead, 1};
    size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    if (utf8.size() < length || at[1] < low || at[1] > high)
        return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        if (k > 1 && (at[k] < 0x80 || at[k] > 0xBF))
            return {0, 0};
        code = (code << 6) | (at[k] & 0x3F);
    }
    return {code, length};
}

// Walks the UTF-16 units of a UTF-8 text without making a QString of it: a character beyond U+FFFF gives its two
// surrogates, and each byte that starts no well-formed sequence gives U+FFFD. The visitor gets each unit and returns
// false to stop.
template<typename Visit> void forEachUtf16Unit(std::string_view utf8, Visit visit)
{
    while (!utf8.empty()) {
        const Utf8Character character = firstUtf8Character(utf8);
        utf8.remove_prefix(character.length == 0 ? 1 : character.length);
        const char32_t code = character.length == 0 ? 0xFFFD : character.code;
        if (code < 0x10000) {
            if (!visit(char16_t(code)))
                return;
        } else if (!visit(char16_t(0xD800 + ((code - 0x10000) >> 10))) || !visit(char16_t(0xDC00 + (code & 0x3FF)))) {
            return;
        }
    }
}
