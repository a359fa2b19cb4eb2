#include "common/XmlStreamWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The buffer goes to the file whenever the next piece does not fit.
constexpr qsizetype BufferSize = 64 * 1024;

// Whether a byte of an attribute text is written as a reference. The apostrophe needs none inside double quotes
// and > none anywhere; tab, CR and LF are references so that a reader does not turn them into spaces.
bool escaped(char byte)
{
    return static_cast<unsigned char>(byte) < 0x20 || byte == '&' || byte == '<' || byte == '"';
}

} // namespace

XmlStreamWriter::XmlStreamWriter(const QString &path, XmlLayout layout)
    : m_file(path), m_buffer(BufferSize), m_indented(layout == XmlLayout::Indented)
{
}

inline char *XmlStreamWriter::reserve(qsizetype size)
{
    if (m_used + size > qsizetype(m_buffer.size())) [[unlikely]]
        makeRoom(size);
    return m_buffer.data() + m_used;
}

void XmlStreamWriter::startElement(const char *name)
{
    closeStartTag();
    startLine(m_open.size());
    put('<');
    put(name);
    m_open.push_back(name);
    m_startTagOpen = true;
}

void XmlStreamWriter::attribute(const char *name, const char *utf8)
{
    startAttribute(name);
    putEscaped(utf8, qsizetype(std::strlen(utf8)));
    put('"');
}

void XmlStreamWriter::attribute(const char *name, const QString &text)
{
    startAttribute(name);
    // Converted straight into the buffer; only a text that needs references is written again, escaped.
    char *start = reserve(3 * text.size());
    char *end = m_encoder.appendToBuffer(start, text);
    if (std::none_of(start, end, escaped)) {
        m_used += end - start;
    } else {
        m_utf8.resize(0);
        m_utf8.append(start, end - start);
        putEscaped(m_utf8.constData(), m_utf8.size());
    }
    put('"');
}

void XmlStreamWriter::numberAttribute(const char *name, qint64 value)
{
    startAttribute(name);
    char *start = reserve(20);
    m_used += std::to_chars(start, start + 20, value).ptr - start;
    put('"');
}

void XmlStreamWriter::endElement()
{
    Q_ASSERT(!m_open.empty());
    if (m_startTagOpen) {
        put(m_indented ? " />" : "/>");
        m_startTagOpen = false;
    } else {
        startLine(m_open.size() - 1);
        put("</");
        put(m_open.back());
        put('>');
    }
    m_open.pop_back();
}

void XmlStreamWriter::comment(const char *text)
{
    closeStartTag();
    startLine(m_open.size());
    put("<!--");
    put(text);
    put("-->");
}

SaveResult XmlStreamWriter::commit()
{
    Q_ASSERT(m_open.empty());
    if (m_indented && m_lineStarted)
        put('\n');
    writeBuffer();
    return m_file.commit();
}

void XmlStreamWriter::startAttribute(const char *name)
{
    Q_ASSERT(m_startTagOpen);
    put(' ');
    put(name);
    put("=\"");
}

void XmlStreamWriter::closeStartTag()
{
    if (m_startTagOpen) {
        put('>');
        m_startTagOpen = false;
    }
}

void XmlStreamWriter::startLine(std::size_t depth)
{
    if (!m_indented)
        return;
    if (m_lineStarted)
        put('\n');
    m_lineStarted = true;
    for (std::size_t level = 0; level < depth; ++level)
        put("  ", 2);
}

void XmlStreamWriter::makeRoom(qsizetype size)
{
    writeBuffer();
    if (size > qsizetype(m_buffer.size()))
        m_buffer.resize(size_t(size));
}

void XmlStreamWriter::put(const char *bytes, qsizetype size)
{
    std::memcpy(reserve(size), bytes, size_t(size));
    m_used += size;
}

void XmlStreamWriter::put(const char *text)
{
    put(text, qsizetype(std::strlen(text)));
}

void XmlStreamWriter::put(char byte)
{
    *reserve(1) = byte;
    ++m_used;
}

void XmlStreamWriter::putEscaped(const char *text, qsizetype size)
{
    // The text ends at a NUL, as the document's C strings do.
    const char *end = std::find(text, text + size, '\0');
    for (const char *at = text; at != end;) {
        const char *special = std::find_if(at, end, escaped);
        put(at, special - at);
        if (special == end)
            break;
        switch (*special) {
        case '&':
            put("&amp;");
            break;
        case '<':
            put("&lt;");
            break;
        case '"':
            put("&quot;");
            break;
        default: {
            // Always two digits: a tab is &#09;.
            const int code = *special;
            const char reference[] = {'&', '#', char('0' + code / 10), char('0' + code % 10), ';'};
            put(reference, sizeof reference);
        }
        }
        at = special + 1;
    }
}

void XmlStreamWriter::writeBuffer()
{
    // After a failed write nothing more is written; commit() reports it and the unfinished save is discarded.
    if (m_used > 0)
        m_file.write(QByteArrayView(m_buffer.data(), m_used));
    m_used = 0;
}
