#include "common/XmlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

class SaveFileWriter : public pugi::xml_writer
{
public:
    explicit SaveFileWriter(QSaveFile &file) : m_file(file) {}
    void write(const void *data, size_t size) override
    {
        m_file.write(static_cast<const char *>(data), qint64(size));
    }

private:
    QSaveFile &m_file;
};

} // namespace

XmlRead loadXmlFile(pugi::xml_document &document, const QString &path)
{
    document.reset();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return XmlRead::Missing;
    // pugixml reads the file into the buffer it parses in place: no second copy of a large file.
    const auto result
        = document.load_file(QFile::encodeName(path).constData(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        document.reset();
        return XmlRead::Damaged;
    }
    return XmlRead::Loaded;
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

bool saveXmlFile(const pugi::xml_document &document, const QString &path, XmlLayout layout)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    SaveFileWriter writer(file);
    const unsigned int format = layout == XmlLayout::Compact ? pugi::format_raw : pugi::format_indent;
    document.save(writer, "  ", format | pugi::format_no_declaration, pugi::encoding_utf8);
    return file.commit();
}
