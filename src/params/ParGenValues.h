#pragma once

#include <QHash>
#include <QString>

// The general parameters of a project as the general-parameters window holds them: one value per key of
// ParGen.xml, each in the form the file stores it:
//   text        the text as entered (an octet edit holds one decimal octet);
//   flag        "1" ticked, "0" not;
//   item text   the text of the selected list item, empty when nothing is selected;
//   item index  the number of the selected list item in decimal, "-1" when nothing is selected.
// The window binds its controls to these values; the file code, the checks and the tests work on them without a
// window. A key never set reads as the empty text.
class ParGenValues
{
public:
    QString value(const QString &key) const { return m_values.value(key); }
    void setValue(const QString &key, const QString &value) { m_values.insert(key, value); }
    bool contains(const QString &key) const { return m_values.contains(key); }

    // A flag is ticked only when it holds exactly "1".
    bool flag(const QString &key) const { return value(key) == u"1"; }
    void setFlag(const QString &key, bool on) { setValue(key, on ? QStringLiteral("1") : QStringLiteral("0")); }
    // The selected item of an item-index key; -1 when nothing is selected.
    int index(const QString &key) const;
    void setIndex(const QString &key, int index) { setValue(key, QString::number(index)); }

    bool operator==(const ParGenValues &other) const { return m_values == other.m_values; }

private:
    QHash<QString, QString> m_values;
};
