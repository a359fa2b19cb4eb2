#include "common/XmlStreamWriter.h"

#include <QStringEncoder>

namespace {

// The buffer goes to the file whenever it holds this much.
constexpr qsizetype FlushSize = 64 * 1024;

// Whether a byte of an attribute text is written as a reference. The apostrophe needs none inside double quotes
// and > none anywhere; tab, CR and LF are references so that a reader does not turn them into spaces.
bool escaped(unsigned char byte)
{
    return byte < 0x20 || byte == '&' || byte == '<' || byte == '"';
}

void appendEscaped(QByteArray &out, const char *text)
{
    const char *run = text;
    const char *at = text;
    for (; *at; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (!escaped(byte))
            continue;
        out.append(run, at - run);
        run = at + 1;
        switch (byte) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default: {
            // Always two digits: a tab is &#09;.
            const char reference[] = {'&', '#', char('0' + byte / 10), char('0' + byte % 10), ';'};
            out.append(reference, sizeof reference);
        }
        }
    }
    out.append(run, at - run);
}

} // namespace

XmlStreamWriter::XmlStreamWriter(const QString &path) : m_file(path), m_writable(m_file.open(QIODevice::WriteOnly))
{
    m_buffer.reserve(FlushSize + 4096);
}

void XmlStreamWriter::startElement(const char *name)
{
    closeStartTag();
    m_buffer.append('<').append(name);
    m_open.push_back(name);
    m_startTagOpen = true;
}

void XmlStreamWriter::attribute(const char *name, const char *utf8)
{
    Q_ASSERT(m_startTagOpen);
    m_buffer.append(' ').append(name).append("=\"");
    appendEscaped(m_buffer, utf8);
    m_buffer.append('"');
}

void XmlStreamWriter::attribute(const char *name, const QString &text)
{
    m_utf8.resize(3 * text.size() + 1);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    *utf8.appendToBuffer(m_utf8.data(), text) = '\0';
    attribute(name, m_utf8.constData());
}

void XmlStreamWriter::endElement()
{
    Q_ASSERT(!m_open.empty());
    if (m_startTagOpen) {
        m_buffer.append("/>");
        m_startTagOpen = false;
    } else {
        m_buffer.append("</").append(m_open.back()).append('>');
    }
    m_open.pop_back();
    flushWhenFull();
}

void XmlStreamWriter::comment(const char *text)
{
    closeStartTag();
    m_buffer.append("<!--").append(text).append("-->");
}

bool XmlStreamWriter::commit()
{
    Q_ASSERT(m_open.empty());
    writeBuffer();
    return m_writable && m_file.commit();
}

void XmlStreamWriter::closeStartTag()
{
    if (m_startTagOpen) {
        m_buffer.append('>');
        m_startTagOpen = false;
    }
}

void XmlStreamWriter::flushWhenFull()
{
    if (m_buffer.size() >= FlushSize)
        writeBuffer();
}

void XmlStreamWriter::writeBuffer()
{
    // After a failed write nothing more is written; commit() reports it and the unfinished save is discarded.
    if (m_writable && !m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
        m_writable = false;
    m_buffer.resize(0);
}
