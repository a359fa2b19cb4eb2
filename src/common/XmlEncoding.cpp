#include "common/XmlEncoding.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <QStringDecoder>

#include "common/Windows1252.h"

namespace {

// The encoding of a text of 16- or 32-bit characters, by its byte-order mark or, without one, by the zero bytes
// beside its first "<"; none for a text of 8-bit characters.
std::optional<QStringConverter::Encoding> wideEncoding(QByteArrayView bytes)
{
    const auto starts = [&bytes](const char (&start)[5]) { return bytes.startsWith(QByteArrayView(start, 4)); };
    if (starts("\0\0\xFE\xFF") || starts("\0\0\0<"))
        return QStringConverter::Utf32BE;
    if (starts("\xFF\xFE\0\0") || starts("<\0\0\0"))
        return QStringConverter::Utf32LE;
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArrayView("\0<", 2)))
        return QStringConverter::Utf16BE;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith(QByteArrayView("<\0", 2)))
        return QStringConverter::Utf16LE;
    return std::nullopt;
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

// The encoding named by the XML declaration at the start of the text, as written; empty when none is named.
std::string declaredEncoding(QByteArrayView bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const std::string_view text(bytes.data(), std::size_t(bytes.size()));
    const std::string_view declaration = text.substr(0, text.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string_view::npos || declaration[at] != '=')
        return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos)
        return {};
    return std::string(declaration.substr(at + 1, end - at - 1));
}

bool isOneOf(const std::string &name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether a text of 8-bit units that declares this encoding (in lower case; empty for none) is UTF-8 to the parser.
// One that declares 16 or 32 bits is read as the parser reads it, as UTF-8.
bool declaresUtf8(const std::string &encoding)
{
    return encoding.empty() || isOneOf(encoding, {"utf-8", "utf8", "us-ascii", "ascii"})
        || encoding.starts_with("utf-16") || encoding.starts_with("utf-32");
}

XmlText unreadable(XmlDamage damage, std::string encodingName, std::ptrdiff_t offset = 0)
{
    XmlText text;
    text.fault = {damage, std::move(encodingName), offset};
    return text;
}

// A zero byte, which no text holds, and where the parser would take the text to end.
XmlText withZeroByte(QByteArrayView bytes)
{
    return unreadable(XmlDamage::NotWellFormed, {}, bytes.indexOf('\0'));
}

XmlText asIs(QByteArrayView bytes, pugi::xml_encoding encoding)
{
    XmlText text;
    text.bytes = bytes;
    text.encoding = encoding;
    return text;
}

XmlText utf8(QByteArrayView bytes)
{
    if (isUtf8Text(bytes))
        return asIs(bytes, pugi::encoding_utf8);
    return bytes.contains('\0') ? withZeroByte(bytes) : unreadable(XmlDamage::InvalidBytes, "UTF-8");
}

XmlText convertedText(const QString &text)
{
    XmlText converted;
    converted.converted = text.toUtf8();
    if (converted.converted.contains('\0'))
        return withZeroByte(converted.converted);
    converted.bytes = converted.converted;
    converted.encoding = pugi::encoding_utf8;
    return converted;
}

// A text in an encoding the system converts, named by the declaration or by the text's first bytes.
XmlText decoded(QByteArrayView bytes, QStringDecoder decoder, const std::string &name)
{
    if (!decoder.isValid())
        return unreadable(XmlDamage::UnknownEncoding, name);
    // The decoder passes half a surrogate pair in UTF-16 as it is.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || !text.isValidUtf16())
        return unreadable(XmlDamage::InvalidBytes, name);
    return convertedText(text);
}

} // namespace

XmlText prepareXmlText(QByteArrayView bytes)
{
    if (const std::optional<QStringConverter::Encoding> wide = wideEncoding(bytes)) {
        QStringDecoder decoder(*wide, QStringConverter::Flag::Stateless);
        const std::string name = decoder.name();
        return decoded(bytes, std::move(decoder), name);
    }
    const std::string declared = declaredEncoding(bytes);
    const std::string encoding = lowerAscii(declared);
    if (bytes.startsWith("\xEF\xBB\xBF") || declaresUtf8(encoding))
        return utf8(bytes);
    if (isOneOf(encoding, {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1"}))
        return bytes.contains('\0') ? withZeroByte(bytes) : asIs(bytes, pugi::encoding_latin1);
    if (isOneOf(encoding, {"windows-1252", "cp1252", "x-cp1252"}))
        return convertedText(decodeWindows1252(bytes));
    return decoded(bytes, QStringDecoder(encoding.c_str(), QStringConverter::Flag::Stateless), declared);
}

bool readAsUtf8(QByteArrayView bytes)
{
    return !wideEncoding(bytes)
        && (bytes.startsWith("\xEF\xBB\xBF") || declaresUtf8(lowerAscii(declaredEncoding(bytes))));
}
