#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <pugixml.hpp>

// The reading rules that every element class of a device description follows, once.
//
// Texts are kept as the file's UTF-8, unchanged. A number is read by the number rule and stored in its field's
// width; a value that does not convert gives the field's fallback. Children are looked up by their exact name (the
// first of that name counts); lists walk the element children in document order, skipping comments and passing
// over other names, and the first item that reads false is dropped and ends the walk with false.

namespace gsdml {

// The number rule: leading blanks, an optional sign, then decimal digits that fit a signed 32-bit integer, or "0x"
// or "$" and one to eight hexadecimal digits, whose bit pattern is taken as it stands (so "0xFFFFFFFF" is -1);
// nothing may follow. Anything else gives no value.
std::optional<std::int32_t> toGsdmlInteger(std::string_view text);
// The text without the characters up to U+0020 at both ends.
std::string_view trimGsdmlText(std::string_view text);
// The truth rule: true exactly when the text, trimmed, is "TRUE" in any letter case.
bool toGsdmlTruth(std::string_view text);
// A decimal fraction written with "." whatever the system's language (blanks around it allowed); anything else
// gives no value.
std::optional<float> toGsdmlDecimal(std::string_view text);

// Calls onToken with each token of a list of numbers: the part before the first separator, trimmed, then the same
// on the trimmed rest, at least once and until the rest is empty.
template<class OnToken> void forEachToken(std::string_view text, char separator, OnToken &&onToken)
{
    do {
        const std::size_t at = text.find(separator);
        onToken(trimGsdmlText(text.substr(0, at)));
        text = at == std::string_view::npos ? std::string_view() : trimGsdmlText(text.substr(at + 1));
    } while (!text.empty());
}

// A number stored in a field of its width: a narrow field keeps the low bits.
template<std::integral T> T narrowed(std::int32_t value)
{
    return static_cast<T>(static_cast<std::uint32_t>(value));
}

// A field set from an attribute's value by the field's kind: a text unchanged, a truth value by the truth rule, a
// decimal fraction, a number by the number rule (its fallback when the value does not convert).
void setField(std::string &field, const char *value);
void setField(bool &field, const char *value);
void setField(float &field, const char *value);
template<std::integral T>
requires(!std::same_as<T, bool>) void setField(T &field, const char *value, std::type_identity_t<T> fallback = 0)
{
    const std::optional<std::int32_t> number = toGsdmlInteger(value);
    field = number ? narrowed<T>(*number) : fallback;
}

// One attribute of an element, offered to the fields of a class in turn by their exact names.
class GsdmlAttribute {
public:
    explicit GsdmlAttribute(pugi::xml_attribute attribute) : m_name(attribute.name()), m_value(attribute.value()) { }

    // Sets the field when the attribute has this name; gives whether it had.
    template<std::size_t N, class Field, class... Fallback>
    bool read(const char (&name)[N], Field &field, Fallback... fallback) const
    {
        if (m_name.size() != N - 1 || std::memcmp(m_name.data(), name, N - 1) != 0)
            return false;
        setField(field, m_value, fallback...);
        return true;
    }

private:
    std::string_view m_name;
    const char *m_value;
};

// Offers each attribute of the element once to onAttribute, which reads it into the field of its name: one walk
// over the attributes instead of a search for every field. When a name stands twice, the first one counts.
template<class OnAttribute> void readAttributes(pugi::xml_node element, OnAttribute &&onAttribute)
{
    for (pugi::xml_attribute attribute = element.last_attribute(); attribute;
         attribute = attribute.previous_attribute())
        onAttribute(GsdmlAttribute(attribute));
}

// The strict form: a present value that is no number is a fault (false) and leaves the field as it was.
template<std::integral T> bool readStrictAttribute(pugi::xml_node element, const char *name, T &field)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        return true;
    const std::optional<std::int32_t> value = toGsdmlInteger(attribute.value());
    if (!value)
        return false;
    field = narrowed<T>(*value);
    return true;
}

// Texts kept by reference (R4): the "TextId" (Name, InfoText, Help) or the "Value" (VendorName, OrderNumber, ...)
// of a child element. Gives whether the child is there.
bool readTextId(pugi::xml_node element, const char *child, std::string &field);
bool readValue(pugi::xml_node element, const char *child, std::string &field);

// What became of a single child object (R5).
enum class ChildRead { Absent, Read, Failed };

template<class T> using ReadOperation = bool (T::*)(pugi::xml_node);

// A child read into the object that exists from its owner's construction.
template<class T> ChildRead readChild(pugi::xml_node element, const char *name, T &field, ReadOperation<T> read)
{
    const pugi::xml_node child = element.child(name);
    if (!child)
        return ChildRead::Absent;
    return (field.*read)(child) ? ChildRead::Read : ChildRead::Failed;
}

// A child object created when its element is present.
template<class T>
ChildRead readChild(pugi::xml_node element, const char *name, std::unique_ptr<T> &field, ReadOperation<T> read)
{
    const pugi::xml_node child = element.child(name);
    if (!child)
        return ChildRead::Absent;
    if (!field)
        field = std::make_unique<T>();
    return ((*field).*read)(child) ? ChildRead::Read : ChildRead::Failed;
}

// Whether a child result lets its owner go on: a required child must have been read, an optional one that is
// present must not have failed when its result counts.
inline bool requiredRead(ChildRead result)
{
    return result == ChildRead::Read;
}
inline bool notFailed(ChildRead result)
{
    return result != ChildRead::Failed;
}

// Calls onItem for every element child in document order (comments and texts skipped) until one gives false.
template<class OnItem> bool forEachElement(pugi::xml_node element, OnItem &&onItem)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && !onItem(child))
            return false;
    }
    return true;
}

// Creates an item at the end of the list and reads it; an item that reads false is dropped again.
// The same for a list that holds items of several classes, each in place or, where a class holds such a list
// itself, behind a pointer.
template<class Item, class List> bool appendVariantItem(List &list, pugi::xml_node child, ReadOperation<Item> read)
{
    using Entry = typename List::value_type;
    Item *item = nullptr;
    if constexpr (std::is_constructible_v<Entry, std::in_place_type_t<Item>>)
        item = &std::get<Item>(list.emplace_back(std::in_place_type<Item>));
    else
        item = std::get<std::unique_ptr<Item>>(list.emplace_back(std::make_unique<Item>())).get();
    if ((item->*read)(child))
        return true;
    list.pop_back();
    return false;
}
template<class Item> bool appendItem(std::vector<Item> &list, pugi::xml_node child, ReadOperation<Item> read)
{
    Item &item = list.emplace_back();
    if ((item.*read)(child))
        return true;
    list.pop_back();
    return false;
}

// A list that holds items of two classes, told apart by their element names; other names are passed over.
template<class First, class Second, class List>
bool readTwoKindList(pugi::xml_node element, List &list, const char *firstName, ReadOperation<First> readFirst,
    const char *secondName, ReadOperation<Second> readSecond)
{
    const std::string_view first = firstName;
    const std::string_view second = secondName;
    return forEachElement(element, [&](pugi::xml_node child) {
        if (first == child.name())
            return appendVariantItem(list, child, readFirst);
        if (second == child.name())
            return appendVariantItem(list, child, readSecond);
        return true;
    });
}

// A list of one item name (R6).
template<class Item>
bool readList(pugi::xml_node element, const char *itemName, std::vector<Item> &list, ReadOperation<Item> read)
{
    // Room for every child at once: items are large, and moving them as the list grows costs more than the walk.
    std::size_t children = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        ++children;
    list.reserve(list.size() + children);
    const std::string_view wanted = itemName;
    return forEachElement(
        element, [&](pugi::xml_node child) { return wanted != child.name() || appendItem(list, child, read); });
}

// The list of the items inside a child element (Assignments, ErrorCode2List, ExtChannelDiagList ...): true when
// that child is absent.
template<class Item>
bool readListIn(pugi::xml_node element, const char *listName, const char *itemName, std::vector<Item> &list,
    ReadOperation<Item> read)
{
    const pugi::xml_node holder = element.child(listName);
    return !holder || readList(holder, itemName, list, read);
}

} // namespace gsdml
