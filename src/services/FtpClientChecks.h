#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "services/FtpClientModel.h"

// The checks of the FTP servers and their rules. None shows a message; the windows show the fault.

// The first fault of a server's own fields as the server dialog checks them (host name, port, user name with SFTP,
// TLS files), as the text id of its message; nothing for a disabled server, which is accepted unchecked.
std::optional<int> serverFault(const Ftp::TServer &server);

struct FtpClientFault {
    int server; // from 1
    int rule; // the rule's slot, from 1; 0 for a fault of the server's own fields
    int textId;
    QString text; // the message with the server and rule numbers (and the bounds) put in
};

// Checks every enabled server: its own fields first (a server enabled in the table has not passed the dialog),
// then its enabled rules that have a path; an enabled rule without a path that holds anything else is refused (4172).
// The first fault, or nothing.
std::optional<FtpClientFault> checkFtpServers(const QList<Ftp::TServer> &servers);
