#include "common/XmlAppendFile.h"

#include <optional>
#include <string_view>

#include <QFile>
#include <QFileInfo>

#include "common/AtomicFile.h"
#include "common/XmlEncoding.h"
#include "common/XmlFile.h"

namespace {

constexpr std::size_t None = std::string_view::npos;

// Where the markup that starts at the "<" at `at` ends (the place after its ">"), in a text the parser accepted: a
// comment, CDATA section or instruction runs to its first end mark, a tag to its first ">" outside an attribute's
// quotes.
std::size_t markupEnd(std::string_view text, std::size_t at)
{
    const auto after = [&](std::string_view mark, std::size_t from) {
        const std::size_t found = text.find(mark, from);
        return found == None ? None : found + mark.size();
    };
    if (text.substr(at, 4) == "<!--")
        return after("-->", at + 4);
    if (text.substr(at, 9) == "<![CDATA[")
        return after("]]>", at + 9);
    if (text.substr(at, 2) == "<?")
        return after("?>", at + 2);
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '>')
            return i + 1;
        if (text[i] == '"' || text[i] == '\'') {
            i = text.find(text[i], i + 1);
            if (i == None)
                return None;
        }
    }
    return None;
}

// Where the element whose start tag begins at `start` ends: the place of its end tag, or of the "/>" that closes
// an element without content (`empty`).
struct ElementEnd {
    std::size_t at;
    bool empty;
};

std::optional<ElementEnd> elementEnd(std::string_view text, std::size_t start)
{
    int depth = 0;
    for (std::size_t at = start; (at = text.find('<', at)) != None;) {
        const std::size_t end = markupEnd(text, at);
        if (end == None)
            return std::nullopt;
        const char kind = at + 1 < text.size() ? text[at + 1] : '\0';
        if (kind == '/') {
            if (--depth == 0)
                return ElementEnd {at, false};
        } else if (kind != '!' && kind != '?') {
            if (text[end - 2] != '/')
                ++depth;
            else if (depth == 0)
                return ElementEnd {end - 2, true};
        }
        at = end;
    }
    return std::nullopt;
}

class ByteWriter : public pugi::xml_writer {
public:
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};

// The children of `added` as a file writes them below its root: indented by one level and a line each, each line
// ending as `lineEnd` says, or with nothing between them (no `lineEnd`).
QByteArray childrenText(const pugi::xml_node &added, std::string_view lineEnd)
{
    const bool indented = !lineEnd.empty();
    ByteWriter writer;
    for (const pugi::xml_node &child : added.children())
        child.print(
            writer, "  ", indented ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8, indented ? 1 : 0);
    if (lineEnd == "\r\n")
        writer.bytes.replace("\n", "\r\n");
    return writer.bytes;
}

// The text of the file with the children of `added` put in at the end of its root element, or nothing when the
// root's end is not where the parser saw it.
std::optional<QByteArray> withChildren(const QByteArray &bytes, const pugi::xml_node &root, const pugi::xml_node &added)
{
    const std::ptrdiff_t nameAt = root.offset_debug();
    if (nameAt < 1)
        return std::nullopt;
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    const std::optional<ElementEnd> end = elementEnd(text, std::size_t(nameAt) - 1);
    if (!end)
        return std::nullopt;
    const std::string_view name = root.name();
    if (end->empty) {
        // "<root .../>" becomes "<root ...>", the children, "</root>".
        return bytes.first(qsizetype(end->at)) + '>' + childrenText(added, {}) + "</"
            + QByteArray(name.data(), qsizetype(name.size())) + '>' + bytes.sliced(qsizetype(end->at) + 2);
    }
    if (text.substr(end->at + 2, name.size()) != name)
        return std::nullopt;
    // An end tag that starts a line, after blanks or none, gets the children as lines before it, which end as the
    // line before it ends.
    const std::size_t lineStart = text.find_last_not_of(" \t", end->at - 1) + 1;
    const bool indented = lineStart > 0 && text[lineStart - 1] == '\n';
    const std::string_view lineEnd = !indented ? "" : lineStart > 1 && text[lineStart - 2] == '\r' ? "\r\n" : "\n";
    const qsizetype insertAt = qsizetype(indented ? lineStart : end->at);
    return bytes.first(insertAt) + childrenText(added, lineEnd) + bytes.sliced(insertAt);
}

} // namespace

XmlAppendFile::XmlAppendFile(const QString &path) : m_path(path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_fault.damage = XmlDamage::Unreadable;
        return;
    }
    m_bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_fault.damage = XmlDamage::Unreadable;
        return;
    }
    // Comments change nothing of what the parser accepts, and the one after the root stays in a file written whole.
    m_fault = parseXml(m_document, m_bytes, kXmlReadOptions | pugi::parse_comments);
}

SaveResult XmlAppendFile::append(const pugi::xml_node &added)
{
    Q_ASSERT(!m_fault);
    pugi::xml_node root = rootElement(m_document);
    if (readAsUtf8(m_bytes)) {
        if (const std::optional<QByteArray> text = withChildren(m_bytes, root, added))
            return saveFileAtomically(m_path, *text);
    }
    for (const pugi::xml_node &child : added.children())
        root.append_copy(child);
    return saveXmlFile(m_document, m_path, XmlLayout::Compact);
}
