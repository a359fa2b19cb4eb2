#include "common/TypedEntry.h"

#include <algorithm>

#include <QLineEdit>
#include <QValidator>

namespace {

// Digits only, no more of them than the highest value has, and no value above it. An empty text may be typed on.
bool holdsNumberUpTo(QStringView text, int highest)
{
    if (text.size() > QString::number(highest).size())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return text.isEmpty() || text.toInt() <= highest;
}

bool holds(TypedEntry entry, QStringView text)
{
    switch (entry) {
    case TypedEntry::AnyText:
        return true;
    case TypedEntry::Octet:
        return holdsNumberUpTo(text, 255);
    case TypedEntry::Port:
        return holdsNumberUpTo(text, 65535);
    case TypedEntry::Address: {
        const QList<QStringView> octets = text.split(u'.');
        return octets.size() <= 4
            && std::all_of(octets.begin(), octets.end(), [](QStringView octet) { return holdsNumberUpTo(octet, 255); });
    }
    }
    return true;
}

class TypedEntryValidator : public QValidator {
public:
    TypedEntryValidator(TypedEntry entry, QObject *parent) : QValidator(parent), m_entry(entry) { }

    State validate(QString &input, int &) const override
    {
        // Whether the text is complete (an octet not empty, an address of four octets) is for the checks on OK, so
        // that Enter and leaving the field behave as in any other field.
        return holds(m_entry, input) ? Acceptable : Invalid;
    }

private:
    TypedEntry m_entry;
};

} // namespace

void limitTyping(QLineEdit *edit, TypedEntry entry)
{
    if (entry != TypedEntry::AnyText)
        edit->setValidator(new TypedEntryValidator(entry, edit));
}
