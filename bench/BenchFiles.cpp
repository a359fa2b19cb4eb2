#include "BenchFiles.h"

#include <QFile>

#include <pugixml.hpp>

bool pugixmlParseAndSave(const QString &input, const QString &output)
{
    QFile in(input);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    pugi::xml_document document;
    return document.load_buffer(bytes.constData(), size_t(bytes.size()))
        && document.save_file(QFile::encodeName(output).constData(), "",
                              pugi::format_raw | pugi::format_no_declaration);
}
