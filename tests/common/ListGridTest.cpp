/*
 * Drives a ListGrid through its calls, through simulated keys and mouse clicks and through Qt's
 * model, and then compares its texts, selection, focus and column widths. Each test starts from
 * the fixture's own four-by-four grid, and tests about focus or other shapes build further grids.
 * The Grid_ row commands and the selected-row commands share the copied row in ProgramState, whose
 * options also steer Enter and the double click on a title. Their messages go to ScriptedPlatform,
 * which is given its answers before a command runs and keeps what was shown. ListGrid's calls
 * count rows and columns from 1, Qt's model and widths from 0, so most checks convert between the
 * two.
 */
#include "common/ListGrid.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "common/GridRowCommands.h"
#include "common/ProgramState.h"
#include "support/AccessibleTexts.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

namespace {

// The entries of the tests' grid, one letter each: A to D are full entries, '-' an empty one, 'y' and 'n' an entry
// with only its check box set, 'h' one with text only in the hidden column, 'w' one with only blanks and a tab.
QStringList entry(char letter)
{
    // The short lists returned here are not padded: 'y' gives one text and '-' none. Tests that
    // fill the grid with them directly therefore also cover entries with fewer texts than columns.
    switch (letter) {
    case '-': return {};
    case 'y': return {QStringLiteral("Y")};
    case 'n': return {QStringLiteral("N")};
    case 'h': return {QString(), QString(), QStringLiteral("x")};
    case 'w': return {QString(), QStringLiteral(" \t ")};
    default: {
        const QString name = QString(QChar::fromLatin1(letter));
        return {QStringLiteral("Y"), QStringLiteral("Name ") + name, QStringLiteral("Note ") + name,
                QStringLiteral("Write")};
    }
    }
}

// Builds one entry for each letter, so "Ay" gives two lists. To equal what rowTexts() returns for
// the four-row grid, the string needs four letters, with '-' for the empty rows.
QList<QStringList> entries(const char *letters)
{
    QList<QStringList> rows;
    for (const char *letter = letters; *letter; ++letter) {
        QStringList texts = entry(*letter);
        // rowTexts() gives four texts for each entry, empty ones included, so short entries are
        // filled up here. 'n' becomes "N" and three empty texts.
        while (texts.size() < 4)
            texts.append(QString());
        rows.append(texts);
    }
    return rows;
}

// A list window's grid of four entries: Enable (check box), Name, Note (hidden), Access (drop-down).
class ListGridTest : public testing::Test
{
protected:
    // dir.path() is read while st is being built, which works because dir is declared, and so
    // constructed, before st.
    ListGridTest() : st(205, dir.path())
    {
        st.Lang_Strings.Load_Default_Strings(QStringLiteral("admin"));
        designTestGrid(grid);
        grid.resize(600, 300);
        // The grid must be shown with a real size, because the tests take cell rectangles and
        // header positions from it and send clicks there.
        grid.show();
    }

    // Static and given its grid, so that tests which build their own windows can give the grids in
    // them the same four columns.
    static void designTestGrid(ListGrid &grid)
    {
        grid.setGridSize(4, 4);
        grid.setCheckBoxColumn(1);
        grid.hideDataColumn(3);
        grid.setDropDownColumn(4, {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("ReadWrite")});
    }

    // Gives the text ids in the order the messages were shown. The list covers the whole test so
    // far, so a loop over cases has to cut off what earlier cases showed.
    QList<int> shownTexts() const
    {
        QList<int> ids;
        for (const MessageRequest &message : desktop.messages())
            ids.append(message.textId);
        return ids;
    }

    // The order of these members matters: they are built from top to bottom and destroyed from
    // bottom to top, so the grid goes first, and the program state goes before its directory and
    // the scripted desktop.
    ScriptedPlatform desktop;
    TempProgramDir dir;
    ProgramState st;
    ListGrid grid;
};

// A cell counted as Qt counts (entry 1 is row 0).
QModelIndex qtCell(const ListGrid &grid, int row, int column)
{
    // The same cell has two addresses: qtCell(grid, 0, 1) is the cell that cellText(1, 2) reads.
    return grid.model()->index(row, column);
}

Qt::CheckState checkState(const QModelIndex &cell)
{
    // A cell that gives no check state reads as Unchecked here, because an invalid QVariant
    // converts to 0.
    return Qt::CheckState(cell.data(Qt::CheckStateRole).toInt());
}

// Takes the column counted from 1 and gives a point in the coordinates of the header's viewport,
// where the click must be sent. If column 2 starts at 100 and is 80 wide, x is 100 + 40 = 140.
QPoint titleCentre(const ListGrid &grid, int column)
{
    const QHeaderView &header = *grid.horizontalHeader();
    return {header.sectionViewportPosition(column - 1) + header.sectionSize(column - 1) / 2, header.height() / 2};
}

// Where the style puts a cell's check box: at the cell's left.
QRect checkBoxAtLeft(const ListGrid &grid, const QRect &cellRect)
{
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.rect = cellRect;
    // The style lays out a check box only for an item that says it has one; without this flag the
    // rectangle would be of no use for a click.
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    return grid.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &grid);
}

// Enter in a cell editor as the grid's own editor takes it: it commits and closes the editor once the key is handled.
void pressEnterInEditor(QWidget *editor)
{
    // Qt's delegate queues the commit and the closing so that the editor can handle the key first,
    // hence processEvents(). That call does not deliver deferred deletes outside an event loop, so
    // they are sent by hand; afterwards findChild() cannot return the old editor and a QPointer to
    // it is null.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(ListGridTest, RowsGoInAndComeBackAsTexts)
{
    // The fill has every misfit at once: a short entry, an empty one, one with a fifth text and a
    // fifth entry. Missing texts come back empty, and whatever lies beyond the 4 by 4 cells is
    // dropped.
    grid.setRowTexts({{QStringLiteral("Y"), QStringLiteral("Ann"), QStringLiteral("kept"), QStringLiteral("Read")},
                      {QStringLiteral("N"), QStringLiteral("Bob")},
                      {},
                      {QString(), QStringLiteral("Eve"), QString(), QStringLiteral("Other"), QStringLiteral("extra")},
                      {QStringLiteral("beyond the last row")}});
    const QList<QStringList> expected = {
        {QStringLiteral("Y"), QStringLiteral("Ann"), QStringLiteral("kept"), QStringLiteral("Read")},
        {QStringLiteral("N"), QStringLiteral("Bob"), QString(), QString()},
        {QString(), QString(), QString(), QString()},
        {QString(), QStringLiteral("Eve"), QString(), QStringLiteral("Other")},
    };
    EXPECT_EQ(grid.rowTexts(), expected);
    EXPECT_EQ(grid.cellText(1, 3), QStringLiteral("kept")) << "a hidden column keeps its cells";

    // Entry 1, column 1 is Qt's first cell; the check boxes show their texts.
    EXPECT_EQ(qtCell(grid, 0, 1).data().toString(), QStringLiteral("Ann"));
    EXPECT_EQ(checkState(qtCell(grid, 0, 0)), Qt::Checked);
    EXPECT_EQ(checkState(qtCell(grid, 1, 0)), Qt::Unchecked);
    // Entry 3 has no text at all in its check box cell. It is drawn like "N", yet its text stays
    // empty, as the comparison above shows.
    EXPECT_EQ(checkState(qtCell(grid, 2, 0)), Qt::Unchecked);

    // A second fill replaces every entry.
    grid.setRowTexts({{QStringLiteral("N"), QStringLiteral("Zoe")}});
    EXPECT_EQ(grid.rowTexts(), QList<QStringList>({{QStringLiteral("N"), QStringLiteral("Zoe"), QString(), QString()},
                                                    {QString(), QString(), QString(), QString()},
                                                    {QString(), QString(), QString(), QString()},
                                                    {QString(), QString(), QString(), QString()}}));
}

// An entry stores the texts of its cells up to its last text; an empty entry stores none.
TEST_F(ListGridTest, EntriesStoreTheirCellsUpToTheirLastText)
{
    EXPECT_EQ(grid.storedCellCount(), 0) << "a fresh grid";
    grid.setRowTexts({entry('A'), {QString(), QString(), QString(), QString()}, entry('y'),
                      {QStringLiteral("N"), QString(), QString(), QString(), QStringLiteral("beyond")}});
    // Entry 'A' stores 4 cells, the entry of four empty texts 0 and 'y' 1. The last entry stores
    // 1, because "beyond" lies outside the data columns and so does not count as its last text.
    EXPECT_EQ(grid.storedCellCount(), 4 + 0 + 1 + 1);

    grid.setCellText(2, 2, QStringLiteral("x"));
    EXPECT_EQ(grid.storedCellCount(), 6 + 2) << "the empty cell before the text is stored too";
    grid.setCellText(2, 2, QString());
    EXPECT_EQ(grid.storedCellCount(), 6) << "an entry emptied again stores nothing";
    // Entry 1 now ends with its note, so it stores 3 cells, and the grid 3 + 0 + 1 + 1 = 5.
    grid.setCellText(1, 4, QString());
    EXPECT_EQ(grid.storedCellCount(), 5) << "nor the empty cells after its last text";

    // Entries 3 and 4 go with one cell each, which leaves the 3 cells of entry 1. Cutting the grid
    // to two columns then takes the note as well and leaves 2.
    grid.setGridSize(2, 4);
    EXPECT_EQ(grid.storedCellCount(), 3) << "the entries beyond the last row are gone";
    grid.setGridSize(2, 2);
    EXPECT_EQ(grid.storedCellCount(), 2) << "and so are the cells beyond the last data column";
    // Growing again must not bring the old texts back: the note of entry 1 was lost with its
    // column, so both its last cells are empty.
    grid.setGridSize(3, 4);
    const QList<QStringList> grown = {{QStringLiteral("Y"), QStringLiteral("Name A"), QString(), QString()},
                                      {QString(), QString(), QString(), QString()},
                                      {QString(), QString(), QString(), QString()}};
    EXPECT_EQ(grid.rowTexts(), grown) << "the cells a larger size gives back are empty";
}

TEST_F(ListGridTest, TitlesAndHintsSitOverTheirColumns)
{
    // Column 0 stands for the corner above the row numbers. QTableView has a button there, which
    // is why the test looks for that title on a QAbstractButton.
    grid.setColumnTitle(0, QStringLiteral("N"));
    grid.setColumnTitle(2, QStringLiteral("Name"));
    grid.setColumnHint(2, QStringLiteral("The user's name"));
    grid.setColumnHint(4, QStringLiteral("What the user may do"));
    EXPECT_EQ(grid.findChild<QAbstractButton *>()->text(), QStringLiteral("N")) << "above the row numbers";
    // The model counts its header sections from 0, so the title and hint of column 2 are read from
    // section 1 and the hint of column 4 from section 3.
    const QAbstractItemModel &model = *grid.model();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("The user's name"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("What the user may do"));
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1")) << "entries are numbered from 1";
}

TEST_F(ListGridTest, CheckBoxCellsToggleBetweenYAndN)
{
    // The spy is set before the fill, so that a signal sent by setRowTexts() would be counted too.
    QSignalSpy changed(&grid, &ListGrid::cellChanged);
    grid.setRowTexts(entries("y---"));
    EXPECT_EQ(changed.count(), 0) << "a fill is no edit of the user";

    grid.selectCell(2, 1);
    // The cell starts empty, which counts as not ticked, so the first Space gives "Y". Clearing
    // the box then writes "N" and does not bring the empty text back.
    for (const char *expected : {"Y", "N", "Y"}) {
        QTest::keyClick(&grid, Qt::Key_Space);
        EXPECT_EQ(grid.cellText(2, 1), QString::fromLatin1(expected));
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(grid.cellText(3, 1), QString()) << "a check box that was never set stays empty";

    // A click on the box ticks it.
    grid.setCellText(3, 1, QStringLiteral("N"));
    // Entry 3 is Qt's row 2. The click must hit the box itself, so its place is worked out by the
    // style within the cell's rectangle.
    const QRect box = checkBoxAtLeft(grid, grid.visualRect(qtCell(grid, 2, 0)));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(grid.cellText(3, 1), QStringLiteral("Y"));
}

TEST_F(ListGridTest, DropDownCellsAreEditedWithTheirList)
{
    grid.setRowTexts({{QString(), QString(), QString(), QStringLiteral("Write")},
                      {QString(), QString(), QString(), QStringLiteral("Other")}});

    grid.edit(qtCell(grid, 0, 3));
    auto *list = grid.findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), QStringLiteral("Write"));
    // Choosing an item in the open list does not by itself end the editing; the Enter that follows
    // commits it. Index 2 is the third item, "ReadWrite".
    list->setCurrentIndex(2);
    pressEnterInEditor(list);
    EXPECT_EQ(grid.cellText(1, 4), QStringLiteral("ReadWrite"));

    // A text that is none of the items stays while the user chooses nothing.
    grid.edit(qtCell(grid, 1, 3));
    // The first list was deleted by pressEnterInEditor(), so the search can find only the one
    // opened for entry 2.
    list = grid.findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    // An index of -1 means that no item is chosen. Committing in that state must leave the cell
    // alone, or opening and closing the list would wipe a text the list does not know.
    EXPECT_EQ(list->currentIndex(), -1);
    pressEnterInEditor(list);
    EXPECT_EQ(grid.cellText(2, 4), QStringLiteral("Other"));
}

TEST_F(ListGridTest, FreeTextDropDownsTakeTypedTexts)
{
    // The last argument lets the user type a text that is not in the list. Column 2 was a plain
    // text column before, so this also covers a change of kind on an existing column.
    grid.setDropDownColumn(2, {QStringLiteral("Alpha"), QStringLiteral("Beta")}, true);
    grid.setRowTexts({{QString(), QStringLiteral("Own name")}});
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Own name")) << "the cells keep their texts";

    grid.edit(qtCell(grid, 0, 1));
    auto *list = grid.findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEditable());
    EXPECT_EQ(list->currentText(), QStringLiteral("Own name"));
    list->setEditText(QStringLiteral("Typed"));
    pressEnterInEditor(list);
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Typed"));

    // Changing the column back affects how its cells are edited from now on, not what they hold,
    // so "Typed" must survive.
    grid.setTextColumn(2);
    EXPECT_EQ(grid.columnKind(2), ListGrid::ColumnKind::Text);
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Typed"));
}

TEST_F(ListGridTest, CellsCanDifferFromTheirColumn)
{
    // The Name column becomes, in entries 1 and 2, a drop-down of the entry's own items; entry 3 cannot be changed.
    grid.setCellDesign([](int row, int column, ListGridColumn &design) {
        // The design arrives filled with the column's own settings and the function changes what
        // should differ, so returning at once leaves a cell as its column is. Rows and columns are
        // counted from 1 here.
        if (column != 2)
            return;
        design.readOnly = row == 3;
        design.background = QColor(1, 2, 3);
        // Entry 4 gets the background but keeps the column's kind, so it still opens a line editor
        // at the end of the test.
        if (row <= 2) {
            design.kind = ListGridColumn::Kind::DropDown;
            design.items = {QString(), QStringLiteral("Row %1").arg(row)};
            // With choiceAtOnce, entry 1 stores a choice as soon as the user makes it, while entry
            // 2 waits until its cell is left. Both paths are taken below.
            design.choiceAtOnce = row == 1;
        }
    });
    QSignalSpy changed(&grid, &ListGrid::cellChanged);
    grid.edit(qtCell(grid, 0, 1));
    QPointer<QComboBox> list = grid.findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemText(1), QStringLiteral("Row 1"));
    list->setCurrentIndex(1);
    // QComboBox sends activated() when the user picks an item, not when setCurrentIndex() is
    // called, so the test sends it itself.
    Q_EMIT list->activated(1);
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Row 1")) << "a choice taken at once needs no leaving of the cell";
    EXPECT_EQ(changed.count(), 1);
    // The closed list is deleted later by Qt. Sending the deferred deletes now makes the QPointer
    // null and keeps the next findChild() from returning this list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull()) << "and closes the list";

    grid.edit(qtCell(grid, 1, 1));
    list = grid.findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemText(1), QStringLiteral("Row 2"));
    list->setCurrentIndex(1);
    Q_EMIT list->activated(1);
    EXPECT_EQ(grid.cellText(2, 2), QString()) << "another list is taken when the cell is left";
    pressEnterInEditor(list);
    EXPECT_EQ(grid.cellText(2, 2), QStringLiteral("Row 2"));

    // Qt's row 2 is entry 3, the read-only one, and row 3 is entry 4, which has a background but
    // may be edited.
    EXPECT_FALSE(qtCell(grid, 2, 1).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(qtCell(grid, 3, 1).flags() & Qt::ItemIsEditable);
    EXPECT_EQ(qtCell(grid, 3, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(1, 2, 3));
    // The design function returned at once for column 1, so that cell offers no background of its
    // own.
    EXPECT_FALSE(qtCell(grid, 3, 0).data(Qt::BackgroundRole).isValid());
    grid.edit(qtCell(grid, 3, 1));
    EXPECT_NE(grid.findChild<QLineEdit *>(), nullptr) << "the other entries keep the column's text editor";
}

TEST_F(ListGridTest, ACentredCheckBoxIsTickedWhereItIsDrawn)
{
    grid.setCellDesign([](int, int column, ListGridColumn &design) { design.centred = column == 1; });
    // At 200 pixels the left end of the cell and its centre lie well apart, so a click on one
    // cannot hit a box drawn at the other. The cell's rectangle is taken after this, since the
    // width changes it.
    grid.setColumnWidth(0, 200);
    grid.setRowTexts(entries("nn"));
    const QRect cellRect = grid.visualRect(qtCell(grid, 0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, checkBoxAtLeft(grid, cellRect).center());
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("N")) << "nothing is drawn at the cell's left";
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("Y"));
}

TEST_F(ListGridTest, ReadOnlyMaskedAndHintedCells)
{
    grid.setRowTexts({{QStringLiteral("N"), QStringLiteral("secret")}});
    grid.setReadOnlyColumn(1);
    grid.setReadOnlyColumn(2);
    // A read-only column loses the flag that belongs to its kind: a check box can no longer be
    // ticked, a text no longer be edited. The program can still read both cells as before.
    EXPECT_FALSE(qtCell(grid, 0, 0).flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(qtCell(grid, 0, 1).flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("secret"));
    grid.selectCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("N")) << "a read-only check box cannot be ticked";

    // Column 4 keeps its drop-down list when it is masked, so edit() still opens a QComboBox. "pw"
    // is none of its items, hence the index -1.
    grid.setMaskedColumn(4);
    grid.setCellText(1, 4, QStringLiteral("pw"));
    grid.edit(qtCell(grid, 0, 3));
    EXPECT_EQ(grid.findChild<QComboBox *>()->currentIndex(), -1);

    QList<std::pair<int, int>> asked;
    grid.setCellHint([&asked](int row, int column) {
        asked.append({row, column});
        return QStringLiteral("hint");
    });
    // The help event carries a place in the viewport, and the grid has to find the cell there.
    // Qt's cell (1, 1) reaches the hint function as row 2, column 2, and the function is asked
    // just once.
    QHelpEvent help(QEvent::ToolTip, grid.visualRect(qtCell(grid, 1, 1)).center(), QPoint());
    QCoreApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{2, 2}})) << "cells are counted as the lists count";
}

TEST_F(ListGridTest, AMaskedCellTellsOnlyItsBulletsAndIsEditedUnseen)
{
    // Nine characters with the blank, so nine bullets are expected; the new text "n3w <pw>" has
    // eight.
    const QString password = QStringLiteral("s3cret pw");
    grid.setRowTexts({{QStringLiteral("N"), QStringLiteral("Ann")}, {QStringLiteral("N"), password}});
    EXPECT_EQ(accessibleCellTexts(grid, 1, 2).name, QStringLiteral("Ann")) << "a plain cell tells its text";
    grid.setMaskedColumn(2);

    // One bullet for each character, for the eye, for assistive tools and for a copy of the cell.
    const QString bullets = QStringLiteral("•••••••••");
    const QModelIndex cell = qtCell(grid, 1, 1);
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), bullets);
    // Masking changes what is displayed and told, not what is stored. If the edit role gave
    // bullets too, opening and committing the editor would overwrite the password with them.
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), password) << "the editor and the lists take the text itself";
    EXPECT_EQ(grid.cellText(2, 2), password);
    // These roles can also reach the user or an assistive tool, through tips and descriptions, so
    // none of them may contain the stored text.
    for (const int role : {Qt::ToolTipRole, Qt::StatusTipRole, Qt::WhatsThisRole, Qt::AccessibleTextRole,
             Qt::AccessibleDescriptionRole})
        EXPECT_FALSE(cell.data(role).toString().contains(password)) << role;
    const AccessibleTexts told = accessibleCellTexts(grid, 2, 2);
    EXPECT_EQ(told.name, bullets);
    EXPECT_FALSE(told.holds(password));
    EXPECT_EQ(accessibleCellTexts(grid, 1, 2).name, QStringLiteral("•••"));
    EXPECT_EQ(accessibleCellTexts(grid, 3, 2).name, QString()) << "an empty cell shows no bullet";

    // A copy from the grid takes the current cell, so the masked cell is selected first.
    grid.selectCell(2, 2);
    QTest::keySequence(&grid, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), bullets);
    // Letters typed over the grid find no cell by its hidden text.
    grid.selectCell(1, 2);
    // "s3" is how the hidden text of entry 2 begins. If the search compared stored texts, the
    // selection would jump from entry 1 to entry 2 and give the text away.
    grid.keyboardSearch(QStringLiteral("s3"));
    EXPECT_EQ(grid.selectedRow(), 1);

    grid.edit(cell);
    // Held by a QPointer because the test later checks that the editor is gone; a plain pointer
    // could not tell.
    QPointer<QLineEdit> editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->text(), password);
    EXPECT_FALSE(accessibleTexts(*editor).holds(password));
    // With the whole text selected, the typed characters replace the old password instead of being
    // added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("n3w <pw>"));
    EXPECT_FALSE(accessibleTexts(*editor).holds(QStringLiteral("n3w")));
    pressEnterInEditor(editor);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(grid.cellText(2, 2), QStringLiteral("n3w <pw>")) << "kept as typed";
    EXPECT_EQ(accessibleCellTexts(grid, 2, 2).name, QStringLiteral("••••••••"));
}

// For "AyBy" and row 2 the 'y' goes, 'B' and the last 'y' each move up one row, and the last row
// becomes empty: "ABy-". Rows 0 and 5 lie outside the grid, so nothing changes and no message is
// shown.
TEST_F(ListGridTest, DeleteRowMovesTheEntriesBelowUp)
{
    struct Case {
        const char *before;
        int row;
        const char *after;
    };
    for (const Case &c : {Case{"ABC-", 1, "BC--"}, Case{"ABCD", 2, "ACD-"}, Case{"ABCD", 4, "ABC-"},
                          Case{"AyBy", 2, "ABy-"}, Case{"ABCD", 0, "ABCD"}, Case{"ABCD", 5, "ABCD"}}) {
        grid.setRowTexts(entries(c.before));
        Grid_Delete_Row(grid, c.row);
        EXPECT_EQ(grid.rowTexts(), entries(c.after)) << c.before << " row " << c.row;
    }
    EXPECT_TRUE(desktop.messages().isEmpty());
}

// Inserting pushes the last entry out of the grid, so it is refused with message 1306 while that
// entry holds text beyond its check box. Row 0 means that no row is chosen: nothing is inserted
// and nothing is said.
TEST_F(ListGridTest, InsertRowMovesTheEntriesDownUnlessTheLastIsInUse)
{
    struct Case {
        const char *before;
        int row;
        bool enable;
        bool inserted;
        const char *after;
    };
    for (const Case &c : {
             // The third value says whether the new entry starts with its check box set: with
             // false it is '-', with true it is 'y'.
             Case{"AB--", 1, false, true, "-AB-"},
             Case{"AB--", 1, true, true, "yAB-"},
             Case{"AB--", 2, true, true, "AyB-"},
             Case{"ABC-", 4, false, true, "ABC-"},
             Case{"ABCn", 1, false, true, "-ABC"},  // a last entry with only its check box is not in use
             Case{"ABCw", 3, false, true, "AB-C"},  // nor one with only blanks
             Case{"ABCD", 2, true, false, "ABCD"},
             Case{"ABCh", 1, false, false, "ABCh"},  // text in a hidden column is in use
             Case{"ABCD", 4, false, false, "ABCD"},
             Case{"AB--", 0, true, false, "AB--"},
         }) {
        // The messages of earlier cases stay in the list, so each case compares with the number
        // shown before it began.
        const qsizetype shown = desktop.messages().size();
        const bool refused = !c.inserted && c.row > 0;
        // The answer must be waiting before the command runs, because the command shows its
        // message while it is running. One is given just for the cases that should show a message.
        if (refused)
            desktop.answerMessage(MessageButton::Ok);
        grid.setRowTexts(entries(c.before));
        EXPECT_EQ(Grid_Insert_Row(grid, c.row, c.enable), c.inserted) << c.before << " row " << c.row;
        EXPECT_EQ(grid.rowTexts(), entries(c.after)) << c.before << " row " << c.row;
        // This has to be an ASSERT: last() below needs a list that is not empty, and the test must
        // stop here if the message did not come.
        ASSERT_EQ(desktop.messages().size(), shown + (refused ? 1 : 0)) << c.before << " row " << c.row;
        if (refused) {
            EXPECT_EQ(desktop.messages().last().textId, 1306);
            EXPECT_EQ(desktop.messages().last().kind, MessageKind::Error);
        }
    }
}

// The note is in the hidden column, and it is copied with the rest. Comparing with entry('B')
// therefore covers all four texts.
TEST_F(ListGridTest, CopyRowTakesEveryDataColumn)
{
    grid.setRowTexts(entries("AB"));
    Grid_Copy_Row(grid, 2);
    EXPECT_EQ(st.Copied_Row, entry('B'));
    Grid_Copy_Row(grid, 0);
    EXPECT_EQ(st.Copied_Row, entry('B')) << "no entry selected: the copied row stays";
}

// Row 2 is the target in each case. A row copied in another window is refused with 1302, a target
// in use is overwritten after a Yes to 1300, and a free target is filled without a question. What
// counts as in use is the same as for inserting: hidden text does, a check box or blanks alone do
// not.
TEST_F(ListGridTest, PasteRowWritesTheCopiedRowAfterItsChecks)
{
    struct Case {
        const char *name;
        const char *before;  // the paste goes into row 2
        bool copiedHere;
        MessageButton answer;  // None: no message expected
        QList<int> texts;
        const char *after;  // 'C' is the copied entry
    };
    const Case cases[] = {
        {"empty row", "A-", true, MessageButton::None, {}, "AC"},
        {"only a check box", "An", true, MessageButton::None, {}, "AC"},
        {"only blanks", "Aw", true, MessageButton::None, {}, "AC"},
        {"in use, overwritten", "AB", true, MessageButton::Yes, {1300}, "AC"},
        {"in use, kept", "AB", true, MessageButton::No, {1300}, "AB"},
        {"hidden text, kept", "Ah", true, MessageButton::No, {1300}, "Ah"},
        {"not copied in this window", "A-", false, MessageButton::Ok, {1302}, "A-"},
    };
    for (const Case &c : cases) {
        const qsizetype shown = desktop.messages().size();
        if (c.answer != MessageButton::None)
            desktop.answerMessage(c.answer);
        // Set anew for each case, so the command is tested with a known copied row without
        // depending on Grid_Copy_Row().
        st.Copied_Row = entry('C');
        grid.setRowTexts(entries(c.before));
        Grid_Paste_Row(grid, 2, c.copiedHere);

        // mid(shown) skips the messages of earlier cases and leaves those of this one, which may
        // be none.
        EXPECT_EQ(shownTexts().mid(shown), c.texts) << c.name;
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(desktop.messages().last().kind,
                      c.texts[0] == 1300 ? MessageKind::Confirmation : MessageKind::Error) << c.name;
        }
        // Both sides mean the second entry: rowTexts(2) counts from 1, the list from entries()
        // from 0.
        EXPECT_EQ(grid.rowTexts(2), entries(c.after)[1]) << c.name;
        EXPECT_EQ(st.Copied_Row, entry('C')) << c.name;
    }
}

TEST_F(ListGridTest, PasteRowRefusesARowCopiedFromAGridOfOtherColumns)
{
    // This grid has three columns, so the row copied from it holds three texts and cannot fill the
    // four columns of the fixture's grid.
    ListGrid other;
    other.setGridSize(2, 3);
    other.setRowTexts({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}});
    Grid_Copy_Row(other, 1);

    grid.setRowTexts(entries("A"));
    desktop.answerMessage(MessageButton::Ok);
    // The target row is empty and the row counts as copied in this window, so neither 1300 nor
    // 1302 can come up; 1301 is the answer to the number of columns alone.
    Grid_Paste_Row(grid, 2, true);
    EXPECT_EQ(shownTexts(), QList<int>({1301}));
    EXPECT_EQ(grid.rowTexts(), entries("A---"));

    // The copied row still pastes into a grid of its own shape.
    Grid_Paste_Row(other, 2, true);
    EXPECT_EQ(other.rowTexts(2), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// The cells a grid shows marked, counted as the lists count.
QList<std::pair<int, int>> markedCells(const ListGrid &grid)
{
    QList<std::pair<int, int>> cells;
    for (const QModelIndex &cell : grid.selectionModel()->selectedIndexes())
        cells.append({cell.row() + 1, cell.column() + 1});
    // Qt gives the selected cells in no promised order. Sorted by row and then by column, they can
    // be compared with a plain list.
    std::sort(cells.begin(), cells.end());
    return cells;
}

using Cells = QList<std::pair<int, int>>;

TEST_F(ListGridTest, TheCellTheGridStandsOnIsAlwaysShownChosen)
{
    // A window of a field and three grids: one of a chosen cell, one that chooses whole rows, one that takes a range
    // of cells.
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *cells = new ListGrid(&window);
    auto *rows = new ListGrid(&window);
    auto *range = new ListGrid(&window);
    // The grids are 200 high and start 210 apart, at 30, 240 and 450, so they do not overlap and a
    // click reaches the one it is meant for.
    int top = 30;
    for (ListGrid *each : {cells, rows, range}) {
        designTestGrid(*each);
        each->setGeometry(0, top, 600, 200);
        top += 210;
    }
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    range->setSelectionMode(QAbstractItemView::ContiguousSelection);
    window.show();
    // Focus works only in an active window, so the test waits for that before it moves the focus
    // around.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The field takes the focus first, so that each grid below really gains it. A selected row of
    // 0 means that no cell is chosen yet.
    field->setFocus();
    ASSERT_EQ(cells->selectedRow(), 0);

    // Taking the focus without a chosen cell, a grid stands on its first cell, and shows it chosen.
    cells->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(cells->selectedRow(), 1);
    EXPECT_EQ(markedCells(*cells), (Cells{{1, 1}}));
    rows->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(rows->selectedRow(), 1);
    // The hidden column 3 belongs to the chosen row as well, so it is among the marked cells
    // although nobody sees it.
    EXPECT_EQ(markedCells(*rows), (Cells{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
    range->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(markedCells(*range), (Cells{{1, 1}}));

    // Ctrl+click on the chosen cell leaves it chosen; on another cell it chooses that one alone. A click on a column
    // title or on a row number chooses nothing else.
    const auto click = [](ListGrid &grid, int row, int column, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers,
                          grid.visualRect(qtCell(grid, row - 1, column - 1)).center());
    };
    // Qt's item views normally let Ctrl+click take away the mark of a chosen cell. The grid must
    // not, or its current cell would no longer be shown as chosen.
    click(*cells, 1, 1, Qt::ControlModifier);
    EXPECT_EQ(markedCells(*cells), (Cells{{1, 1}}));
    click(*cells, 3, 2, Qt::ControlModifier);
    EXPECT_EQ(cells->selectedRow(), 3);
    EXPECT_EQ(markedCells(*cells), (Cells{{3, 2}}));
    // Clicks on headers normally select a whole column or row in a QTableView. These hit the title
    // of column 4 and the number of row 2, and the choice must stay on cell (3, 2).
    QTest::mouseClick(cells->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(*cells, 4));
    QTest::mouseClick(cells->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(cells->verticalHeader()->width() / 2, cells->rowViewportPosition(1) + 5));
    EXPECT_EQ(cells->selectedRow(), 3);
    EXPECT_EQ(markedCells(*cells), (Cells{{3, 2}}));
    click(*rows, 1, 2, Qt::ControlModifier);
    EXPECT_EQ(rows->selectedRow(), 1);
    EXPECT_EQ(markedCells(*rows), (Cells{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));

    // A range still grows and shrinks with Shift and the arrows.
    QTest::keyClick(range, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(range, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(range, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(markedCells(*range), (Cells{{1, 1}, {2, 1}}));
}

// Insert Row, Delete Row, Copy Row and Paste Row as the windows give them: on the row the grid shows chosen, which
// stays chosen after each (the row inserted, the row now at the number of the row deleted). With no row chosen each
// tells the user to choose one first and changes nothing.
TEST_F(ListGridTest, TheWindowsRowCommandsTakeTheChosenRowAndKeepItChosen)
{
    grid.setRowTexts(entries("AB"));
    for (int told = 0; told < 4; ++told)
        desktop.answerMessage(MessageButton::Ok);
    EXPECT_FALSE(insertSelectedRow(grid, true));
    EXPECT_FALSE(copySelectedRow(grid));
    pasteSelectedRow(grid, true);
    confirmDeleteSelectedRow(grid, 1523);
    // The ids follow the order of the calls: insert, copy and paste show 1309, and delete shows
    // 1308.
    EXPECT_EQ(shownTexts(), (QList<int>{1309, 1309, 1309, 1308}));
    EXPECT_EQ(desktop.messages().last().kind, MessageKind::Error);
    EXPECT_EQ(grid.rowTexts(), entries("AB--"));
    EXPECT_TRUE(st.Copied_Row.isEmpty());

    // From here the commands build on each other: B is copied, a new 'y' pushes B to row 3, the
    // paste replaces the 'y', and the delete removes that pasted B. The grid goes from "AB--"
    // through "AyB-" and "ABB-" back to "AB--".
    grid.selectCell(2, 2);
    EXPECT_TRUE(copySelectedRow(grid));
    EXPECT_EQ(st.Copied_Row, entries("B")[0]);
    EXPECT_TRUE(insertSelectedRow(grid, true));
    EXPECT_EQ(grid.rowTexts(), entries("AyB-"));
    EXPECT_EQ(markedCells(grid), (Cells{{2, 2}}));
    // The inserted entry has just its check box set, so it is not in use and the paste asks
    // nothing.
    pasteSelectedRow(grid, true);
    EXPECT_EQ(grid.rowTexts(), entries("ABB-"));
    EXPECT_EQ(markedCells(grid), (Cells{{2, 2}}));
    desktop.answerMessage(MessageButton::Yes);
    confirmDeleteSelectedRow(grid, 1523);
    EXPECT_EQ(desktop.messages().last().text, QStringLiteral("Are you sure to delete the Row number 2"));
    EXPECT_EQ(grid.rowTexts(), entries("AB--"));
    EXPECT_EQ(markedCells(grid), (Cells{{2, 2}}));
    // Four messages without a chosen row and one question before the delete make 5, so the copy,
    // the insert and the paste on a chosen row showed none.
    EXPECT_EQ(desktop.messages().size(), 5);
}

TEST_F(ListGridTest, EnterMovesToTheNextShownCell)
{
    // The grid exists already when the option is set, so it must look at the option when the key
    // comes, not when it is built.
    st.Enable_Jump_Field_Tables = true;
    struct Case {
        int row, column;
        Qt::Key key;
        int toRow, toColumn;
    };
    for (const Case &c : {
             Case{1, 1, Qt::Key_Return, 1, 2},
             Case{1, 2, Qt::Key_Return, 1, 4},  // over the hidden column
             Case{1, 4, Qt::Key_Enter, 2, 1},
             Case{4, 4, Qt::Key_Return, 1, 1},  // from the last cell back to the first
             Case{3, 2, Qt::Key_Tab, 3, 4},     // not Enter: the grid's own key
         }) {
        grid.selectCell(c.row, c.column);
        QTest::keyClick(&grid, c.key);
        EXPECT_EQ(grid.selectedRow(), c.toRow) << c.row << "," << c.column;
        EXPECT_EQ(grid.selectedColumn(), c.toColumn) << c.row << "," << c.column;
    }

    // Enter in an open cell editor keeps the typed text and moves on.
    grid.selectCell(4, 2);
    // Entry 4, column 2 is Qt's cell (3, 1). After Enter the next shown cell is column 4 of the
    // same entry, since column 3 is hidden.
    grid.edit(qtCell(grid, 3, 1));
    QPointer<QLineEdit> editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // returnPressed() is sent when a line edit handles Enter itself. A count of 0 shows that the
    // grid took the key first.
    QSignalSpy editorSawEnter(editor.data(), &QLineEdit::returnPressed);
    QTest::keyClicks(editor, QStringLiteral("Dan"));
    // Not sent through pressEnterInEditor(): here the text must be in the cell and the selection
    // moved as soon as the key returns, without waiting for queued events.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editorSawEnter.count(), 0) << "the key is used up before the editor acts on it";
    EXPECT_EQ(grid.cellText(4, 2), QStringLiteral("Dan"));
    EXPECT_EQ(grid.selectedRow(), 4);
    EXPECT_EQ(grid.selectedColumn(), 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull()) << "the editor is closed";
}

TEST_F(ListGridTest, TabMovesThroughTheCellsAndLeavesFromTheEnds)
{
    // A window of a field, the grid and a button, in this Tab order.
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *inWindow = new ListGrid(&window);
    auto *after = new QPushButton(&window);
    designTestGrid(*inWindow);
    inWindow->setGeometry(0, 30, 600, 300);
    // The chain field, grid, button gives each way out its own target: forwards ends on the
    // button, backwards on the field.
    QWidget::setTabOrder(before, inWindow);
    QWidget::setTabOrder(inWindow, after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Case {
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toRow, toColumn;  // 0, 0: the grid was left
        QWidget *focus;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Tab goes cell by cell and leaves the grid from the last cell, and Shift+Tab does the same
    // backwards from the first. With Ctrl the grid is left from any cell, as (2, 2) shows.
    // Shift+Tab is sent both as Key_Backtab and as Key_Tab with Shift, and either must work.
    for (const Case &c : {
             Case{1, 1, Qt::Key_Tab, none, 1, 2, inWindow},
             Case{1, 2, Qt::Key_Tab, none, 1, 4, inWindow},  // over the hidden column
             Case{1, 4, Qt::Key_Tab, none, 2, 1, inWindow},
             Case{4, 4, Qt::Key_Tab, none, 0, 0, after},  // the last cell: no way round to the first
             Case{2, 1, Qt::Key_Backtab, Qt::ShiftModifier, 1, 4, inWindow},
             Case{1, 1, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0, before},
             Case{1, 1, Qt::Key_Tab, Qt::ShiftModifier, 0, 0, before},
             Case{2, 2, Qt::Key_Tab, Qt::ControlModifier, 0, 0, after},
             Case{2, 2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, before},
         }) {
        const std::string where = std::to_string(c.row) + "," + std::to_string(c.column) + " key "
                                  + std::to_string(c.key) + " " + std::to_string(c.modifiers.toInt());
        // An earlier case may have moved the focus to the field or the button, so it is brought
        // back before each key.
        inWindow->setFocus();
        inWindow->selectCell(c.row, c.column);
        QTest::keyClick(inWindow, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << where;
        // The target cell matters just where the focus stays in the grid; the 0, 0 of the other
        // cases is not compared.
        if (c.focus == inWindow) {
            EXPECT_EQ(inWindow->selectedRow(), c.toRow) << where;
            EXPECT_EQ(inWindow->selectedColumn(), c.toColumn) << where;
        }
    }

    // From an open editor the grid is left the same ways, and the editor's text is kept.
    inWindow->setFocus();
    inWindow->selectCell(2, 2);
    inWindow->edit(qtCell(*inWindow, 1, 1));
    auto *line = inWindow->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QStringLiteral("Eve"));
    // The key goes to the open editor, not to the grid. It must still leave the whole grid, and
    // store the typed text on the way.
    QTest::keyClick(line, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(inWindow->cellText(2, 2), QStringLiteral("Eve"));

    inWindow->setFocus();
    // In the last cell a plain Tab from the editor has no next cell, so it leaves for the button
    // just as it does without an editor.
    inWindow->selectCell(4, 4);
    inWindow->edit(qtCell(*inWindow, 3, 3));
    auto *list = inWindow->findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(inWindow->cellText(4, 4), QStringLiteral("Read"));
}

// Relies on the option being off in a fresh ProgramState. Enter then keeps its usual meaning: it
// ends an open editor and stores the text, and the selection stays where it is.
TEST_F(ListGridTest, EnterIsTheGridsOwnWhileTheOptionIsOff)
{
    grid.selectCell(1, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.selectedColumn(), 2);

    grid.edit(qtCell(grid, 0, 1));
    QPointer<QLineEdit> editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Ann"));
    pressEnterInEditor(editor);
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Ann")) << "the editor commits";
    EXPECT_EQ(grid.selectedRow(), 1);
    EXPECT_EQ(grid.selectedColumn(), 2) << "and nothing moves";
}

TEST_F(ListGridTest, DoubleClickOnATitleSizesTheColumnWhileTheOptionIsOn)
{
    const QString wide = QStringLiteral("A rather long text that does not fit into a column of the default width");
    const int textWidth = grid.fontMetrics().horizontalAdvance(wide);
    grid.setCellText(3, 2, wide);
    const int before = grid.columnWidth(1);
    // The column must start narrower than the text, or the check that it grew would prove nothing.
    ASSERT_LT(before, textWidth);

    QTest::mouseDClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(grid, 2));
    EXPECT_EQ(grid.columnWidth(1), before) << "option off";

    st.Enable_Auto_Size = true;
    // The title of column 4 is hit here, so column 2, which holds the long text, must keep its
    // width.
    QTest::mouseDClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(grid, 4));
    EXPECT_EQ(grid.columnWidth(1), before) << "another title";
    QTest::mouseDClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(grid, 2));
    EXPECT_GE(grid.columnWidth(1), textWidth);
    // The 20 pixels leave room for the cell's margins but catch a column that is made far too
    // wide.
    EXPECT_LE(grid.columnWidth(1), textWidth + 20) << "no more than the text needs";
}

TEST_F(ListGridTest, AGridCanLeaveTheTableOptionsOut)
{
    st.Enable_Jump_Field_Tables = true;
    st.Enable_Auto_Size = true;
    // Both options are on, so it is this call alone that keeps Enter in its cell and leaves the
    // width as it was.
    grid.ignoreTableOptions();
    grid.selectCell(1, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.selectedColumn(), 2) << "Enter stays in the cell";

    grid.setCellText(3, 2, QStringLiteral("A rather long text that does not fit into a column of the default width"));
    const int before = grid.columnWidth(1);
    QTest::mouseDClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(grid, 2));
    EXPECT_EQ(grid.columnWidth(1), before) << "the title's double click sizes nothing";
}

TEST_F(ListGridTest, ADoubleClickActionColumnOpensNoEditorOnDoubleClick)
{
    grid.setDoubleClickAction(2);
    QSignalSpy clicked(&grid, &ListGrid::cellDoubleClicked);
    const QPoint cell = grid.visualRect(qtCell(grid, 0, 1)).center();
    // Qt's item views accept a double click only on the cell that was pressed before and otherwise
    // treat it as a plain press, so the press comes first.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(clicked.count(), 1) << "the window still hears the double click";
    EXPECT_EQ(grid.findChild<QLineEdit *>(), nullptr);

    // The column is still editable: what is blocked is the double click as a way in, not the
    // editor.
    grid.edit(qtCell(grid, 0, 1));
    EXPECT_NE(grid.findChild<QLineEdit *>(), nullptr) << "other ways into the editor stay";
}

TEST_F(ListGridTest, AutoSizeMeasuresEveryEntryOfAFullList)
{
    st.Enable_Auto_Size = true;
    ListGrid full;
    // By default Qt's headers measure about a thousand rows when they fit a column to its
    // contents. With 1024 entries and the long text in the last one, such a measurement would miss
    // it.
    full.setGridSize(1024, 2);
    const QString wide = QStringLiteral("Only the last entry holds this long text, far below the first thousand");
    full.setCellText(1024, 2, wide);
    // The column is given as 2, counted from 1, while columnWidth(1) below asks Qt for the same
    // column.
    Grid_Auto_Size_Col(full, 2);
    EXPECT_GE(full.columnWidth(1), full.fontMetrics().horizontalAdvance(wide));
}
