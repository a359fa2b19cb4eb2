#include "common/XmlParse.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/XmlEncoding.h"

namespace {

// The key of an attribute name: its first four bytes (the bytes are read up to the name's end only).
std::uint32_t keyOf(const char *name)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(name);
    std::uint32_t key = bytes[0];
    if (bytes[1] != 0) {
        key |= std::uint32_t(bytes[1]) << 8;
        if (bytes[2] != 0)
            key |= std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    }
    return key;
}

// What the tree holds that the parser let pass: an element deeper than the bound, or one that writes an attribute
// twice. The parser's own walk visits the nodes in order, without recursion. An element's attribute names are
// checked as they come: six bits of a hash of a name's key mark it in a set of 64, and a name is compared whole
// only with the names before it of its own key.
class TreeCheck : public pugi::xml_tree_walker {
public:
    XmlDamage damage = XmlDamage::None;

    bool for_each(pugi::xml_node &node) override
    {
        if (node.type() != pugi::node_element)
            return true;
        // The walk counts the document's own children as depth 0.
        if (depth() >= kXmlMaxDepth) {
            damage = XmlDamage::TooDeep;
            return false;
        }
        std::uint64_t marks = 0;
        Name *names = m_names.data();
        std::size_t count = 0;
        // Every attribute has a name; the empty attribute after the last has an empty one.
        pugi::xml_attribute attribute = node.first_attribute();
        for (const char *name = attribute.name(); *name != 0; name = attribute.name()) {
            const std::uint32_t key = keyOf(name);
            const std::uint64_t bit = std::uint64_t(1) << ((key * 0x9E3779B1u) >> 26);
            if ((marks & bit) != 0 && repeats(names, count, name, key)) [[unlikely]] {
                damage = XmlDamage::NotWellFormed;
                return false;
            }
            marks |= bit;
            if (count == m_names.size()) [[unlikely]] {
                m_names.resize(2 * count + 16);
                names = m_names.data();
            }
            names[count++] = {name, key};
            attribute = attribute.next_attribute();
        }
        return true;
    }

private:
    struct Name {
        const char *name;
        std::uint32_t key;
    };

    static bool repeats(const Name *names, std::size_t count, const char *name, std::uint32_t key)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i].key == key && std::strcmp(names[i].name, name) == 0)
                return true;
        }
        return false;
    }

    std::vector<Name> m_names;
};

XmlFault faultOf(pugi::xml_document &document, const pugi::xml_parse_result &parsed)
{
    XmlFault fault;
    if (parsed.status == pugi::status_out_of_memory) {
        fault.damage = XmlDamage::TooLarge;
    } else if (!parsed) {
        fault = {XmlDamage::NotWellFormed, {}, parsed.offset};
    } else {
        TreeCheck check;
        document.traverse(check);
        fault.damage = check.damage;
    }
    if (fault)
        document.reset();
    return fault;
}

} // namespace

void XmlBufferFree::operator()(char *buffer) const
{
    pugi::get_memory_deallocation_function()(buffer);
}

XmlBuffer makeXmlBuffer(std::size_t size)
{
    // One byte more, so that an empty text has a buffer too.
    return XmlBuffer(static_cast<char *>(pugi::get_memory_allocation_function()(size + 1)));
}

XmlFault parseXml(pugi::xml_document &document, XmlBuffer buffer, std::size_t size, unsigned int options)
{
    document.reset();
    if (!buffer)
        return {XmlDamage::TooLarge, {}, 0};
    const XmlText text = prepareXmlText(QByteArrayView(buffer.get(), qsizetype(size)));
    if (text.damage != XmlDamage::None)
        return {text.damage, text.encodingName, 0};
    if (text.bytes.data() == buffer.get())
        return faultOf(document, document.load_buffer_inplace_own(buffer.release(), size, options, text.encoding));
    buffer.reset();
    return faultOf(
        document, document.load_buffer(text.bytes.data(), std::size_t(text.bytes.size()), options, text.encoding));
}

XmlFault parseXml(pugi::xml_document &document, QByteArrayView bytes, unsigned int options)
{
    XmlBuffer buffer = makeXmlBuffer(std::size_t(bytes.size()));
    if (buffer && !bytes.isEmpty())
        std::memcpy(buffer.get(), bytes.data(), std::size_t(bytes.size()));
    return parseXml(document, std::move(buffer), std::size_t(bytes.size()), options);
}
