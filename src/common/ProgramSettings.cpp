/*
 * Reads the program's ini file over the built-in defaults and brings the maker's web address into
 * the form that links and windows need.
 */
#include "common/ProgramSettings.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

ProgramSettings ProgramSettings::load(const QString &programDir)
{
    ProgramSettings settings;
    const QSettings ini(QDir(programDir).filePath(QString::fromLatin1(FileName)), QSettings::IniFormat);
    // The field's present value is the fallback, which is how a missing key keeps its default; a
    // key that is present but empty replaces it.
    const auto read = [&ini](const char *key, QString &value) {
        value = ini.value(QString::fromLatin1(key), value).toString();
    };
    read("Maker/WebServer", settings.makerWebServer);
    read("Converter/FactoryCredential", settings.factoryCredential);
    read("Converter/CaFile", settings.converterCaFile);
    read("Network/TimeServer", settings.defaultTimeServer);
    read("Network/DnsServer", settings.defaultDnsServer);
    read("Network/SecondDnsServer", settings.secondDnsServer);
    read("Tools/KeyTool", settings.keyToolPath);
    read("Update/FirmwareFolder", settings.updateFirmwareFolder);
    read("Update/Program", settings.updateProgramPath);
    while (settings.makerWebServer.endsWith(u'/'))
        settings.makerWebServer.chop(1);
    return settings;
}

QString ProgramSettings::makerWebHost() const
{
    const QString host = QUrl(makerWebServer).host();
    // An address written without a scheme parses as a path with no host, so it is shown as
    // entered.
    return host.isEmpty() ? makerWebServer : host;
}
