#include "common/XmlParse.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/XmlEncoding.h"

namespace {

// What the tree holds that the parser let pass: an element deeper than the bound, or one that writes an attribute
// twice. The parser's own walk visits the nodes in order, without recursion.
class TreeCheck : public pugi::xml_tree_walker {
public:
    XmlDamage damage = XmlDamage::None;

    bool for_each(pugi::xml_node &node) override
    {
        if (node.type() != pugi::node_element)
            return true;
        // The walk counts the document's own children as depth 0.
        if (depth() >= kXmlMaxDepth) [[unlikely]] {
            damage = XmlDamage::TooDeep;
            return false;
        }
        if (writesAnAttributeTwice(node)) [[unlikely]] {
            damage = XmlDamage::NotWellFormed;
            return false;
        }
        return true;
    }

private:
    // An element's attribute names are checked as they come, each against the earlier ones, in a table of 256 slots
    // that holds the names of the element being checked: a name's slot is a hash of its first two bytes, and when
    // that slot already holds a name of this element, the name is compared with it and goes to the next slot, until
    // it meets a slot of its own. So a name is compared only with the earlier names of its slot's run, and most with
    // none.
    static constexpr std::size_t kSlots = 256;
    // A name that meets more taken slots than this belongs to an element with very many attributes, or to an unlucky
    // one: that element's names are checked by sorting them instead.
    static constexpr std::size_t kMaxProbes = 8;

    bool writesAnAttributeTwice(const pugi::xml_node &node)
    {
        // A slot is taken in this element when it holds this element's number, so that no slot is ever cleared.
        const std::uint64_t element = ++m_element;
        const pugi::xml_attribute first = node.first_attribute();
        if (first.name()[0] == 0)
            return false;
        // An attribute iterator's * is a reference to the attribute it holds, which its ++ moves on: the one
        // reference follows the walk at the cost of one small call a step, and after the last attribute it is the
        // empty attribute, whose name is empty (every other attribute has a name).
        pugi::xml_attribute_iterator at(first, node);
        const pugi::xml_attribute &attribute = *at;
        for (const char *name = attribute.name(); name[0] != 0; name = attribute.name()) {
            std::size_t slot = slotOf(name);
            for (std::size_t probe = 0; m_element_of[slot] == element; ++probe) [[unlikely]] {
                if (sameName(m_name_of[slot], name))
                    return true;
                if (probe == kMaxProbes)
                    return repeatsSorted(node);
                slot = (slot + 1) % kSlots;
            }
            m_element_of[slot] = element;
            m_name_of[slot] = name;
            ++at;
        }
        return false;
    }

    // The first two bytes of a name that is not empty (the second may be its end).
    static std::uint16_t keyOf(const char *name)
    {
        std::uint16_t key;
        std::memcpy(&key, name, sizeof key);
        return key;
    }

    static std::size_t slotOf(const char *name) { return std::uint32_t(keyOf(name) * 0x9E3779B1u) >> 24; }

    // Names of one slot mostly differ early, so they are compared here rather than by a call.
    static bool sameName(const char *a, const char *b)
    {
        if (keyOf(a) != keyOf(b))
            return false;
        if (a[1] == 0)
            return true;
        for (std::size_t i = 2;; ++i) {
            if (a[i] != b[i])
                return false;
            if (a[i] == 0)
                return true;
        }
    }

    static bool repeatsSorted(const pugi::xml_node &node)
    {
        std::vector<const char *> names;
        for (pugi::xml_attribute attribute : node.attributes())
            names.push_back(attribute.name());
        const auto before = [](const char *a, const char *b) { return std::strcmp(a, b) < 0; };
        std::sort(names.begin(), names.end(), before);
        return std::adjacent_find(names.begin(), names.end(), [](const char *a, const char *b) {
                   return std::strcmp(a, b) == 0;
               }) != names.end();
    }

    std::uint64_t m_element = 0;
    std::uint64_t m_element_of[kSlots] = {}; // per slot, the number of the last element that took it
    const char *m_name_of[kSlots] = {}; // and the name it put there
};

bool isBlank(const char *text)
{
    for (; *text != 0; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    }
    return true;
}

// What stands outside the root element, as the parser keeps it when it reads a fragment: the file is one document
// when it has one element at its top, and around it nothing but blanks, comments, instructions and a document type.
// The blanks are taken out, so that the document holds what a reader of a whole document keeps.
// A text without an element is no document at all: it is not well-formed.
XmlDamage documentFault(pugi::xml_document &document)
{
    int elements = 0;
    bool text = false;
    for (pugi::xml_node node = document.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_element)
            ++elements;
        else if (node.type() == pugi::node_cdata || (node.type() == pugi::node_pcdata && !isBlank(node.value())))
            text = true;
        else if (node.type() == pugi::node_pcdata)
            document.remove_child(node);
        node = next;
    }
    if (elements == 0)
        return XmlDamage::NotWellFormed;
    return elements == 1 && !text ? XmlDamage::None : XmlDamage::OutsideTheRoot;
}

XmlFault faultOf(pugi::xml_document &document, const pugi::xml_parse_result &parsed, std::size_t size)
{
    XmlFault fault;
    if (parsed.status == pugi::status_out_of_memory) {
        fault.damage = XmlDamage::TooLarge;
    } else if (!parsed) {
        fault = {XmlDamage::NotWellFormed, {}, parsed.offset};
    } else if (const XmlDamage damage = documentFault(document); damage != XmlDamage::None) {
        fault = {damage, {}, damage == XmlDamage::NotWellFormed ? std::ptrdiff_t(size) : 0};
    } else {
        TreeCheck check;
        document.traverse(check);
        fault.damage = check.damage;
    }
    if (fault)
        document.reset();
    return fault;
}

// The parser reads the text as a fragment, so that text outside the root is kept for documentFault to see. A
// fragment's text ends at a "<" even when nothing follows it (nor the buffer's last byte, which the parser takes for
// its end mark): two blanks after the text leave every "<" of it something to start, as in a whole document.
XmlFault parseInPlace(
    pugi::xml_document &document, XmlBuffer buffer, std::size_t size, unsigned int options, pugi::xml_encoding encoding)
{
    buffer[size] = ' ';
    buffer[size + 1] = ' ';
    return faultOf(document,
        document.load_buffer_inplace_own(buffer.release(), size + 2, options | pugi::parse_fragment, encoding), size);
}

} // namespace

void XmlBufferFree::operator()(char *buffer) const
{
    pugi::get_memory_deallocation_function()(buffer);
}

XmlBuffer makeXmlBuffer(std::size_t size)
{
    // Two bytes more, for the blanks that parseInPlace puts after the text.
    return XmlBuffer(static_cast<char *>(pugi::get_memory_allocation_function()(size + 2)));
}

namespace {

XmlBuffer copiedIntoXmlBuffer(QByteArrayView bytes)
{
    XmlBuffer buffer = makeXmlBuffer(std::size_t(bytes.size()));
    if (buffer && !bytes.isEmpty())
        std::memcpy(buffer.get(), bytes.data(), std::size_t(bytes.size()));
    return buffer;
}

} // namespace

XmlFault parseXml(pugi::xml_document &document, XmlBuffer buffer, std::size_t size, unsigned int options)
{
    document.reset();
    if (!buffer)
        return {XmlDamage::TooLarge, {}, 0};
    const XmlText text = prepareXmlText(QByteArrayView(buffer.get(), qsizetype(size)));
    if (text.fault)
        return text.fault;
    if (text.bytes.data() == buffer.get())
        return parseInPlace(document, std::move(buffer), size, options, text.encoding);
    buffer.reset();
    XmlBuffer converted = copiedIntoXmlBuffer(text.bytes);
    if (!converted)
        return {XmlDamage::TooLarge, {}, 0};
    return parseInPlace(document, std::move(converted), std::size_t(text.bytes.size()), options, text.encoding);
}

XmlFault parseXml(pugi::xml_document &document, QByteArrayView bytes, unsigned int options)
{
    return parseXml(document, copiedIntoXmlBuffer(bytes), std::size_t(bytes.size()), options);
}
