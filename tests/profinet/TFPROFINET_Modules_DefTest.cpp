/*
 * Drives the modules window of one PROFINET device the way a user would, then judges the result by
 * what the network file holds. The fixture puts a description in the catalogue, adds its device
 * through the network window and saves, so a test starts from a file on disk. A window blocks
 * while it is open: the script that will work in it is registered first, and the click or call
 * that opens it comes after. Scripts nest in that way, from network window to modules window, and
 * have to close the window they were given.
 */
#include "profinet/TFPROFINET_Modules_Def.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "profinet/CatalogueTree.h"
#include "profinet/TFPROFINET_Network_Access.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/network/NetworkFixture.h"
#include "support/ProgramFixture.h"
#include "support/ResizableWindow.h"

namespace {

const QString NetworkFile = QStringLiteral("PROFINET_Master_Network.xml");

// Slot 0 holds the access point with its interface (32768) and port (32769); slot 1 module M1, fixed there; slot 2
// may take M2 or M1 and holds none.
QByteArray description()
{
    // M1 is listed twice on purpose, once fixed in slot 1 and once allowed in slot 2, after M2.
    // That order comes back in slot 2's drop-down, which offers Two before One.
    std::string xml = networktest::withTexts(
        gsdmltest::minimalGsdml(networktest::Sections, networktest::timing("32", "2") + R"(<UseableModules>
             <ModuleItemRef ModuleItemTarget="M1" FixedInSlots="1"/>
             <ModuleItemRef ModuleItemTarget="M2" AllowedInSlots="2"/>
             <ModuleItemRef ModuleItemTarget="M1" AllowedInSlots="2"/>
           </UseableModules>)"));
    // Three slots instead of five keep the expected rows few: slot 0 gives two rows, slots 1 and 2
    // one each.
    return QByteArray::fromStdString(
        gsdmltest::replaced(std::move(xml), R"(PhysicalSlots="0..4")", R"(PhysicalSlots="0..2")"));
}

// An EXPECT reports a wrong name here, because the fatal ASSERT macros of gtest need a function
// that returns void. The grid has to exist in the window given.
ListGrid &grid(QDialog &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Rows and columns count from 1 in these tests, as in rowTexts and cellText, while the Qt model
// counts from 0: row 4, column 3 is model index (3, 2).
QModelIndex cell(const ListGrid &grid, int row, int column)
{
    return grid.model()->index(row - 1, column - 1);
}

// Editors closed by the grid go away before the next one is looked for.
void dropClosedEditors()
{
    // The order matters: the pending events let the closing editor ask for its deletion, and
    // processEvents does not itself carry out such deferred deletions. Without the second call,
    // findChild could return the old editor for the next cell.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Check boxes count as editable too: they are ticked in place and open no editor, so they carry a
// different flag from text cells and drop-downs.
bool editable(const ListGrid &grid, int row, int column)
{
    const Qt::ItemFlags flags = cell(grid, row, column).flags();
    return flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
}

// Opens the cell's drop-down and gives its entries; empty when the cell opens none.
QStringList dropDownEntries(ListGrid &grid, int row, int column)
{
    // A fixed cell gives the empty list without trying to open an editor. A cell that offers just
    // the blank entry gives a list of one empty string, so the two cases stay apart.
    if (!editable(grid, row, column))
        return {};
    grid.edit(cell(grid, row, column));
    auto *list = grid.findChild<QComboBox *>();
    QStringList entries;
    for (int i = 0; list && i < list->count(); ++i)
        entries.append(list->itemText(i));
    // Escape leaves the drop-down without picking an entry, so looking at the entries is no
    // choice.
    if (list)
        QTest::keyClick(list, Qt::Key_Escape);
    dropClosedEditors();
    return entries;
}

// The user opens the cell's drop-down and picks the entry of that text.
void choose(ListGrid &grid, int row, int column, const QString &text)
{
    grid.edit(cell(grid, row, column));
    auto *list = grid.findChild<QComboBox *>();
    ASSERT_NE(list, nullptr) << row << " " << column;
    // findText gives -1 for a missing entry. The ASSERT then ends this helper only, and the
    // calling script goes on with its next step.
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand.
    Q_EMIT list->activated(index);
    dropClosedEditors();
}

// The user types into the cell and presses Enter.
void type(ListGrid &grid, int row, int column, const QString &text)
{
    grid.edit(cell(grid, row, column));
    auto *line = grid.findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr) << row << " " << column;
    line->setText(text);
    // setText only fills the editor; the Return key is what hands the text over to the grid.
    QTest::keyClick(line, Qt::Key_Return);
    dropClosedEditors();
}

// The user clicks the check box, drawn in the middle of its cell.
void tick(ListGrid &grid, int row, int column)
{
    // visualRect is in viewport coordinates, so the middle of a cell that is scrolled out of view
    // would lie outside the viewport and the click would miss it.
    grid.scrollTo(cell(grid, row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(grid, row, column)).center());
}

class ModulesWindow : public ::testing::Test {
protected:
    // When a test body begins, the project already holds a saved network with one device whose
    // modules nobody has edited.
    ModulesWindow()
    {
        fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-mod.xml"), description());
        fixture.showMainWindow();
        // A network of the one device, saved.
        showNetwork([&](QDialog &shown) {
            // This answer has to be in place before the click below, which does not return until
            // the catalogue window has closed.
            fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"),
                [](QDialog &catalogue) { chooseFromCatalogue(catalogue, QStringLiteral("Head (GSDML-mod.xml)")); });
            clickButton(shown, "Btn_Add_Catalog");
            clickButton(shown, "Btn_OK");
        });
        // These bytes are what the Cancel test compares the file with later.
        savedFile = fixture.dir.read(QStringLiteral("PROJECTS/P/") + NetworkFile);
    }

    // The script runs inside showModal, so it may capture the caller's locals by reference: they
    // outlive the call.
    void showNetwork(const std::function<void(QDialog &)> &script)
    {
        fixture.desktop.answerModal(QStringLiteral("FPROFINET_Network_Access"), script);
        fixture.program().windows().FPROFINET_Network_Access->showModal();
    }

    // Opens the modules window of the network's device from the network window, which is then closed with OK.
    void editModules(const std::function<void(QDialog &)> &script)
    {
        // The network window is closed with OK whichever way the modules window was left. The file
        // is therefore saved after a Cancel in the modules window too, and an edit that had
        // slipped into the device would show up in it.
        showNetwork([&](QDialog &shown) {
            fixture.desktop.answerModal(QStringLiteral("FPROFINET_Modules_Def"), script);
            clickButton(shown, "Btn_Modules");
            clickButton(shown, "Btn_OK");
        });
    }

    // The reference returned points into the member read, which keeps the loaded network alive
    // after the call. A second call replaces that network, so a reference from the first must not
    // be used after it.
    const TPROFINET_Device &savedDevice()
    {
        // QDir::path() gives the folder without a closing slash, so one is added for the loader.
        read = Load_PROFINET_Network_Project(
            fixture.projectFile(NetworkFile), QDir(fixture.projectFile(QStringLiteral("GSDML"))).path() + u'/');
        EXPECT_EQ(read.network.size(), 1u);
        return *read.network.at(0);
    }

    // The project name P decides the folder, PROJECTS/P, where the tests look for the network
    // file.
    ProgramFixture fixture {27, QStringLiteral("P")};
    QByteArray savedFile;
    ProfinetNetworkRead read;
};

} // namespace

TEST_F(ModulesWindow, ShowsTheSlotsOfTheDevice)
{
    editModules([&](QDialog &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("PROFINET Modules/Submodules Definition"));
        ListGrid &slotGrid = grid(shown, "ASG_SlotModule");
        EXPECT_EQ(slotGrid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Slot"));
        // Header sections count from 0 as well: section 14 is column 15, the one the tests type
        // mnemonics into.
        EXPECT_EQ(slotGrid.model()->headerData(14, Qt::Horizontal).toString(), QStringLiteral("Mnemonic"));
        for (int hidden = 7; hidden <= 10; ++hidden)
            EXPECT_TRUE(slotGrid.isDataColumnHidden(hidden)) << hidden;

        ASSERT_EQ(slotGrid.lastRow(), 4);
        // Slot 1 comes with its fixed module and submodule filled in, a length of 2 included. Slot
        // 2 has no module, so its row shows the slot number and two unticked boxes and is blank
        // elsewhere.
        const QList<QStringList> rows = {
            {"0", "32768 - ", "Head ()", "The head module", "Head", "", "0", "0", "0", "0", "N", "N", "0", "0", ""},
            {"0", "32769 - ", "Head ()", "The head module", "Port one", "", "0", "0", "0", "0", "N", "N", "0", "0", ""},
            {"1", "1 - ", "One (O-1)", "One", "Vee", "Vee", "0", "0", "0", "0", "N", "N", "2", "0", ""},
            {"2", "", "", "", "", "", "", "", "", "", "N", "N", "", "", ""},
        };
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(slotGrid.rowTexts(row), rows[row - 1]) << row;

        // The access point's slot and a slot with one fixed module cannot change; slot 2 offers both modules.
        for (int row = 1; row <= 3; ++row) {
            EXPECT_FALSE(editable(slotGrid, row, 3)) << row;
            EXPECT_FALSE(editable(slotGrid, row, 5)) << row;
            EXPECT_TRUE(editable(slotGrid, row, 11)) << row;
            EXPECT_TRUE(editable(slotGrid, row, 15)) << row;
        }
        EXPECT_TRUE(dropDownEntries(slotGrid, 3, 3).isEmpty());
        // The blank entry comes first, ahead of the two modules in the order of the description.
        EXPECT_EQ(dropDownEntries(slotGrid, 4, 3), (QStringList {"", "Two (O-2)", "One (O-1)"}));
        // Until a module is chosen, the empty slot takes nothing in these columns: a submodule, a
        // tick or a mnemonic needs a module first.
        for (int column : {1, 2, 4, 5, 11, 12, 15})
            EXPECT_FALSE(editable(slotGrid, 4, column)) << column;

        EXPECT_EQ(cell(slotGrid, 1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 216, 176));
        EXPECT_EQ(cell(slotGrid, 1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 250, 254));
        EXPECT_EQ(cell(slotGrid, 1, 11).data(Qt::BackgroundRole).value<QColor>(), QColor(252, 215, 244));
        EXPECT_EQ(cell(slotGrid, 1, 13).data(Qt::BackgroundRole).value<QColor>(), QColor(202, 255, 202));

        // A subslot without parameters: one empty row that takes nothing.
        ListGrid &params = grid(shown, "ASG_ModProp");
        // A grid with nothing to show still reports one row, so rowInUse is what tells blank from
        // filled.
        EXPECT_EQ(params.lastRow(), 1);
        EXPECT_FALSE(params.rowInUse(1));
        EXPECT_FALSE(editable(params, 1, 2));
        clickButton(shown, "Btn_Cancel");
    });
}

TEST_F(ModulesWindow, ChoicesAndEditsGoIntoTheDeviceOnOk)
{
    editModules([&](QDialog &shown) {
        ListGrid &slotGrid = grid(shown, "ASG_SlotModule");
        ListGrid &params = grid(shown, "ASG_ModProp");
        type(slotGrid, 1, 15, QStringLiteral("Interface"));

        // Module M2: its three subslots, nothing chosen in them.
        choose(slotGrid, 4, 3, QStringLiteral("Two (O-2)"));
        // The single row of slot 2 gives way to one row for each subslot of M2: 4 - 1 + 3 = 6.
        // Rows 4, 5 and 6 are now subslots 1, 2 and 3.
        ASSERT_EQ(slotGrid.lastRow(), 6);
        EXPECT_EQ(slotGrid.selectedRow(), 4);
        EXPECT_EQ(slotGrid.rowTexts(5),
            (QStringList {"2", "2 - ", "Two (O-2)", "Two", "", "", "", "", "", "", "N", "N", "", "", ""}));
        EXPECT_EQ(slotGrid.cellText(6, 2), QStringLiteral("3 - "));
        // What is offered depends on the subslot: the first takes no submodule, the second takes
        // Ess.
        EXPECT_EQ(dropDownEntries(slotGrid, 4, 5), QStringList {""});
        EXPECT_EQ(dropDownEntries(slotGrid, 5, 5), (QStringList {"", "Ess"}));

        // Submodule S1 in subslot 2: its lengths, and its parameter with the named value of 0.
        choose(slotGrid, 5, 5, QStringLiteral("Ess"));
        EXPECT_EQ(slotGrid.rowTexts(5),
            (QStringList {"2", "2 - ", "Two (O-2)", "Two", "Ess", "Ess", "0", "0", "0", "0", "N", "N", "0", "4", ""}));
        EXPECT_EQ(slotGrid.selectedRow(), 5);
        // Row 1 is the heading of the parameter record, spanning the five columns, and row 2 is
        // its one parameter.
        ASSERT_EQ(params.lastRow(), 2);
        EXPECT_EQ(params.cellText(1, 1), QStringLiteral("Record"));
        // columnSpan is Qt's own call and counts from 0, so this is the heading cell that cellText
        // knows as (1, 1).
        EXPECT_EQ(params.columnSpan(0, 0), 5);
        EXPECT_EQ(cell(params, 1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        EXPECT_FALSE(editable(params, 1, 1));
        EXPECT_EQ(params.rowTexts(2), (QStringList {"Mode", "off", "", "1", ""}));
        EXPECT_EQ(dropDownEntries(params, 2, 2), (QStringList {"off", "on"}));

        choose(params, 2, 2, QStringLiteral("on"));
        type(params, 2, 5, QStringLiteral("ModeTag"));
        tick(slotGrid, 5, 11);
        // Two ticks bring column 12 back to N, while the single tick leaves column 11 at Y.
        tick(slotGrid, 5, 12);
        tick(slotGrid, 5, 12);
        type(slotGrid, 5, 15, QStringLiteral("Valve"));
        // mid(10, 5) cuts out columns 11 to 15.
        EXPECT_EQ(slotGrid.rowTexts(5).mid(10, 5), (QStringList {"Y", "N", "0", "4", "Valve"}));

        // Another row shows its own (no) parameters, and coming back shows the values kept.
        slotGrid.selectCell(3, 1);
        EXPECT_EQ(params.lastRow(), 1);
        slotGrid.selectCell(5, 1);
        EXPECT_EQ(params.rowTexts(2), (QStringList {"Mode", "on", "", "1", "ModeTag"}));
        clickButton(shown, "Btn_OK");
    });

    const TPROFINET_Device &device = savedDevice();
    ASSERT_EQ(device.SlotList.size(), 3u);
    EXPECT_EQ(device.SlotList[0].SubSlotList.at(0).FMnemonic, QStringLiteral("Interface"));
    // Index 2 is slot 2, the rows 4 to 6 of the grid, and SubSlotList[1] below is subslot 2,
    // edited in row 5.
    const TPROFINET_Slot &slot = device.SlotList[2];
    ASSERT_NE(slot.Selected_Module, nullptr);
    EXPECT_EQ(slot.Selected_Module->FID, QStringLiteral("M2"));
    ASSERT_EQ(slot.SubSlotList.size(), 3u);
    // A subslot left without a choice comes back from the file as a null submodule.
    EXPECT_EQ(slot.SubSlotList[0].Selected_SubModule, nullptr);
    const TPROFINET_Subslot &subslot = slot.SubSlotList[1];
    ASSERT_NE(subslot.Selected_SubModule, nullptr);
    EXPECT_EQ(subslot.Selected_SubModule->FID, QStringLiteral("S1"));
    // The tick of column 11 arrives in FStatus, and the box ticked twice in FWord_Pos.
    EXPECT_TRUE(subslot.FStatus);
    EXPECT_FALSE(subslot.FWord_Pos);
    EXPECT_EQ(subslot.FMnemonic, QStringLiteral("Valve"));
    const TParam &mode = subslot.ParametersList.at(0).Parameters_List.at(0);
    // The grid shows the name "on", but the device and the file hold the value behind it, 1.
    EXPECT_EQ(mode.FValue, QStringLiteral("1"));
    EXPECT_EQ(mode.FMnemonic, QStringLiteral("ModeTag"));
}

TEST_F(ModulesWindow, CancelLeavesTheDeviceAsItWas)
{
    editModules([&](QDialog &shown) {
        ListGrid &slotGrid = grid(shown, "ASG_SlotModule");
        // The three edits touch all three slots: a module in slot 2, a tick in slot 1 and a
        // mnemonic in slot 0.
        choose(slotGrid, 4, 3, QStringLiteral("One (O-1)"));
        tick(slotGrid, 3, 11);
        type(slotGrid, 1, 15, QStringLiteral("Interface"));
        clickButton(shown, "Btn_Cancel");
    });
    // The network window has saved again since the edits, so equal bytes mean that none of them
    // reached the device.
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/") + NetworkFile), savedFile);

    // Shown again, the window starts from the device.
    editModules([&](QDialog &shown) {
        ListGrid &slotGrid = grid(shown, "ASG_SlotModule");
        EXPECT_EQ(slotGrid.lastRow(), 4);
        EXPECT_EQ(slotGrid.cellText(3, 11), QStringLiteral("N"));
        EXPECT_EQ(slotGrid.cellText(1, 15), QString());
        clickButton(shown, "Btn_Cancel");
    });
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/") + NetworkFile), savedFile);
}

TEST_F(ModulesWindow, MaximisingGivesTheRoomToBothGrids)
{
    editModules([&](QDialog &shown) {
        expectResizableFrom(shown, QSize(1150, 589));
        // Both sizes are copies taken before the resize; the growth below is measured against
        // them.
        const QSize slotGrid = grid(shown, "ASG_SlotModule").size();
        const QSize paramGrid = grid(shown, "ASG_ModProp").size();

        resizeAndExpectFrame(shown, QSize(1400, 800));
        const QSize grownSlotGrid = grid(shown, "ASG_SlotModule").size();
        const QSize grownParamGrid = grid(shown, "ASG_ModProp").size();
        // The window grows from 1150 to 1400 pixels, and both grids take the full 250.
        EXPECT_EQ(grownSlotGrid.width(), slotGrid.width() + 250);
        EXPECT_EQ(grownParamGrid.width(), paramGrid.width() + 250);
        // The splitter between them keeps its height: the grids share the 211 new rows of pixels.
        EXPECT_GT(grownSlotGrid.height(), slotGrid.height());
        EXPECT_GT(grownParamGrid.height(), paramGrid.height());
        EXPECT_EQ(grownSlotGrid.height() + grownParamGrid.height(), slotGrid.height() + paramGrid.height() + 211);
        clickButton(shown, "Btn_Cancel");
    });
}
