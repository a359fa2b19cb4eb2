#include "common/Windows1252.h"

#include <optional>

#include <QStringDecoder>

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
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
}
