/*
 * Converts between lists of cell texts and the "row" children of an XML element. An attribute's
 * position in the span is the column of its cell, in both directions.
 */
#include "common/AttributeRows.h"

#include "common/Text.h"

// The list never grows, and entries past the last element keep their old cells: three elements for
// two entries fill both and return 1.
int readAttributeRows(const pugi::xml_node &section, std::span<const RowAttribute> attributes, QList<QStringList> &rows)
{
    int row = 0;
    int dropped = 0;
    for (const pugi::xml_node element : section.children("row")) {
        if (row == rows.size()) {
            ++dropped;
            continue;
        }
        QStringList &cells = rows[row++];
        cells.resize(qsizetype(attributes.size()));
        for (size_t column = 0; column < attributes.size(); ++column) {
            const pugi::xml_attribute attribute = element.attribute(attributes[column].name);
            cells[qsizetype(column)] = QString::fromUtf8(attribute ? attribute.value() : attributes[column].missing);
        }
    }
    return dropped;
}

// The count must not exceed rows.size(), but an entry may be short: value() gives an empty text
// for a missing cell.
void writeAttributeRows(
    pugi::xml_node section, std::span<const RowAttribute> attributes, const QList<QStringList> &rows, int count)
{
    for (int row = 0; row < count; ++row) {
        pugi::xml_node element = section.append_child("row");
        for (size_t column = 0; column < attributes.size(); ++column)
            element.append_attribute(attributes[column].name) = rows[row].value(qsizetype(column)).toUtf8().constData();
    }
}

int rowsBeforeEmptyKey(const QList<QStringList> &rows, int keyIndex)
{
    int count = 0;
    // An entry too short to have the key cell ends the count too.
    while (count < rows.size() && !trimText(rows[count].value(keyIndex)).isEmpty())
        ++count;
    return count;
}
