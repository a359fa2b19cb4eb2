/*
 * Times the same list work two ways: through ListGrid widgets with a caller's check and save, and
 * through bare QTableWidgets with a pugixml document. Both loops fill the read list, then the
 * write list, and save what they read back from the widgets, so the read-back is timed too. A
 * failed save ends the run with an error.
 */
#include "ListBenches.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include "BenchFiles.h"
#include "common/ListGrid.h"

namespace {

// The attributes array is indexed by column, so it must hold a name for each cell of the longest
// row.
void appendBare(pugi::xml_node root, const char *name, const char *const *attributes, const AccessRows &rows)
{
    pugi::xml_node section = root.append_child(name);
    for (const QStringList &row : rows) {
        pugi::xml_node element = section.append_child("row");
        for (int column = 0; column < row.size(); ++column)
            element.append_attribute(attributes[column]) = row[column].toUtf8().constData();
    }
}

} // namespace

void measureBareLists(
    benchmark::State &state, const AccessRows &read, const AccessRows &write, const BareListFile &file)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("lists.xml")));
    // The first row sets the column count; value(0) yields an empty row for an empty list, giving
    // a 0 by 0 table.
    QTableWidget readTable(int(read.size()), int(read.value(0).size()));
    QTableWidget writeTable(int(write.size()), int(write.value(0).size()));
    for (auto _ : state) {
        fillBareTable(readTable, read);
        fillBareTable(writeTable, write);
        pugi::xml_document document;
        pugi::xml_node root = document.append_child(file.root);
        // Appended to the document after the root, so the comment follows the root's closing tag.
        document.append_child(pugi::node_comment).set_value(file.comment);
        appendBare(root, file.readSection, file.readNames, readBareTable(readTable));
        appendBare(root, file.writeSection, file.writeNames, readBareTable(writeTable));
        if (!document.save_file(path.constData(), "  ", pugi::format_indent | pugi::format_no_declaration)) {
            // SkipWithError only marks the run as failed; the break leaves the loop.
            state.SkipWithError("the file was not saved");
            break;
        }
    }
}

void measureWindowLists(benchmark::State &state, ListGrid &readGrid, ListGrid &writeGrid, const AccessRows &read,
    const AccessRows &write, const AccessRows &freshRead, const AccessRows &freshWrite,
    const std::function<bool(const AccessRows &, const AccessRows &)> &checkAndSave)
{
    for (auto _ : state) {
        readGrid.setRowTexts(read);
        writeGrid.setRowTexts(write);
        if (!checkAndSave(readGrid.rowTexts(), writeGrid.rowTexts())) {
            state.SkipWithError("the lists did not pass or were not saved");
            break;
        }
        // Otherwise the next pass would refill cells that already hold the same texts.
        state.PauseTiming();
        readGrid.setRowTexts(freshRead);
        writeGrid.setRowTexts(freshWrite);
        state.ResumeTiming();
    }
}
