#include "common/AccessLists.h"

#include "common/Text.h"

AccessRows freshAccessRows(int rowCount, int columnCount)
{
    QStringList fresh(columnCount);
    fresh[0] = QStringLiteral("Y");
    return AccessRows(rowCount, fresh);
}

int usedRowCount(const AccessRows &rows, int keyColumn)
{
    int count = 0;
    while (count < rows.size() && !trimText(rows[count].value(keyColumn - 1)).isEmpty())
        ++count;
    return count;
}

ListSectionRead readListSection(
    const pugi::xml_node &section, std::span<const ListAttribute> attributes, AccessRows &rows)
{
    ListSectionRead result;
    int row = 0;
    for (const pugi::xml_node element : section.children("row")) {
        if (row == rows.size()) {
            ++result.dropped;
            continue;
        }
        QStringList &cells = rows[row++];
        for (size_t column = 0; column < attributes.size(); ++column) {
            const ListAttribute &wanted = attributes[column];
            const pugi::xml_attribute attribute = element.attribute(wanted.name);
            if (!attribute && !wanted.missing && result.missingRow == 0) {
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
    const int count = usedRowCount(rows, keyColumn);
    for (int row = 0; row < count; ++row) {
        pugi::xml_node element = section.append_child("row");
        for (size_t column = 0; column < attributes.size(); ++column)
            element.append_attribute(attributes[column].name) = rows[row].value(qsizetype(column)).toUtf8().constData();
    }
}
