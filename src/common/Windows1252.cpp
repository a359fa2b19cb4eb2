#include "common/Windows1252.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include <QStringDecoder>

namespace {
// 0x80-0x9F; the five codes that Windows-1252 leaves unassigned map to the C1 control of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Whether the bytes are well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// beyond U+10FFFF. Checked before decoding, since decoding text that is not UTF-8 costs far more.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - at < length || at[1] < low || at[1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if (at[k] < 0x80 || at[k] > 0xBF)
                return false;
        }
        at += length;
    }
    return true;
}

// The text of a file that starts with a UTF-8 or UTF-16 byte-order mark; none for a file without one.
std::optional<QString> decodeByByteOrderMark(QByteArrayView bytes)
{
    const auto decode = [&bytes](QStringConverter::Encoding encoding, qsizetype bomSize) -> QString {
        return QStringDecoder(encoding, QStringConverter::Flag::Stateless).decode(bytes.sliced(bomSize));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decode(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decode(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decode(QStringConverter::Utf16BE, 2);
    return std::nullopt;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : char16_t(code));
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t code = text[at].unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(char(code));
            continue;
        }
        const char16_t *high = std::find(std::begin(kHighControls), std::end(kHighControls), code);
        if (high != std::end(kHighControls)) {
            bytes.append(char(0x80 + (high - std::begin(kHighControls))));
            continue;
        }
        // A character outside the basic plane is one character, written as two UTF-16 units.
        if (QChar::isHighSurrogate(code) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        bytes.append('?');
    }
    return bytes;
}

QString decodeTextFile(QByteArrayView bytes)
{
    if (std::optional<QString> text = decodeByByteOrderMark(bytes))
        return *std::move(text);
    return decodeWindows1252(bytes);
}

QString decodeTextFileOrUtf8(QByteArrayView bytes)
{
    if (std::optional<QString> text = decodeByByteOrderMark(bytes))
        return *std::move(text);
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}
