#include "common/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include <QStringDecoder>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/Utf16Units.h"

namespace {
// 0x80-0x9F; the five codes that Windows-1252 leaves unassigned map to the C1 control of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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

// Puts UTF-16 units into Windows-1252 one by one; a character outside the basic plane comes as two units and is
// one character, so it becomes one "?".
class Windows1252Encoder
{
public:
    // Writes at most one byte at out and moves it on.
    void put(char16_t unit, char *&out)
    {
        const bool afterHigh = m_afterHigh;
        m_afterHigh = QChar::isHighSurrogate(unit);
        if (afterHigh && QChar::isLowSurrogate(unit))
            return;
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            *out++ = char(unit);
            return;
        }
        const char16_t *high = std::find(std::begin(kHighControls), std::end(kHighControls), unit);
        *out++ = high != std::end(kHighControls) ? char(0x80 + (high - std::begin(kHighControls))) : '?';
    }

private:
    bool m_afterHigh = false;
};

// Whether the 128 bytes there are all ASCII characters other than zero, 1 to 127: each byte, as a signed number, is
// above zero.
bool asciiRun(const char *at)
{
#ifdef __SSE2__
    const auto positive = [at](int i) {
        return _mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * i)), _mm_setzero_si128());
    };
    const auto both = [](__m128i a, __m128i b) { return _mm_and_si128(a, b); };
    const __m128i all = both(both(both(positive(0), positive(1)), both(positive(2), positive(3))),
        both(both(positive(4), positive(5)), both(positive(6), positive(7))));
    return _mm_movemask_epi8(all) == 0xFFFF;
#else
    std::uint64_t words[16];
    std::memcpy(words, at, sizeof words);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words)
        any |= word | ((word - 0x0101010101010101ULL) & ~word);
    return (any & 0x8080808080808080ULL) == 0;
#endif
}

} // namespace

bool isUtf8Text(QByteArrayView bytes)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while (at != end) {
        // Runs of ASCII, most of a file, are passed 128 bytes at a time.
        while (end - at >= 128 && asciiRun(at))
            at += 128;
        if (at == end)
            break;
        if (*at == 0)
            return false;
        const size_t length = firstUtf8Character(std::string_view(at, size_t(end - at))).length;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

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
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    Windows1252Encoder encoder;
    for (const QChar c : text)
        encoder.put(c.unicode(), out);
    bytes.truncate(out - bytes.data());
    return bytes;
}

void appendWindows1252(std::string &bytes, std::string_view utf8, qsizetype maxUnits)
{
    // ASCII, the usual text, is copied as it stands.
    size_t ascii = 0;
    const size_t limit = maxUnits < 0 ? utf8.size() : std::min(utf8.size(), size_t(maxUnits));
    while (ascii < limit && quint8(utf8[ascii]) < 0x80)
        ++ascii;
    bytes.append(utf8.data(), ascii);
    utf8.remove_prefix(ascii);
    if (utf8.empty() || maxUnits == qsizetype(ascii))
        return;
    if (maxUnits > 0)
        maxUnits -= qsizetype(ascii);
    // A UTF-16 unit takes at least one byte of UTF-8 and gives at most one byte here.
    const size_t start = bytes.size();
    bytes.resize(start + utf8.size());
    char *out = bytes.data() + start;
    Windows1252Encoder encoder;
    qsizetype units = 0;
    forEachUtf16Unit(utf8, [&](char16_t unit) {
        if (units++ == maxUnits)
            return false;
        encoder.put(unit, out);
        return true;
    });
    bytes.resize(size_t(out - bytes.data()));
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
    return isUtf8Text(bytes) ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}
