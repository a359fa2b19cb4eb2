#include "common/XmlFile.h"

#include <QFile>
#include <QFileInfo>

#include "common/AtomicFile.h"

namespace {

// Writes what pugixml saves into the atomic file. A carriage return can stand raw only in an element's text
// (pugixml writes it as a reference in attributes and writes none of its own), where a reader would turn it into a
// line feed: it is written as a reference, so the text comes back as it was.
class SaveFileWriter : public pugi::xml_writer
{
public:
    explicit SaveFileWriter(AtomicFile &file) : m_file(file) {}
    void write(const void *data, size_t size) override
    {
        QByteArrayView bytes(static_cast<const char *>(data), qsizetype(size));
        for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r')) {
            m_file.write(bytes.first(cr));
            m_file.write("&#13;");
            bytes = bytes.sliced(cr + 1);
        }
        m_file.write(bytes);
    }

private:
    AtomicFile &m_file;
};

} // namespace

XmlRead loadXmlFile(pugi::xml_document &document, const QString &path, XmlFault &fault, unsigned int options)
{
    document.reset();
    fault = {};
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return XmlRead::Missing;
    // The file is read straight into the buffer the parser parses in place: no second copy of a large file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fault.damage = XmlDamage::Unreadable;
        return XmlRead::Damaged;
    }
    const qint64 size = file.size();
    XmlBuffer buffer = makeXmlBuffer(std::size_t(size));
    if (!buffer) {
        fault.damage = XmlDamage::TooLarge;
        return XmlRead::Damaged;
    }
    if (file.read(buffer.get(), size) != size) {
        fault.damage = XmlDamage::Unreadable;
        return XmlRead::Damaged;
    }
    fault = parseXml(document, std::move(buffer), std::size_t(size), options);
    return fault ? XmlRead::Damaged : XmlRead::Loaded;
}

XmlRead loadXmlFile(pugi::xml_document &document, const QString &path, unsigned int options)
{
    XmlFault fault;
    return loadXmlFile(document, path, fault, options);
}

TextWith xmlDamageReason(const XmlFault &fault)
{
    // The shared reading reasons of the text table.
    switch (fault.damage) {
    case XmlDamage::None:
        return {};
    case XmlDamage::NotWellFormed:
        return {1310, {}};
    case XmlDamage::UnknownEncoding:
        return {1311, {QString::fromStdString(fault.encoding)}};
    case XmlDamage::InvalidBytes:
        return {1312, {QString::fromStdString(fault.encoding)}};
    case XmlDamage::TooDeep:
        return {1313, {QString::number(kXmlMaxDepth)}};
    case XmlDamage::OutsideTheRoot:
        return {1323, {}};
    case XmlDamage::Unreadable:
        return {1314, {}};
    case XmlDamage::TooLarge:
        return {1315, {}};
    }
    return {};
}

pugi::xml_node rootElement(const pugi::xml_document &document)
{
    return document.document_element();
}

QString elementText(const pugi::xml_node &element)
{
    return QString::fromUtf8(element.child_value());
}

pugi::xml_node appendTextElement(pugi::xml_node parent, const char *name, const QString &text)
{
    pugi::xml_node element = parent.append_child(name);
    element.text().set(text.toUtf8().constData());
    return element;
}

SaveResult saveXmlFile(const pugi::xml_document &document, const QString &path, XmlLayout layout)
{
    AtomicFile file(path);
    SaveFileWriter writer(file);
    const unsigned int format = layout == XmlLayout::Compact ? pugi::format_raw : pugi::format_indent;
    document.save(writer, "  ", format | pugi::format_no_declaration, pugi::encoding_utf8);
    return file.commit();
}
