/*
 * Carries the access lists between a project file's XML and the rows that the grids show. An
 * attribute table drives both directions: its index is the column's index in a row, so reordering
 * it moves cells. Reading fills entries that the caller has already made and reports surplus rows
 * and the first missing attribute instead of stopping.
 */
#include "common/AccessLists.h"

#include "common/ListEntries.h"

AccessRows freshAccessRows(int rowCount, int columnCount)
{
    // Makes columnCount empty cells; at least one is needed because the next line writes the
    // first.
    QStringList fresh(columnCount);
    fresh[0] = QStringLiteral("Y");
    return AccessRows(rowCount, fresh);
}

const ListAttribute *findListAttribute(std::span<const ListAttribute> attributes, std::string_view name)
{
    for (const ListAttribute &attribute : attributes) {
        // Columns without an attribute are passed over first, since a null name cannot be
        // compared. The result points into the caller's array, which lets a caller work out the
        // column from it.
        if (attribute.name && name == attribute.name)
            return &attribute;
    }
    return nullptr;
}

namespace {

QString keptCell(const pugi::xml_attribute &attribute)
{
    // The "=" tells an empty attribute from an absent one: "5" gives "=5", "" gives "=", and no
    // attribute gives an empty cell.
    return attribute ? QLatin1Char('=') + QString::fromUtf8(attribute.value()) : QString();
}

} // namespace

ListSectionRead readListSection(const pugi::xml_node &section, std::span<const ListAttribute> attributes,
    AccessRows &rows, ListRowNeedsAll needsAll)
{
    ListSectionRead result;
    int row = 0;
    for (const pugi::xml_node element : section.children("row")) {
        if (row == rows.size()) {
            ++result.dropped;
            continue;
        }
        result.rows = row + 1;
        // From here on row is the number counted from 1, as missingRow reports it. The entry must
        // already have a cell for each named attribute.
        QStringList &cells = rows[row++];
        const bool needed = !needsAll || needsAll(element);
        for (size_t column = 0; column < attributes.size(); ++column) {
            const ListAttribute &wanted = attributes[column];
            if (!wanted.name)
                continue;
            const pugi::xml_attribute attribute = element.attribute(wanted.name);
            if (wanted.kept) {
                cells[qsizetype(column)] = keptCell(attribute);
                continue;
            }
            // Testing missingRow for 0 keeps the first fault; reading goes on, and the cell
            // becomes empty.
            if (!attribute && !wanted.missing && needed && result.missingRow == 0) {
                result.missingRow = row;
                result.missingAttribute = wanted.name;
            }
            const char *text = attribute ? attribute.value() : wanted.missing;
            cells[qsizetype(column)] = QString::fromUtf8(text ? text : "");
        }
    }
    return result;
}

void writeListSection(pugi::xml_node root, const char *name, std::span<const ListAttribute> attributes,
    const AccessRows &rows, int keyColumn)
{
    pugi::xml_node section = root.append_child(name);
    for (const QStringList &row : savedEntries(rows, keyColumn)) {
        pugi::xml_node element = section.append_child("row");
        for (size_t column = 0; column < attributes.size(); ++column) {
            const ListAttribute &attribute = attributes[column];
            const QString cell = row.value(qsizetype(column));
            // An ordinary empty cell is still written, as an empty attribute; a kept one is left
            // out, so the row comes back as it was read.
            if (!attribute.name || (attribute.kept && cell.isEmpty()))
                continue;
            element.append_attribute(attribute.name) = (attribute.kept ? cell.mid(1) : cell).toUtf8().constData();
        }
    }
}
