/*
 * Finds the first fault in the server's endpoint list, going through the rows in order. A row that
 * isChecked lets pass is skipped; in the others the endpoint is tested before the method. The
 * column numbers count from 1 and the texts of a row from 0, hence the "- 1" at each access.
 */
#include "services/HttpServerChecks.h"

#include <algorithm>

#include "common/Text.h"
#include "services/HttpServerFile.h"

bool Endpoint_Chars(QChar c)
{
    const char16_t code = c.unicode();
    return code == u'!' || (code >= u'$' && code <= u';') || code == u'=' || code == u'@'
        || (code >= u'A' && code <= u'Z') || code == u'_' || (code >= u'a' && code <= u'z') || code == u'~';
}

std::optional<HttpServerFault> checkHttpServerRows(const QList<QStringList> &rows)
{
    for (int index = 0; index < rows.size(); ++index) {
        const QStringList &row = rows.at(index);
        if (!isChecked(entryKey(row, HttpServerShape), trimText(row.value(HttpServerColumn::Enable - 1)) == u"Y"))
            continue;
        const int number = index + 1;
        const QString endpoint = trimText(row.value(HttpServerColumn::Endpoint - 1));
        if (endpoint.isEmpty())
            return HttpServerFault {number, 2525};
        // The backslash is told apart, although the character test would refuse it too.
        if (endpoint.startsWith(u'\\'))
            return HttpServerFault {number, 2526};
        // The endpoint is already trimmed, so blanks around it are no fault, but "/a b" and "/a?x"
        // give 2527.
        if (!std::all_of(endpoint.begin(), endpoint.end(), Endpoint_Chars))
            return HttpServerFault {number, 2527};
        if (trimText(row.value(HttpServerColumn::Method - 1)).isEmpty())
            return HttpServerFault {number, 2528};
    }
    return std::nullopt;
}
