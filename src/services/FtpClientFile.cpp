/*
 * Loads and saves the list of FTP servers with their rules as XML. Loading parses the whole
 * document, then walks the server elements, and readServer has each server's rules read by
 * readRule; one missing required text ends the walk and turns the result into a damaged file with
 * an empty list. Saving writes the same elements and attributes in the same order, server by
 * server, and ends with commit, whose result the caller gets.
 */
#include "services/FtpClientFile.h"

#include "services/ClientFileReader.h"
#include "services/ClientFileWriter.h"

using Ftp::MaxServers;
using Ftp::TRule;
using Ftp::TServer;

namespace {

bool readRule(ClientFileReader &reader, const pugi::xml_node &element, TRule &rule)
{
    reader.open(element);
    rule.FEnable = reader.flag("Enable");
    rule.FReadOpt = reader.flag("ReadOpt");
    if (!(reader.text("Path", rule.FPath) && reader.text("Filename", rule.FFilename)))
        return false;
    rule.FOnChange = reader.flag("OnChange");
    rule.FOnCommand = reader.flag("OnCommand");
    rule.FOnTimer = reader.flag("OnTimer");
    return reader.text("Time", rule.FTime) && reader.text("TemplateType", rule.FTemplateType)
        && reader.text("Template", rule.FTemplate) && reader.text("Mnemonic", rule.FMnemonic);
}

bool readServer(ClientFileReader &reader, const pugi::xml_node &element, TServer &server)
{
    // The number still stands at the last rule read for the server before; without the reset a
    // missing server attribute would be reported on that rule.
    reader.place.rule = 0;
    reader.open(element);
    server.FEnable = reader.flag("Enable");
    if (!(reader.text("FTPType", server.FFTPType) && reader.text("Hostname", server.FHostmane)
            && reader.text("Port", server.FPort) && reader.text("Username", server.FUsername)
            && reader.text("Password", server.FPassword)))
        return false;
    // The rules come last because readRule opens the reader on each rule element, after which the
    // server's own attributes can no longer be read.
    return readTlsFields(reader, server) && reader.text("Mnemonic", server.FMnemonic)
        && readRuleSlots(reader, element, server.Rules_List, readRule);
}

// An unused slot is written too, so each rule comes back in the slot it had.
void writeRule(XmlStreamWriter &xml, const TRule &rule)
{
    xml.startElement("Rule");
    writeFlag(xml, "Enable", rule.FEnable);
    writeFlag(xml, "ReadOpt", rule.FReadOpt);
    xml.attribute("Path", rule.FPath);
    xml.attribute("Filename", rule.FFilename);
    writeFlag(xml, "OnChange", rule.FOnChange);
    writeFlag(xml, "OnCommand", rule.FOnCommand);
    writeFlag(xml, "OnTimer", rule.FOnTimer);
    xml.attribute("Time", rule.FTime);
    xml.attribute("TemplateType", rule.FTemplateType);
    xml.attribute("Template", rule.FTemplate);
    xml.attribute("Mnemonic", rule.FMnemonic);
    xml.endElement();
}

void writeServer(XmlStreamWriter &xml, const TServer &server)
{
    xml.startElement("Server");
    writeFlag(xml, "Enable", server.FEnable);
    xml.attribute("FTPType", server.FFTPType);
    xml.attribute("Hostname", server.FHostmane);
    xml.attribute("Port", server.FPort);
    xml.attribute("Username", server.FUsername);
    xml.attribute("Password", server.FPassword);
    writeTlsFields(xml, server);
    xml.attribute("Mnemonic", server.FMnemonic);
    writeRuleSlots(xml, server.Rules_List, writeRule);
    xml.endElement();
}

} // namespace

FtpClientFileRead Load_FTP_Client_Configuration(const QString &path, QList<TServer> &servers)
{
    servers.clear();
    pugi::xml_document document;
    XmlFault fault;
    FtpClientFileRead read {loadXmlFile(document, path, fault), {}, 0};
    if (read.outcome == XmlRead::Damaged)
        read.fault = xmlDamageReason(fault);
    // servers was cleared above, so a file that did not load gives an empty list.
    if (read.outcome != XmlRead::Loaded)
        return read;
    ClientFileReader reader;
    reader.place.texts = ServerPlaceTexts;
    bool whole = true;
    forEachElement(document.child("FTP_Client").child("Servers_List"), [&](const pugi::xml_node &element) {
        // A file with thousands of servers, damaged or foreign, is not read into thousands of servers.
        if (servers.size() == MaxServers) {
            // Returning true keeps the walk going just to count: with MaxServers + 3 elements
            // serversLeftOut ends at 3. A missing attribute in these elements goes unnoticed.
            ++read.serversLeftOut;
            return true;
        }
        reader.place.client = int(servers.size()) + 1;
        servers.append(TServer());
        // The server is filled in place in the list. Its rule slots must exist already, since
        // readRuleSlots fills slots and adds none.
        whole = readServer(reader, element, servers.last());
        return whole;
    });
    if (!whole) {
        // Nothing partly read is given: a window must not write it back over the file.
        servers.clear();
        // The fault is the one the reader kept from the missing attribute that ended the walk.
        read = {XmlRead::Damaged, reader.fault(), 0};
    }
    return read;
}

SaveResult Save_FTP_Client_Configuration(const QString &path, const QList<TServer> &servers)
{
    // A full file holds over 50000 rules: it is written as it goes, on one line without indentation.
    XmlStreamWriter xml(path);
    xml.startElement("FTP_Client");
    xml.startElement("Servers_List");
    for (const TServer &server : servers)
        writeServer(xml, server);
    xml.endElement();
    xml.endElement();
    xml.comment("SW_VERSION = 1.000");
    return xml.commit();
}
