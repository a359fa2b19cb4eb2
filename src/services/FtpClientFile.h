#pragma once

#include <QList>
#include <QString>

#include "common/SaveResult.h"
#include "common/XmlFile.h"
#include "services/FtpClientModel.h"

// The project file FTP_Client.xml: every server with all its rule slots.

struct FtpClientFileRead {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault; // for a damaged file: what is wrong with it
    int serversLeftOut = 0; // the Server elements beyond the MaxServers read
};

// Reads the file into servers, each with MaxRules rule slots (Rule elements beyond those are not read). A missing
// file, or one without FTP_Client or Servers_List, gives no server. A file that is not well-formed, or an element
// lacking a text attribute (TemplateType included), is damaged: then servers is left empty.
FtpClientFileRead Load_FTP_Client_Configuration(const QString &path, QList<Ftp::TServer> &servers);

// Replaces the file atomically, or says why it could not (the old file stays).
SaveResult Save_FTP_Client_Configuration(const QString &path, const QList<Ftp::TServer> &servers);
