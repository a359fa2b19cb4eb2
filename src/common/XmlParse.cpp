#include "common/XmlParse.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/XmlEncoding.h"

namespace {

// Up to this many attributes an element's names are compared pair by pair; more are sorted first.
constexpr int kPairwiseAttributes = 16;

bool repeatsAttribute(const pugi::xml_node &element)
{
    const pugi::xml_attribute first = element.first_attribute();
    if (!first || !first.next_attribute())
        return false;
    // The names are read from the tree once; a pair is compared whole only when its first letters agree.
    std::array<const char *, kPairwiseAttributes> few;
    int count = 0;
    pugi::xml_attribute a = first;
    for (; a && count < kPairwiseAttributes; a = a.next_attribute())
        few[count++] = a.name();
    if (!a) {
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (few[i][0] == few[j][0] && std::strcmp(few[i], few[j]) == 0)
                    return true;
            }
        }
        return false;
    }
    std::vector<std::string_view> names(few.begin(), few.end());
    for (; a; a = a.next_attribute())
        names.emplace_back(a.name());
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Whether any element of the document writes an attribute twice. The tree is walked without recursion, since a
// file can nest elements deeper than the stack reaches.
bool repeatsAnyAttribute(const pugi::xml_document &document)
{
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && repeatsAttribute(node))
            return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return false;
}

XmlFault faultOf(pugi::xml_document &document, const pugi::xml_parse_result &parsed)
{
    if (!parsed) {
        document.reset();
        return {parsed.description(), parsed.offset, {}};
    }
    if (repeatsAnyAttribute(document)) {
        document.reset();
        return {"An element holds an attribute twice", 0, {}};
    }
    return {};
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
        return {"Out of memory", 0, {}};
    const XmlText text = prepareXmlText(QByteArrayView(buffer.get(), qsizetype(size)));
    if (!text.error.empty())
        return {text.error, 0, text.unreadableEncoding};
    if (text.bytes.data() == buffer.get())
        return faultOf(document, document.load_buffer_inplace_own(buffer.release(), size, options, text.encoding));
    buffer.reset();
    return faultOf(
        document, document.load_buffer(text.bytes.data(), std::size_t(text.bytes.size()), options, text.encoding));
}

XmlFault parseXml(pugi::xml_document &document, QByteArrayView bytes, unsigned int options)
{
    XmlBuffer buffer = makeXmlBuffer(std::size_t(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(buffer.get(), bytes.data(), std::size_t(bytes.size()));
    return parseXml(document, std::move(buffer), std::size_t(bytes.size()), options);
}
