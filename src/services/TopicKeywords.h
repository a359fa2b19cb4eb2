#pragma once

#include <QList>
#include <QString>

// The keywords that the converter replaces in a topic or template ("$VALUE$" and the like), by product type.

struct TopicKeyword {
    QString keyword;
    QString description;

    bool operator==(const TopicKeyword &) const = default;
};

// The keywords of a template of the product type, publish (pubSub 0) or subscribe (1), in the order listed, with
// their descriptions from the text table as it is now. Empty for the types whose converter replaces none.
QList<TopicKeyword> templateKeywords(int productType, int pubSub);

// True when the text holds an odd count of "$", so that some keyword is not closed. Names between the "$" are not
// checked.
bool Error_In_Topic_Template(const QString &text);
