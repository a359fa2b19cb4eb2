#pragma once

#include <QList>
#include <QString>

// The HTTP REST clients of a converter as the clients window edits them and HTTP_REST_Client.xml stores them.

constexpr int MaxClients = 100;
constexpr int MaxRules = 512;

// A request header or parameter of a rule.
struct THeaderParam {
    bool FEnable = false;
    QString FKey;
    QString FValue;
    QString FMnemonic;

    bool operator==(const THeaderParam &) const = default;
};

// One rule slot of a client: one request.
struct TRule {
    bool FEnable = true;
    QString FReadOpt;  // "Read" or "Write"
    QString FMethod;   // "GET" or "POST"
    QString FPath;
    QString FTimeOut;  // seconds, as typed
    bool FOnChange = false;
    bool FOnCommand = false;
    bool FOnTimer = false;
    QString FTime;  // milliseconds, as typed
    QString FTemplateType;  // "raw" or "json"
    QString FTemplate;
    QString FMnemonic;
    QList<THeaderParam> Headers_List;
    QList<THeaderParam> Parameters_List;

    // The summaries shown in the rules table: {[En=1, Key=Accept, Value=text/plain],[En=0, Key=Host, Value=x]}.
    QString GetHeaders() const;
    QString GetParameters() const;

    bool operator==(const TRule &) const = default;
};

// One client: a server address with its TLS files and always MaxRules rule slots.
struct TClient {
    bool FEnable = false;
    QString FURL;
    bool FEnableTLS = false;
    QString FServerCert;  // bare file names in the project's Certificates folder
    QString FClientCert;
    QString FClientKey;
    QString FClientKeyPass;
    QString FMnemonic;
    QList<TRule> Rules_List = QList<TRule>(MaxRules);

    bool operator==(const TClient &) const = default;
};

// A slot is in use when it holds any text or any header or parameter; its truth values alone do not count.
bool ruleInUse(const TRule &rule);
