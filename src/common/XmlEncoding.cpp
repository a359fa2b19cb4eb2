#include "common/XmlEncoding.h"

#include <algorithm>
#include <string_view>

#include <QStringDecoder>

#include "common/Windows1252.h"

namespace {

bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")
        || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
}

// A text of 16- or 32-bit characters without a byte-order mark starts with a "<" that has zero bytes beside it.
bool startsWide(QByteArrayView bytes)
{
    return bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0');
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

XmlText unreadable(XmlDamage damage, std::string encodingName)
{
    XmlText text;
    text.damage = damage;
    text.encodingName = std::move(encodingName);
    return text;
}

XmlText notUtf8()
{
    return unreadable(XmlDamage::InvalidBytes, "UTF-8");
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
    if (!isValidUtf8(bytes))
        return notUtf8();
    return asIs(bytes, pugi::encoding_utf8);
}

XmlText convertedText(QByteArray converted)
{
    XmlText text;
    text.converted = std::move(converted);
    text.bytes = text.converted;
    text.encoding = pugi::encoding_utf8;
    return text;
}

} // namespace

XmlText prepareXmlText(QByteArrayView bytes)
{
    if (startsWithByteOrderMark(bytes)) {
        // Only the UTF-8 mark leaves bytes whose validity the parser does not check itself.
        return bytes.startsWith("\xEF\xBB\xBF") && !isValidUtf8(bytes) ? notUtf8() : asIs(bytes, pugi::encoding_auto);
    }
    if (startsWide(bytes))
        return asIs(bytes, pugi::encoding_auto);
    const std::string declared = declaredEncoding(bytes);
    const std::string encoding = lowerAscii(declared);
    if (declaresUtf8(encoding))
        return utf8(bytes);
    if (isOneOf(encoding, {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1"}))
        return asIs(bytes, pugi::encoding_latin1);
    if (isOneOf(encoding, {"windows-1252", "cp1252", "x-cp1252"}))
        return convertedText(decodeWindows1252(bytes).toUtf8());
    QStringDecoder decoder(encoding.c_str(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return unreadable(XmlDamage::UnknownEncoding, declared);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return unreadable(XmlDamage::InvalidBytes, declared);
    return convertedText(text.toUtf8());
}

bool readAsUtf8(QByteArrayView bytes)
{
    if (startsWithByteOrderMark(bytes))
        return bytes.startsWith("\xEF\xBB\xBF");
    return !startsWide(bytes) && declaresUtf8(lowerAscii(declaredEncoding(bytes)));
}
