#include "BenchFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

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

void prepareProgramWithProject(const QString &programDir)
{
    QDir(programDir).mkpath(QStringLiteral("PROJECTS/P/bin"));
    QFile settings(QDir(programDir).filePath(QStringLiteral("Tessaran.xml")));
    if (!settings.open(QIODevice::WriteOnly)
        || !settings.write("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>"))
        qFatal("cannot write %s", qPrintable(settings.fileName()));
}

void showEachIteration(benchmark::State &state, QWidget &window)
{
    for (auto _ : state) {
        window.show();
        QCoreApplication::processEvents();
        window.hide();
    }
}
