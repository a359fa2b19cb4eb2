/*
 * Classifies list entries by whether their key cell and their other cells hold text, then filters
 * or renumbers lists accordingly. Saving goes by hasKey and editing by entryKey, so an entry with
 * content but no key is kept yet not saved. Columns count from 1, but cells and list indexes from
 * 0.
 */
#include "common/ListEntries.h"

#include "common/Text.h"

namespace {

bool holdsText(const QString &text)
{
    return !trimText(text).isEmpty();
}

} // namespace

bool entryHoldsAnything(const QStringList &cells, TickColumns ticks)
{
    for (qsizetype index = 0; index < cells.size(); ++index) {
        if (!ticks.contains(int(index) + 1) && holdsText(cells[index]))
            return true;
    }
    return false;
}

bool hasKey(const QStringList &cells, int keyColumn)
{
    // value() gives an empty text outside the list, so an entry too short to reach the key column
    // has no key.
    return holdsText(cells.value(keyColumn - 1));
}

EntryKey entryKey(const QStringList &cells, const ListShape &shape)
{
    if (hasKey(cells, shape.keyColumn))
        return EntryKey::Present;
    return entryHoldsAnything(cells, shape.ticks) ? EntryKey::Missing : EntryKey::Blank;
}

bool isChecked(EntryKey key, bool enabled)
{
    return key == EntryKey::Missing || (key == EntryKey::Present && enabled);
}

QList<QStringList> savedEntries(const QList<QStringList> &entries, int keyColumn)
{
    QList<QStringList> saved;
    for (const QStringList &entry : entries) {
        if (hasKey(entry, keyColumn))
            saved.append(entry);
    }
    return saved;
}

int entryOfSavedRow(const QList<QStringList> &entries, int savedRow, int keyColumn)
{
    for (qsizetype index = 0; index < entries.size(); ++index) {
        // The countdown runs only for entries with a key: with keys in entries 1, 3 and 4,
        // savedRow 2 gives 3.
        if (hasKey(entries[index], keyColumn) && --savedRow == 0)
            return int(index) + 1;
    }
    return 0;
}

QList<QStringList> keptEntries(const QList<QStringList> &entries, const ListShape &shape)
{
    QList<QStringList> kept;
    for (const QStringList &entry : entries) {
        if (entryKey(entry, shape) != EntryKey::Blank)
            kept.append(entry);
    }
    return kept;
}

qsizetype keptIndex(const QList<QStringList> &entries, qsizetype index, const ListShape &shape)
{
    if (index < 0 || index >= entries.size() || entryKey(entries[index], shape) == EntryKey::Blank)
        return -1;
    // Counts the kept entries before this one: after one kept and one blank entry, index 2 becomes
    // 1.
    return keptEntries(entries.first(index), shape).size();
}
