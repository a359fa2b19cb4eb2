/*
 * Tells whether a rule holds anything: blank texts do not count, but a single header or parameter
 * is enough.
 */
#include "services/HttpClientRules.h"

#include "common/Text.h"

bool ruleInUse(const TRule &rule)
{
    for (const QString *text : {&rule.FReadOpt, &rule.FMethod, &rule.FPath, &rule.FTimeOut, &rule.FTime,
                                &rule.FTemplateType, &rule.FTemplate, &rule.FMnemonic}) {
        if (!trimText(*text).isEmpty())
            return true;
    }
    return !rule.Headers_List.isEmpty() || !rule.Parameters_List.isEmpty();
}
