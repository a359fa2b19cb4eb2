/*
 * Builds the one-line texts that show a rule's headers and parameters; both getters share summary,
 * which takes the entries in list order, disabled ones included.
 */
#include "services/HttpClientModel.h"

namespace {

// {[En=1, Key=Accept, Value=text/plain],[En=0, Key=Host, Value=x]}; empty for no entry.
QString summary(const QList<THeaderParam> &entries)
{
    if (entries.isEmpty())
        return {};
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const THeaderParam &entry = entries.at(i);
        // The comma goes before every entry but the first, so none trails at the end.
        if (i > 0)
            text += u',';
        text += entry.FEnable ? QStringLiteral("[En=1, Key=") : QStringLiteral("[En=0, Key=");
        // Key and value go in unescaped and the mnemonic is left out, so the text is for display
        // and cannot be reliably parsed back.
        text += entry.FKey + QStringLiteral(", Value=") + entry.FValue + u']';
    }
    text += u'}';
    return text;
}

} // namespace

QString TRule::GetHeaders() const
{
    return summary(Headers_List);
}

QString TRule::GetParameters() const
{
    return summary(Parameters_List);
}
