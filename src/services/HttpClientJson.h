#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The converter's HTTP REST client file httpClientConverter.json (product types 205 and 222), written from the
// project's HTTP_REST_Client.xml and ParGen.xml. Only what the converter uses is read: the enabled clients, their
// enabled rules that have a path, and the enabled headers and parameters of those rules.

struct THTTP_Client_Header_Param {
    QString Key;
    QString Value;
};

struct THTTP_CLient_Rule {
    bool Read = false; // false: the rule writes
    QString Method;
    QString Path;
    QList<THTTP_Client_Header_Param> Headers_List;
    QList<THTTP_Client_Header_Param> Parameters_List;
    qint32 TimeOut = 0; // seconds
    bool OnChange = false;
    bool OnCommand = false;
    bool OnTimer = false;
    qint32 Time = 0; // milliseconds between two timed sends
    QString Template;
    QString TemplateType;
};

struct THTTP_Client_Client {
    QString URL;
    bool EnableTLS = false;
    // The texts of the certificate and key files, as the converter file carries them.
    QString Server_Cert;
    QString Client_Cert;
    QString Client_Key;
    QString Client_Key_Password;
    QList<THTTP_CLient_Rule> Rules_List;
};

struct THTTP_Client {
    QList<THTTP_Client_Client> Clients_List;
};

// Whether the client files report their diagnostics into the data area, and at which position: on when
// HTTP_REST_Client_En_Diagnostic of ParGen.xml is "1"; the position is HTTP_REST_Client_Diagnostic (0 when it is
// missing or no number), and 0 when off. A damaged ParGen.xml ends the run (OutputError).
bool Read_Client_Diagnostic(const QString &parGenPath, qint32 &position);

// The clients of HTTP_REST_Client.xml; an empty model when the file does not exist or has no HTTP_REST_Client or
// Clients_List element. A damaged file, a client without its URL or ClientKeyPass, or a timeout that is no whole
// number ends the run (OutputError naming the file, and the client and rule by their numbers from 1).
THTTP_Client Read_HTTP_Client_XML(const QString &path);

// Writes httpClientConverter.json into the open project's bin folder: an empty object without HTTP_REST_Client.xml,
// otherwise the diagnostic position (when on) and the clients. Throws OutputError as the readers and
// Save_Json_File do.
void Write_HTTP_Client_Json();
