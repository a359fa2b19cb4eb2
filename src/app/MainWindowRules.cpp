/*
 * Completes a chosen file name by its last four characters, and turns the stored product code into
 * 0 or 1.
 */
#include "app/MainWindowRules.h"

#include "common/CommonChecks.h"
#include "params/ProductCodes.h"

QString edeFileName(const QString &chosen)
{
    return chosen.right(4).toUpper() == u".CSV" ? chosen : chosen + QStringLiteral(".csv");
}

int GetBacknetType(XmlRead *read)
{
    const std::optional<QString> code = readParGenValue("Select_Product_Code", read);
    // An absent code gives 0 before isBacnetIpCode is asked.
    return code && !isBacnetIpCode(*code) ? 1 : 0;
}
