/*
 * Tells a slot someone has filled in from an untouched one by looking at its trimmed texts.
 */
#include "services/FtpClientModel.h"

#include "common/Text.h"

namespace Ftp {

bool ruleInUse(const TRule &rule)
{
    for (const QString *text : {&rule.FPath, &rule.FFilename, &rule.FTime, &rule.FTemplate, &rule.FMnemonic}) {
        if (!trimText(*text).isEmpty())
            return true;
    }
    // The comparison is case-sensitive, so "RAW" counts as a change from the default.
    const QString type = trimText(rule.FTemplateType);
    return !type.isEmpty() && type != TRule().FTemplateType;
}

} // namespace Ftp
