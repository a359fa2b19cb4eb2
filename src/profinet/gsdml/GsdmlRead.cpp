/*
 * Converts attribute texts to numbers, truth values and decimals, and fetches single attributes of
 * child elements. The converters return an empty optional for text they refuse; the setField
 * overloads turn that into a stored value, so callers of setField see no error.
 */
#include "profinet/gsdml/GsdmlRead.h"

#include <charconv>
#include <cmath>

#include "common/Text.h"

namespace gsdml {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Eight digits fill the 32 bits exactly; a ninth would shift the first one out. Leading zeros
// count as digits, so "0x000000001" gives no value.
std::optional<std::uint32_t> hexBits(std::string_view digits)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        bits = bits << 4 | std::uint32_t(digit);
    }
    return bits;
}

// The largest input, 99999999999, fits easily in 64 bits, so the loop cannot overflow before the
// caller checks the range.
std::optional<std::int64_t> decimalMagnitude(std::string_view digits)
{
    if (digits.empty() || digits.size() > 11)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    return magnitude;
}

} // namespace

std::optional<std::int32_t> toGsdmlInteger(std::string_view text)
{
    // Only spaces at the front are skipped: a leading tab or a trailing space gives no value.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
        // Unsigned negation is defined for every pattern: "-0x1" becomes 0xFFFFFFFF, which is -1,
        // and "-0xFFFFFFFF" becomes 1.
        const std::optional<std::uint32_t> bits = hexBits(text.substr(text.front() == '$' ? 1 : 2));
        if (!bits)
            return std::nullopt;
        // The digits give a bit pattern; the sign negates it the way 32-bit arithmetic does.
        return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
    }
    // Eleven digits already pass the 32-bit range, so more are never needed to tell.
    const std::optional<std::int64_t> magnitude = decimalMagnitude(text);
    if (!magnitude)
        return std::nullopt;
    // The sign goes on before the range check, so "-2147483648" passes although 2147483648 alone
    // does not.
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string_view trimGsdmlText(std::string_view text)
{
    return trimText(text);
}

bool toGsdmlTruth(std::string_view text)
{
    return isTrimmedUpper(text, "TRUE");
}

std::optional<float> toGsdmlDecimal(std::string_view text)
{
    text = trimText(text);
    // std::from_chars accepts a minus but no plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses leftovers, as in "1,5", where parsing stops at the comma. The finite
    // test refuses "inf" and "nan", which std::from_chars accepts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void setField(std::string &field, const char *value)
{
    field = value;
}

void setField(bool &field, const char *value)
{
    field = toGsdmlTruth(value);
}

void setField(float &field, const char *value)
{
    field = toGsdmlDecimal(value).value_or(0.0f);
}

namespace {

// Tells whether the child exists, not whether the field was set: a child without the attribute
// gives true and leaves the field alone.
bool readChildAttribute(pugi::xml_node element, const char *child, const char *attribute, std::string &field)
{
    const pugi::xml_node node = element.child(child);
    if (!node)
        return false;
    if (const pugi::xml_attribute value = node.attribute(attribute))
        field = value.value();
    return true;
}

} // namespace

bool readTextId(pugi::xml_node element, const char *child, std::string &field)
{
    return readChildAttribute(element, child, "TextId", field);
}

bool readValue(pugi::xml_node element, const char *child, std::string &field)
{
    return readChildAttribute(element, child, "Value", field);
}

} // namespace gsdml
