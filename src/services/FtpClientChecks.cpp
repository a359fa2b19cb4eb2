#include "services/FtpClientChecks.h"

#include <QStringList>

#include "common/CommonChecks.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "services/TlsFiles.h"

using Ftp::TRule;
using Ftp::TServer;

namespace {

constexpr int MaxPort = 65535;
constexpr int MinTime = 1;
constexpr int MaxTime = 10000000; // milliseconds

constexpr int ServerNamed = 4178;
constexpr int PathMissing = 4172;
constexpr int TimeOutOfRange = 4174;

// The text id of the rule's first fault, 0 for none.
int ruleFault(const TRule &rule)
{
    if (trimText(rule.FFilename).isEmpty())
        return 4173;
    if (rule.FOnTimer) {
        const int time = toInt32(rule.FTime).value_or(-1);
        if (time < MinTime || time > MaxTime)
            return TimeOutOfRange;
    }
    if (trimText(rule.FTemplateType).isEmpty())
        return 4175;
    if (trimText(rule.FTemplate).isEmpty())
        return 4176;
    return 0;
}

// A rule without a path is left out of the converter's file: while enabled, one that holds anything else would do
// nothing without a word, so it is refused; an empty one is passed over and the rules after it are checked.
int enabledRuleFault(const TRule &rule)
{
    if (!rule.FEnable)
        return 0;
    if (trimText(rule.FPath).isEmpty())
        return ruleInUse(rule) ? PathMissing : 0;
    return ruleFault(rule);
}

QString text(int textId, const QStringList &values)
{
    return fillPlaceholders(state().Lang_Strings.text(textId), values);
}

} // namespace

std::optional<int> serverFault(const TServer &server)
{
    if (!server.FEnable)
        return std::nullopt;
    if (!Is_Valid_URL(server.FHostmane))
        return 4035;
    // A port that is no number counts as -1.
    const int port = toInt32(server.FPort).value_or(-1);
    if (port < 0 || port > MaxPort)
        return 4036;
    if (server.FFTPType == u"SFTP" && trimText(server.FUsername).isEmpty())
        return 4037;
    if (server.FEnableTLS) {
        const TlsFault fault
            = tlsFileFault(server.FServerCert, server.FClientCert, server.FClientKey, server.FClientKeyPass);
        // The four faults' texts follow one another in the order of the faults.
        if (fault != TlsFault::None)
            return 4037 + int(fault);
    }
    return std::nullopt;
}

std::optional<FtpClientFault> checkFtpServers(const QList<TServer> &servers)
{
    for (qsizetype index = 0; index < servers.size(); ++index) {
        const TServer &server = servers.at(index);
        if (!server.FEnable)
            continue;
        const QString number = QString::number(index + 1);
        if (const std::optional<int> fault = serverFault(server))
            return FtpClientFault {
                int(index) + 1, 0, *fault, text(ServerNamed, {number, state().Lang_Strings.text(*fault)})};
        for (qsizetype slot = 0; slot < server.Rules_List.size(); ++slot) {
            const TRule &rule = server.Rules_List.at(slot);
            if (const int textId = enabledRuleFault(rule)) {
                QStringList values {number, QString::number(slot + 1)};
                if (textId == TimeOutOfRange)
                    values << QString::number(MinTime) << QString::number(MaxTime);
                return FtpClientFault {int(index) + 1, int(slot) + 1, textId, text(textId, values)};
            }
        }
    }
    return std::nullopt;
}
