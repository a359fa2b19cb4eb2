#pragma once

#include <initializer_list>

#include <QList>
#include <QStringList>

// What every list window holds to about the entries of its lists, each entry the texts of its data columns from
// column 1 on. A list file ends at its first entry without a key, so no entry without one is ever saved: an entry
// without a key that holds nothing is left out wherever it stands (the entries below it are kept), and one that
// holds anything stops the window's OK with the list's fault for an empty key, so that nothing the user entered is
// lost without a word.

// The data columns of a list whose cells are ticks: check boxes that hold "Y", "N" or nothing.
class TickColumns {
public:
    constexpr TickColumns(std::initializer_list<int> columns = {})
    {
        for (const int column : columns)
            add(column);
    }
    constexpr void add(int column)
    {
        if (column >= 0 && column < 64)
            m_columns |= quint64(1) << column;
    }
    constexpr bool contains(int column) const { return column >= 0 && column < 64 && (m_columns >> column & 1) != 0; }

private:
    quint64 m_columns = 0;
};

// A list's key cell and its ticks.
struct ListShape {
    int keyColumn;
    TickColumns ticks;
};

// Whether an entry holds anything: a cell outside the ticks with more than blanks and control characters. Ticks
// alone never count, so a fresh or inserted entry (its Enable ticked or not) holds nothing.
bool entryHoldsAnything(const QStringList &cells, TickColumns ticks);

// Whether the entry's key cell holds more than blanks and control characters.
bool hasKey(const QStringList &cells, int keyColumn);

enum class EntryKey {
    Present, // the entry is checked while enabled, and saved
    Blank, // no key and nothing else: left out
    Missing, // no key, but the entry holds something: the list cannot be saved while it stands
};
EntryKey entryKey(const QStringList &cells, const ListShape &shape);

// Whether a check looks at the entry: a missing key always (its fault is the empty key, enabled or not), an entry
// with its key while it is enabled, a blank entry never.
bool isChecked(EntryKey key, bool enabled);

// The entries a list file holds: those with a key, in order.
QList<QStringList> savedEntries(const QList<QStringList> &entries, int keyColumn);
// The entry (counted from 1) that the list file's row savedRow (counted from 1) is saved from: the savedRow-th entry
// with a key; 0 when there are fewer.
int entryOfSavedRow(const QList<QStringList> &entries, int savedRow, int keyColumn);
// The entries a list keeps while it is edited: all but the blank ones, in order.
QList<QStringList> keptEntries(const QList<QStringList> &entries, const ListShape &shape);
// Where the entry at the index stands among the kept entries; -1 for a blank entry.
qsizetype keptIndex(const QList<QStringList> &entries, qsizetype index, const ListShape &shape);
