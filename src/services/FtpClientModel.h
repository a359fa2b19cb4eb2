#pragma once

#include <QList>
#include <QString>

// The FTP and SFTP servers of a converter as the FTP clients window edits them and FTP_Client.xml stores them. The
// names are those of the HTTP REST clients' model, so they live in a namespace of their own.
namespace Ftp {

constexpr int MaxServers = 100;
constexpr int MaxRules = 512;

// One rule slot of a server: one file on it.
struct TRule {
    bool FEnable = true;
    bool FReadOpt = false;
    QString FPath;
    QString FFilename;
    bool FOnChange = false;
    bool FOnCommand = false;
    bool FOnTimer = false;
    QString FTime; // milliseconds, as typed
    QString FTemplateType = QStringLiteral("raw"); // "raw" or "json"
    QString FTemplate;
    QString FMnemonic;

    bool operator==(const TRule &) const = default;
};

// One server with its account, TLS files and always MaxRules rule slots.
struct TServer {
    bool FEnable = false;
    QString FFTPType = QStringLiteral("SFTP"); // "SFTP" or "FTP / FTPS", as the server dialog shows it
    QString FHostmane;
    QString FPort = QStringLiteral("22"); // as typed
    QString FUsername;
    QString FPassword;
    bool FEnableTLS = false;
    QString FServerCert; // bare file names in the project's Certificates folder
    QString FClientCert;
    QString FClientKey;
    QString FClientKeyPass;
    QString FMnemonic;
    QList<TRule> Rules_List = QList<TRule>(MaxRules);

    bool operator==(const TServer &) const = default;
};

// A slot is in use when it holds a text a new rule does not: the template type counts only when it is neither
// blank nor the new rule's "raw"; truth values alone do not count.
bool ruleInUse(const TRule &rule);

} // namespace Ftp
