/*
 * Builds the keyword list for a product type, fetching the descriptions from the text table at the
 * time of the call, and tests whether the dollar signs of a text pair up. Types without a case,
 * other than 200 to 299, get an empty list.
 */
#include "services/TopicKeywords.h"

#include <initializer_list>
#include <utility>

#include "common/ProgramState.h"

namespace {

using KeywordTexts = std::initializer_list<std::pair<const char *, int>>;

QList<TopicKeyword> fromTable(KeywordTexts keywords)
{
    const LangStrings &texts = state().Lang_Strings;
    QList<TopicKeyword> list;
    for (const auto &[keyword, textId] : keywords)
        list.append({QString::fromLatin1(keyword), texts.text(textId)});
    return list;
}

} // namespace

QList<TopicKeyword> templateKeywords(int productType, int pubSub)
{
    // Any value but 1 counts as publish; types 0, 7 and 200 to 299 give the same list for both.
    const bool subscribe = pubSub == 1;
    switch (productType) {
    case 0:
        return fromTable({{"$TIME$", 1740}, {"$DESC$", 1726}});
    case 4:
    case 27:
        if (subscribe)
            return fromTable({{"$VALUE$", 1712}});
        return fromTable({{"$VALUE$", 1712}, {"$DESC$", 1714}, {"$TIME$", 1715}});
    case 5:
        if (subscribe)
            return fromTable({{"$VALUE$", 1719}});
        return fromTable({{"$VALUE$", 1719}, {"$DESC$", 1721}, {"$TIME$", 1722}});
    case 7:
        return fromTable({{"$TIME$", 1747}, {"$VALUE$", 1748}, {"$DESC$", 1749}});
    default:
        break;
    }
    // The PROFINET family's description is not in the text table.
    if (productType >= 200 && productType <= 299)
        return {{QStringLiteral("$VALUE$"), QStringLiteral("PROFINET Value")}};
    return {};
}

bool Error_In_Topic_Template(const QString &text)
{
    // "$VALUE$ $DESC" holds three signs and is an error; "$$" and a text without any pass.
    return text.count(u'$') % 2 != 0;
}
