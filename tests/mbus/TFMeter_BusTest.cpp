/*
 * Drives the M-Bus network editor through its real controls and compares the tree, the messages
 * shown and the project's network file. A test writes or omits that file, stores a script with
 * answerModal, and then calls showModal, which opens the window and runs the script. Answers to
 * messages, file dialogs and nested dialogs are lined up before the action that raises them, since
 * that action does not return until they are closed. What was saved is checked after showModal,
 * either by reading the file back with readMBusNetwork or by comparing its bytes.
 */
#include "mbus/TFMeter_Bus.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ProgramState.h"
#include "mbus/MBusNetworkFile.h"
#include "support/ProgramFixture.h"

namespace {

// The path is relative to the fixture's folder; the project name P in it must match the name
// passed to ProgramFixture in each test.
const QString NetworkFile = QStringLiteral("PROJECTS/P/M_Bus.xml");

// Finds a control by its object name and type. A wrong name or type throws with the name in the
// text, so a renamed control gives a readable failure and not a null dereference.
template<class Control> Control &control(QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

// setText replaces the whole content at once and sends no key events, so it does not show how a
// field reacts to real typing. Tests that depend on keys, focus or selection use QTest instead.
void type(QWidget &window, const char *name, const char *text)
{
    control<QLineEdit>(window, name).setText(QString::fromUtf8(text));
}

void trigger(QWidget &window, const char *action)
{
    control<QAction>(window, action).trigger();
}

// The tree has one top-level item for the network. Nodes are its children and variables are
// children of their node, so the helpers below count nodes from 0 under this item.
QTreeWidgetItem &root(QWidget &window)
{
    return *control<QTreeWidget>(window, "TW").topLevelItem(0);
}

// Selects the node (and, when given, its variable) in the tree.
void select(QWidget &window, int node, int variable = -1)
{
    QTreeWidgetItem *item = root(window).child(node);
    // Making an item current that is current already causes no change and involves no mouse.
    // Choosing the marked item once more therefore needs click() below.
    control<QTreeWidget>(window, "TW").setCurrentItem(variable < 0 ? item : item->child(variable));
}

// Clicks the item in the tree, as the user chooses it.
void click(QWidget &window, QTreeWidgetItem *item)
{
    auto &tree = control<QTreeWidget>(window, "TW");
    // visualItemRect is in viewport coordinates, so the event goes to the viewport and not to the
    // tree widget. The item must be scrolled into view and its parents open, or the click misses
    // it.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

QString buttonText(QWidget &window, const char *name)
{
    return control<QPushButton>(window, name).text();
}

// The item lies wholly in the part of the tree shown.
bool inView(QWidget &window, QTreeWidgetItem *item)
{
    const auto &tree = control<QTreeWidget>(window, "TW");
    // An item under a closed parent has a null rectangle, for which contains() answers false, so
    // this also fails when the parent is not expanded.
    return tree.viewport()->rect().contains(tree.visualItemRect(item));
}

// Lists each node followed by its variables, which are indented by two spaces. The network item
// itself is left out, so an empty network gives an empty list and one node with one variable gives
// two lines.
QStringList treeTexts(QWidget &window)
{
    QStringList texts;
    const QTreeWidgetItem &top = root(window);
    for (int n = 0; n < top.childCount(); ++n) {
        texts.append(top.child(n)->text(0));
        for (int v = 0; v < top.child(n)->childCount(); ++v)
            texts.append(QStringLiteral("  ") + top.child(n)->child(v)->text(0));
    }
    return texts;
}

QString byteCount(QWidget &window)
{
    return control<QLabel>(window, "L_Num_Byte").text();
}

// The list covers the fixture's whole life, in the order the messages were shown. A second showing
// in the same fixture adds to the ids of the first.
QList<int> messageIds(const ProgramFixture &fixture)
{
    QList<int> ids;
    for (const MessageRequest &message : fixture.desktop.messages())
        ids.append(message.textId);
    return ids;
}

// A network file of one node with one enabled variable of the given attributes.
QByteArray oneVariable(const char *attributes, const char *nodeAttributes = "")
{
    // Enable, Desc, Type and Fun_Field are already written here, and XML forbids the same
    // attribute twice in an element. A test that needs another Type or Desc must replace the text
    // in the result, not pass the attribute again.
    return QByteArray("<M-Bus_Network><Nodo Descrizione=\"m\" ID_Primary=\"5\" ") + nodeAttributes
        + "><Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" " + attributes + "/></Nodo></M-Bus_Network>";
}

// Gives the program's own window and does not build one, so two showModal calls in one fixture
// show the same window again. State left over from the first showing can be detected that way.
TFMeter_Bus &editor(ProgramFixture &fixture)
{
    return *fixture.program().windows().FMeter_Bus;
}

// The ways the user leaves the window without OK.
struct WayOut {
    const char *way;
    std::function<void(QDialog &)> leave;
};

// Escape is sent to three kinds of control because a key press reaches the focused widget first
// and climbs to the dialog only if that widget leaves it unhandled. The close button takes yet
// another path, a close event. Tests loop over the table so that these exits must behave alike.
const WayOut waysOut[] = {
    {"Cancel", [](QDialog &window) { clickButton(window, "Btn_Cancel"); }},
    {"Escape in a field",
        [](QDialog &window) { QTest::keyClick(&control<QLineEdit>(window, "E_Description"), Qt::Key_Escape); }},
    {"Escape on a button",
        [](QDialog &window) { QTest::keyClick(&control<QPushButton>(window, "btn_Add_Node"), Qt::Key_Escape); }},
    {"Escape in the tree",
        [](QDialog &window) { QTest::keyClick(&control<QTreeWidget>(window, "TW"), Qt::Key_Escape); }},
    {"the title bar's close button", [](QDialog &window) { window.close(); }},
};

} // namespace

TEST(TFMeter_Bus, AddANodeAndAVariableAndSave)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        // An empty network already shows 1. This is a minimum and not an extra byte added to the
        // rest: in TheByteCountAgainstTheLimit a single variable of length 1438 shows exactly
        // 1438.
        EXPECT_EQ(byteCount(window), QStringLiteral("Bytes Used : 1"));
        // Without a node chosen ADD VARIABLE says that one must be.
        type(window, "E_Var_Desc", "Flow");
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "btn_Add_Var");
        EXPECT_TRUE(treeTexts(window).isEmpty());
        ASSERT_EQ(messageIds(fixture), QList<int> {3305});
        EXPECT_EQ(fixture.desktop.messages().last().kind, MessageKind::Error);

        type(window, "E_Description", "Heat");
        type(window, "E_Primary", "5");
        control<QCheckBox>(window, "CB_Node_State").setChecked(true);
        clickButton(window, "btn_Add_Node");
        EXPECT_EQ(treeTexts(window), QStringList {QStringLiteral("ID 5 - Heat")});
        // The node added takes the variables.
        type(window, "E_Var_Desc", "Flow");
        // Index 1 is a length of two bytes, as the exported map in ExportsTheAddressMap shows for
        // Dim 1.
        control<QComboBox>(window, "CB_Dim").setCurrentIndex(1);
        control<QCheckBox>(window, "CB_Scale").setChecked(true);
        type(window, "E_Storage", "4294967295");
        clickButton(window, "btn_Add_Var");
        EXPECT_EQ(treeTexts(window), (QStringList {QStringLiteral("ID 5 - Heat"), QStringLiteral("  VAR - Flow")}));
        // One byte for the node state, two for the variable and one for its scale make 4. Without
        // the node state and scale boxes the count would be 2.
        EXPECT_EQ(byteCount(window), QStringLiteral("Bytes Used : 4"));

        // Another node of the same primary address is refused; the same number as a secondary address is not.
        select(window, 0, 0);
        // 4294967295 is the largest unsigned 32-bit value. A signed int anywhere between field,
        // node and file would lose it.
        EXPECT_EQ(control<QLineEdit>(window, "E_Storage").text(), QStringLiteral("4294967295"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        // The page still holds primary address 5, which the first node has, so the add is refused
        // with 3909 and the tree stays as it was.
        clickButton(window, "btn_Add_Node");
        EXPECT_EQ(messageIds(fixture), (QList<int> {3305, 3909}));
        control<QRadioButton>(window, "RB_Secondary").setChecked(true);
        type(window, "E_Secondary", "5");
        type(window, "E_Description", "Cold");
        clickButton(window, "btn_Add_Node");
        // The tree shows a secondary address in the same form as a primary one, so two lines
        // starting with "ID 5" are legitimate here.
        EXPECT_EQ(treeTexts(window).last(), QStringLiteral("ID 5 - Cold"));
        clickButton(window, "Btn_OK");
    });
    // The script above runs inside this call. The file may be read only after it, once OK has
    // written it.
    EXPECT_EQ(editor(fixture).showModal(), QDialog::Accepted);

    const MBusNetworkRead read = readMBusNetwork(fixture.projectFile(QStringLiteral("M_Bus.xml")));
    ASSERT_EQ(read.network.size(), 2u);
    const TNodo &heat = read.network[0];
    EXPECT_TRUE(heat.Enable);
    EXPECT_EQ(heat.Node_ID_Type, 0);
    EXPECT_EQ(heat.Node_ID_Primary, 5);
    EXPECT_EQ(heat.Node_State, 1);
    ASSERT_EQ(heat.Var_List.size(), 1u);
    EXPECT_EQ(heat.Var_List[0].Description, QStringLiteral("Flow"));
    EXPECT_EQ(heat.Var_List[0].Dimension, 1);
    EXPECT_TRUE(heat.Var_List[0].Scale);
    EXPECT_EQ(heat.Var_List[0].Storage_Number, 4294967295u);
    // The position is the byte offset in the map: the node state takes byte 0, so the first
    // variable starts at 1.
    EXPECT_EQ(heat.Var_List[0].Position, 1);
    EXPECT_EQ(read.network[1].Node_ID_Type, 1);
    EXPECT_EQ(read.network[1].Node_ID_Secondary, 5);
    // The second node was made while a variable was selected: it holds the page's node fields, no variables.
    EXPECT_TRUE(read.network[1].Var_List.empty());
}

TEST(TFMeter_Bus, NodesEnteredOneAfterAnotherAreEachKept)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        // Held by reference for the whole script; the marked item is compared again after the
        // paste.
        auto &tree = control<QTreeWidget>(window, "TW");
        // Each node made is marked, but the node button keeps adding: the next meter typed is a node of its own.
        const std::pair<const char *, const char *> meters[] = {{"meterA", "1"}, {"meterB", "2"}};
        for (const auto &[description, address] : meters) {
            type(window, "E_Description", description);
            type(window, "E_Primary", address);
            clickButton(window, "btn_Add_Node");
            // The new node goes to the end of the list and becomes the current item, so the next
            // variable lands in it.
            EXPECT_EQ(tree.currentItem(), root(window).child(root(window).childCount() - 1));
            // The button's text tells which of two things it will do. If marking the new node
            // switched it to MODIFY NODE, meterB would overwrite meterA and one meter would be
            // lost.
            EXPECT_EQ(buttonText(window, "btn_Add_Node"), QStringLiteral("ADD NODE"));
        }
        // The node marked takes the variable, and the variable button keeps adding too.
        type(window, "E_Var_Desc", "Flow");
        clickButton(window, "btn_Add_Var");
        EXPECT_EQ(buttonText(window, "btn_Add_Var"), QStringLiteral("ADD VARIABLE"));

        // A node pasted is marked as one added is; Return confirms its address.
        trigger(window, "CopyNode1");
        // This nested script must be in place before PasteNode1 is triggered, because the action
        // opens the address dialog and waits for it.
        fixture.desktop.answerModal(QStringLiteral("FNewIDNode"), [&](QDialog &dialog) {
            type(dialog, "E_Primary", "3");
            QTest::keyClick(&control<QLineEdit>(dialog, "E_Primary"), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        });
        trigger(window, "PasteNode1");
        // The paste is appended as third node. It was copied from meterB after Flow was added, so
        // it starts out with a Flow variable of its own.
        QTreeWidgetItem *pasted = root(window).child(2);
        EXPECT_EQ(tree.currentItem(), pasted);
        EXPECT_EQ(buttonText(window, "btn_Add_Node"), QStringLiteral("ADD NODE"));
        type(window, "E_Var_Desc", "Volume");
        clickButton(window, "btn_Add_Var");

        // Chosen by a click, even the node marked already, a node is modified in place.
        click(window, pasted);
        // The pasted node was current before the click, so a change of current item cannot be what
        // switches the button. The click itself has to count as the user's choice.
        EXPECT_EQ(buttonText(window, "btn_Add_Node"), QStringLiteral("MODIFY NODE"));
        type(window, "E_Description", "meterC");
        clickButton(window, "btn_Add_Node");
        click(window, root(window).child(0));
        // Choosing a node loads its fields into the page. The description edited next is therefore
        // meterA's, and its address 1 is written back unchanged.
        EXPECT_EQ(control<QLineEdit>(window, "E_Description").text(), QStringLiteral("meterA"));
        type(window, "E_Description", "meterA1");
        clickButton(window, "btn_Add_Node");
        // Volume appears under meterC and not under meterB, which proves that the paste made a
        // separate list of variables and not one shared with the source.
        EXPECT_EQ(treeTexts(window),
            (QStringList {QStringLiteral("ID 1 - meterA1"), QStringLiteral("ID 2 - meterB"),
                QStringLiteral("  VAR - Flow"), QStringLiteral("ID 3 - meterC"), QStringLiteral("  VAR - Flow"),
                QStringLiteral("  VAR - Volume")}));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(editor(fixture).showModal(), QDialog::Accepted);
    // Modifying a node at its own address must not be taken for a duplicate: no message appeared
    // during the whole script.
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    const MBusNetworkRead read = readMBusNetwork(fixture.projectFile(QStringLiteral("M_Bus.xml")));
    ASSERT_EQ(read.network.size(), 3u);
    const struct {
        const char *description;
        int address;
        QStringList variables;
    } expected[] = {
        {"meterA1", 1, {}},
        {"meterB", 2, {QStringLiteral("Flow")}},
        {"meterC", 3, {QStringLiteral("Flow"), QStringLiteral("Volume")}},
    };
    // The file keeps the order of the tree, so nodes are compared by index.
    for (size_t n = 0; n < 3; ++n) {
        const TNodo &node = read.network[n];
        EXPECT_EQ(node.Description, QString::fromLatin1(expected[n].description));
        EXPECT_EQ(node.Node_ID_Type, 0);
        EXPECT_EQ(node.Node_ID_Primary, expected[n].address);
        QStringList variables;
        for (const TVariabile &variable : node.Var_List)
            variables.append(variable.Description);
        EXPECT_EQ(variables, expected[n].variables) << n;
    }
}

TEST(TFMeter_Bus, ANeighbourMarkedAfterADeleteIsNotModified)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.dir.write(NetworkFile,
        "<M-Bus_Network><Nodo Descrizione=\"a\" ID_Primary=\"1\"/><Nodo Descrizione=\"b\" ID_Primary=\"2\"/>"
        "</M-Bus_Network>");
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        // Selecting node b puts the node button in modify mode, the state that must not carry over
        // to its neighbour.
        select(window, 1);
        fixture.desktop.answerMessage(MessageButton::Yes);
        trigger(window, "DeleteItems1");
        // Once b is gone its neighbour a becomes current without the user choosing it. The button
        // must still say ADD NODE, or the typed c at address 3 would replace a.
        EXPECT_EQ(control<QTreeWidget>(window, "TW").currentItem(), root(window).child(0));
        EXPECT_EQ(buttonText(window, "btn_Add_Node"), QStringLiteral("ADD NODE"));
        type(window, "E_Description", "c");
        type(window, "E_Primary", "3");
        clickButton(window, "btn_Add_Node");
        EXPECT_EQ(treeTexts(window), (QStringList {QStringLiteral("ID 1 - a"), QStringLiteral("ID 3 - c")}));
    });
    editor(fixture).showModal();
}

TEST(TFMeter_Bus, TheByteCountAgainstTheLimit)
{
    struct Case {
        const char *length;
        bool saved;
    };
    // The limit is inclusive: 1438 bytes are saved, 1439 are refused. Each length gets its own
    // fixture, so that files and messages do not mix.
    for (const Case c : {Case {"1438", true}, Case {"1439", false}}) {
        ProgramFixture fixture(400, QStringLiteral("P"));
        // With Dim 7 the size comes from the Length attribute, so one variable is enough to reach
        // any count. The temporary byte array lives until the call has returned, which is long
        // enough for constData.
        const QByteArray file = oneVariable((QByteArray("Dim=\"7\" Length=\"") + c.length + "\"").constData());
        fixture.dir.write(NetworkFile, file);
        fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
            // Selecting the node puts the button in modify mode, so the new description below
            // changes this node and adds none.
            select(window, 0);
            EXPECT_EQ(byteCount(window), QStringLiteral("Bytes Used : ") + QString::fromLatin1(c.length));
            // A change, so that the file written differs from the one read.
            control<QLineEdit>(window, "E_Description").setText(QStringLiteral("n"));
            clickButton(window, "btn_Add_Node");
            // An answer is lined up only where the warning is expected; the saved case must run
            // without any message.
            if (!c.saved)
                fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            // The warning stops the save and leaves the window open, so the user can shorten the
            // configuration.
            EXPECT_EQ(window.isVisible(), !c.saved) << c.length;
        });
        editor(fixture).showModal();
        if (c.saved) {
            EXPECT_TRUE(fixture.desktop.messages().isEmpty());
            // The changed description makes the bytes differ, which tells a real save from a file
            // simply left alone.
            EXPECT_NE(fixture.dir.read(NetworkFile), file);
        } else {
            ASSERT_EQ(fixture.desktop.messages().size(), 1);
            EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
            EXPECT_EQ(fixture.desktop.messages()[0].text,
                QStringLiteral("Warning!! Bytes Used for the configuration are major of the Bytes set in the "
                               "Set Communication Section (1438)"));
            // The refused save must leave the file as it was, byte for byte.
            EXPECT_EQ(fixture.dir.read(NetworkFile), file);
        }
    }
}

TEST(TFMeter_Bus, ANodeAddedAndItsVariableAreInView)
{
    // A network taller than the tree: the node added goes below the part shown.
    ProgramFixture fixture(400, QStringLiteral("P"));
    QByteArray file("<M-Bus_Network>");
    // Addresses 1 to 50 are taken, so the node typed below can have 51 and will be child number
    // 50, counting from 0.
    for (int address = 1; address <= 50; ++address)
        file += "<Nodo Descrizione=\"n\" ID_Primary=\"" + QByteArray::number(address) + "\"/>";
    fixture.dir.write(NetworkFile, file + "</M-Bus_Network>");
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        auto &tree = control<QTreeWidget>(window, "TW");
        type(window, "E_Description", "Last");
        type(window, "E_Primary", "51");
        clickButton(window, "btn_Add_Node");
        // An assertion and not an expectation: child(50) would be null if the add had failed, and
        // the lines below dereference it.
        ASSERT_EQ(root(window).childCount(), 51);
        QTreeWidgetItem *added = root(window).child(50);
        EXPECT_EQ(added->text(0), QStringLiteral("ID 51 - Last"));
        EXPECT_EQ(tree.currentItem(), added);
        EXPECT_TRUE(added->isSelected());
        EXPECT_TRUE(inView(window, added));
        // Marking the new node must leave its own values on the page, not those of another node.
        EXPECT_EQ(control<QLineEdit>(window, "E_Primary").text(), QStringLiteral("51"));
        // The variable added shows under its node, opened for it, and the tree scrolls down to it.
        type(window, "E_Var_Desc", "Flow");
        clickButton(window, "btn_Add_Var");
        EXPECT_EQ(treeTexts(window).last(), QStringLiteral("  VAR - Flow"));
        // A variable under a closed node would be invisible, so the add has to open the node
        // before it scrolls.
        EXPECT_TRUE(added->isExpanded());
        EXPECT_TRUE(inView(window, added->child(0)));
        type(window, "E_Var_Desc", "Volume");
        clickButton(window, "btn_Add_Var");
        EXPECT_TRUE(inView(window, added->child(1)));
        clickButton(window, "Btn_Cancel");
    });
    // This answers the question about unsaved changes that Cancel raises at the end of the script.
    // It is lined up here because it must exist before showModal runs.
    fixture.desktop.answerMessage(MessageButton::Yes);
    editor(fixture).showModal();
}

TEST(TFMeter_Bus, StoredIndexesOutsideTheListsAreKept)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    // The values lie beyond the entries of the combo boxes. Type is changed with replace because
    // oneVariable writes that attribute itself.
    fixture.dir.write(NetworkFile,
        oneVariable("Dim=\"9\" VIFE=\"200\" Post_Operation=\"20\"", "Swap_IN=\"4\" Cut_After=\"252\"")
            .replace("Type=\"0\"", "Type=\"30\""));
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        select(window, 0, 0);
        // -1 means that no entry is chosen. Written back as it stands, it would destroy the stored
        // 200, so the editor has to keep the original number when the box shows no choice.
        EXPECT_EQ(control<QComboBox>(window, "CB_VIFE").currentIndex(), -1);
        // Modifies the variable with nothing edited, which sends its page through a full load and
        // store.
        clickButton(window, "btn_Add_Var");
        select(window, 0);
        // The same round trip for the node's own fields, Swap_IN and Cut_After.
        clickButton(window, "btn_Add_Node");
        clickButton(window, "Btn_OK");
    });
    editor(fixture).showModal();
    const MBusNetworkRead read = readMBusNetwork(fixture.projectFile(QStringLiteral("M_Bus.xml")));
    // One node in the file shows that both buttons modified the selected item and added nothing.
    ASSERT_EQ(read.network.size(), 1u);
    EXPECT_EQ(read.network[0].Swap_Ident, 4);
    EXPECT_EQ(read.network[0].Cut_After, 252);
    // at(0) throws if the variable is gone, which fails the test in place of reading past the end
    // of the list.
    const TVariabile &v = read.network[0].Var_List.at(0);
    EXPECT_EQ(v.Type_Of_Data, 30);
    EXPECT_EQ(v.Dimension, 9);
    EXPECT_EQ(v.VIFE, 200);
    EXPECT_EQ(v.Post_Operation, 20);
}

TEST(TFMeter_Bus, PasteANodeAtANewAddress)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.dir.write(NetworkFile,
        oneVariable(
            "Dim=\"1\" Post_Operation=\"3\" Conv_Float=\"1\"", "Enable_Access_Number=\"1\" Reset_App_Code=\"9\""));
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        // There is nothing to paste before the first copy, so the action starts disabled.
        EXPECT_FALSE(control<QAction>(window, "PasteNode1").isEnabled());
        fixture.desktop.answerMessage(MessageButton::Ok);
        // No node is chosen yet: the copy is refused with 3854. After the same action on a
        // selected node, PasteNode1 becomes enabled.
        trigger(window, "CopyNode1");
        EXPECT_EQ(messageIds(fixture), QList<int> {3854});
        select(window, 0);
        trigger(window, "CopyNode1");
        EXPECT_TRUE(control<QAction>(window, "PasteNode1").isEnabled());

        fixture.desktop.answerModal(QStringLiteral("FNewIDNode"), [&](QDialog &dialog) {
            EXPECT_TRUE(control<QRadioButton>(dialog, "RB_Primary").isChecked());
            // The dialog starts with the address of the copied node. That address is in use by the
            // source, so confirming it unchanged is refused with 3848 and the dialog stays open
            // for another try.
            EXPECT_EQ(control<QLineEdit>(dialog, "E_Primary").text(), QStringLiteral("5"));
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(dialog, "Btn_OK");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(messageIds(fixture).last(), 3848);
            type(dialog, "E_Primary", "6");
            clickButton(dialog, "Btn_OK");
        });
        trigger(window, "PasteNode1");
        // mid(2) skips the source node and its variable, leaving the two lines of the paste.
        EXPECT_EQ(treeTexts(window).mid(2), (QStringList {QStringLiteral("ID 6 - m"), QStringLiteral("  VAR - v")}));
        clickButton(window, "Btn_OK");
    });
    editor(fixture).showModal();
    const MBusNetworkRead read = readMBusNetwork(fixture.projectFile(QStringLiteral("M_Bus.xml")));
    ASSERT_EQ(read.network.size(), 2u);
    const TNodo &pasted = read.network[1];
    EXPECT_EQ(pasted.Node_ID_Primary, 6);
    // A paste is not a full copy. The node loses its access number and reset code settings, and
    // the variable loses Post_Operation and Conv_Float, while the dimension stays. Code that
    // copies the whole structure in one go would break these expectations.
    EXPECT_EQ(pasted.Enable_AN, 0);
    EXPECT_EQ(pasted.Reset_App_Code, QString());
    ASSERT_EQ(pasted.Var_List.size(), 1u);
    EXPECT_EQ(pasted.Var_List[0].Dimension, 1);
    EXPECT_EQ(pasted.Var_List[0].Post_Operation, 0);
    EXPECT_FALSE(pasted.Var_List[0].Conv_Float);
}

// The dialog opens on the copied node's address, selected: the address the user types replaces it.
TEST(TFMeter_Bus, TheAddressTypedForAPastedNodeReplacesTheCopiedOne)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.dir.write(NetworkFile, oneVariable("Dim=\"1\""));
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        select(window, 0);
        trigger(window, "CopyNode1");
        fixture.desktop.answerModal(QStringLiteral("FNewIDNode"), [&](QDialog &dialog) {
            // focusWidget is null while the application has no active window, so the dialog is
            // activated and waited for before keys are sent to whatever has the focus.
            QApplication::setActiveWindow(&dialog);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // The test would prove nothing if it put the focus there itself: the dialog must
            // already have it in the address field.
            ASSERT_EQ(QApplication::focusWidget(), &control<QLineEdit>(dialog, "E_Primary"));
            // If the old text were not selected, the 7 would be added to the copied 5 and the
            // address would become something like 57. The tree and the file below both expect 7.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        });
        trigger(window, "PasteNode1");
        EXPECT_EQ(treeTexts(window),
            (QStringList {QStringLiteral("ID 5 - m"), QStringLiteral("  VAR - v"), QStringLiteral("ID 7 - m"),
                QStringLiteral("  VAR - v")}));
        clickButton(window, "Btn_OK");
    });
    editor(fixture).showModal();
    // Address 7 is free, so the paste passes at the first try and no refusal is shown.
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    const MBusNetworkRead read = readMBusNetwork(fixture.projectFile(QStringLiteral("M_Bus.xml")));
    ASSERT_EQ(read.network.size(), 2u);
    EXPECT_EQ(read.network[1].Node_ID_Type, 0);
    EXPECT_EQ(read.network[1].Node_ID_Primary, 7);
}

// Each showing starts from the file: a showing left without OK leaves nothing of its own on the pages, so that ADD
// NODE in the next one adds a new node, not the one dropped.
TEST(TFMeter_Bus, AShowingAfterOneLeftWithoutOkHoldsNothingOfIt)
{
    // Each way out gets a new fixture, so the file and the message list start fresh.
    for (const WayOut &c : waysOut) {
        ProgramFixture fixture(400, QStringLiteral("P"));
        fixture.dir.write(NetworkFile, "<M-Bus_Network><Nodo Descrizione=\"kept\" ID_Primary=\"2\"/></M-Bus_Network>");
        fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
            type(window, "E_Description", "dropped");
            type(window, "E_Primary", "5");
            control<QCheckBox>(window, "CB_Node_State").setChecked(true);
            clickButton(window, "btn_Add_Node");
            type(window, "E_Var_Desc", "flow");
            clickButton(window, "btn_Add_Var");
            // The file's node, the typed node and its variable make three lines.
            EXPECT_EQ(treeTexts(window).size(), 3) << c.way;
            // Yes confirms leaving with unsaved changes, so the typed node must not reach the file
            // or the next showing.
            fixture.desktop.answerMessage(MessageButton::Yes);
            c.leave(window);
            EXPECT_FALSE(window.isVisible()) << c.way;
        });
        editor(fixture).showModal();

        fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
            EXPECT_EQ(treeTexts(window), QStringList {QStringLiteral("ID 2 - kept")}) << c.way;
            // The pages show a new node and a new variable, as in the window's first showing.
            EXPECT_EQ(control<QLineEdit>(window, "E_Description").text(), QString()) << c.way;
            EXPECT_TRUE(control<QRadioButton>(window, "RB_Primary").isChecked()) << c.way;
            // A new node starts at primary address 1. The file's node has address 2, so adding the
            // untouched page below meets no duplicate.
            EXPECT_EQ(control<QLineEdit>(window, "E_Primary").text(), QStringLiteral("1")) << c.way;
            EXPECT_FALSE(control<QCheckBox>(window, "CB_Node_State").isChecked()) << c.way;
            EXPECT_EQ(control<QLineEdit>(window, "E_Var_Desc").text(), QString()) << c.way;
            // Adding without typing anything makes leftovers visible: a page still tied to the
            // dropped node would bring back its description, its address 5 or its variable.
            clickButton(window, "btn_Add_Node");
            clickButton(window, "Btn_OK");
        });
        editor(fixture).showModal();
        // The single 3857 comes from leaving the first showing. Opening again, adding a node and
        // saving it asked nothing.
        EXPECT_EQ(messageIds(fixture), QList<int> {3857}) << c.way;
        const MBusNetworkRead read = readMBusNetwork(fixture.projectFile(QStringLiteral("M_Bus.xml")));
        ASSERT_EQ(read.network.size(), 2u) << c.way;
        EXPECT_EQ(read.network[0].Description, QStringLiteral("kept")) << c.way;
        const TNodo &added = read.network[1];
        EXPECT_EQ(added.Description, QString()) << c.way;
        EXPECT_EQ(added.Node_ID_Primary, 1) << c.way;
        // The node state box was ticked in the first showing, so 0 here shows that check boxes are
        // reset as well as text fields.
        EXPECT_EQ(added.Node_State, 0) << c.way;
        EXPECT_TRUE(added.Var_List.empty()) << c.way;
    }
}

TEST(TFMeter_Bus, EveryWayOutAsksOnlyAfterAChange)
{
    for (const WayOut &c : waysOut) {
        ProgramFixture fixture(400, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
            type(window, "E_Description", "n");
            clickButton(window, "btn_Add_Node");
            // Answering No keeps the window open with the typed node still in the tree. The same
            // way out is then tried again with Yes.
            fixture.desktop.answerMessage(MessageButton::No);
            c.leave(window);
            EXPECT_TRUE(window.isVisible()) << c.way;
            EXPECT_EQ(treeTexts(window).size(), 1) << c.way;
            fixture.desktop.answerMessage(MessageButton::Yes);
            c.leave(window);
            EXPECT_FALSE(window.isVisible()) << c.way;
        });
        // Leaving with Yes counts as Rejected, like any cancel, so a caller can tell that nothing
        // was saved.
        EXPECT_EQ(editor(fixture).showModal(), QDialog::Rejected) << c.way;
        EXPECT_EQ(messageIds(fixture), (QList<int> {3857, 3857})) << c.way;
        // There was no network file at the start and dropping the changes must not create one.
        EXPECT_FALSE(fixture.dir.exists(NetworkFile)) << c.way;

        // The second showing changes nothing, so no answer is lined up and the message count must
        // stay at 2.
        fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
            c.leave(window);
            EXPECT_FALSE(window.isVisible()) << c.way;
        });
        EXPECT_EQ(editor(fixture).showModal(), QDialog::Rejected) << c.way;
        EXPECT_EQ(fixture.desktop.messages().size(), 2) << c.way;
    }
}

TEST(TFMeter_Bus, DeleteAsksFirst)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.dir.write(NetworkFile, oneVariable("Dim=\"1\""));
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        select(window, 0, 0);
        // No comes first and must leave both lines in the tree; the same action with Yes then
        // removes the variable but keeps its node.
        fixture.desktop.answerMessage(MessageButton::No);
        trigger(window, "DeleteItems1");
        EXPECT_EQ(treeTexts(window).size(), 2);
        fixture.desktop.answerMessage(MessageButton::Yes);
        trigger(window, "DeleteItems1");
        EXPECT_EQ(treeTexts(window), QStringList {QStringLiteral("ID 5 - m")});
        // A node without variables and without node state counts no more than an empty network.
        EXPECT_EQ(byteCount(window), QStringLiteral("Bytes Used : 1"));
        // With the network item current, the same action clears all nodes. It asks with its own
        // text, 3849, where a variable is asked about with 3851.
        control<QTreeWidget>(window, "TW").setCurrentItem(&root(window));
        fixture.desktop.answerMessage(MessageButton::Yes);
        trigger(window, "DeleteItems1");
        EXPECT_TRUE(treeTexts(window).isEmpty());
    });
    editor(fixture).showModal();
    EXPECT_EQ(messageIds(fixture), (QList<int> {3851, 3851, 3849}));
}

TEST(TFMeter_Bus, ImportReplacesTheFileOnlyWhenWhollyCopied)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    const QByteArray own = oneVariable("Dim=\"1\"");
    // The other file differs in dimension and address, so both the tree and the bytes on disk show
    // which of the two is in use.
    const QByteArray other = oneVariable("Dim=\"2\"").replace("ID_Primary=\"5\"", "ID_Primary=\"8\"");
    fixture.dir.write(NetworkFile, own);
    fixture.dir.write(QStringLiteral("other.xml"), other);
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        // The project's own file is read again: the edits go.
        type(window, "E_Description", "n");
        type(window, "E_Primary", "9");
        clickButton(window, "btn_Add_Node");
        // The click first opens the file dialog and then the question, so both answers are
        // prepared in advance.
        fixture.desktop.answerOpenFile(fixture.projectFile(QStringLiteral("M_Bus.xml")));
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_ImportNet");
        // Two lines are the file's node and its variable; the node typed at address 9 is gone.
        EXPECT_EQ(treeTexts(window).size(), 2);
        EXPECT_EQ(fixture.dir.read(NetworkFile), own);

        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("other.xml")));
        // Refusing must happen before anything is copied: the project's file still has its own
        // bytes afterwards.
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(window, "Btn_ImportNet");
        EXPECT_EQ(fixture.dir.read(NetworkFile), own);

        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("other.xml")));
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_ImportNet");
        EXPECT_EQ(treeTexts(window).first(), QStringLiteral("ID 8 - m"));
        // The import puts the file in place at once, without waiting for OK, and copies it byte
        // for byte.
        EXPECT_EQ(fixture.dir.read(NetworkFile), other);
        // Nothing changed since the import: Cancel asks nothing.
        clickButton(window, "Btn_Cancel");
    });
    editor(fixture).showModal();
    // Reading the project's own file again asks with 3922, because no file is lost. Another file
    // asks with 3306, once for the refused try and once for the accepted one.
    EXPECT_EQ(messageIds(fixture), (QList<int> {3922, 3306, 3306}));
    // The 2 counts nodes, not tree lines: the file's own node and the one typed at address 9.
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QStringLiteral("Importing ") + QDir::toNativeSeparators(fixture.projectFile(QStringLiteral("M_Bus.xml")))
            + QStringLiteral(" reads the project's M-Bus network file again: the nodes in this window (2) are replaced "
                             "by the file's, and any change made here is dropped. Do you want to import it?"));
    // The file imported stays the project's after Cancel.
    EXPECT_EQ(fixture.dir.read(NetworkFile), other);
}

TEST(TFMeter_Bus, ImportAsksBeforeReplacingTheNodesShown)
{
    enum class Shown { TypedWithoutFile, TheFilesNodes, NoneOfTheFilesNodes, NothingWithoutFile };
    struct Case {
        const char *name;
        Shown shown;
        // The question depends on what would be lost: 3306 when the window shows nodes, 3858 when
        // it is empty but a file exists, and 0, meaning no question, when there is neither.
        int question;
    };
    for (const Case c : {Case {"nodes typed, no file yet", Shown::TypedWithoutFile, 3306},
             Case {"the file's nodes", Shown::TheFilesNodes, 3306},
             Case {"every node deleted, the file kept", Shown::NoneOfTheFilesNodes, 3858},
             Case {"nothing, no file", Shown::NothingWithoutFile, 0}}) {
        ProgramFixture fixture(400, QStringLiteral("P"));
        const bool withFile = c.shown == Shown::TheFilesNodes || c.shown == Shown::NoneOfTheFilesNodes;
        const QByteArray own = oneVariable("Dim=\"1\"");
        if (withFile)
            fixture.dir.write(NetworkFile, own);
        const QString other = fixture.dir.filePath(QStringLiteral("other.xml"));
        fixture.dir.write(
            QStringLiteral("other.xml"), "<M-Bus_Network><Nodo Descrizione=\"m\" ID_Primary=\"8\"/></M-Bus_Network>");
        fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
            if (c.shown == Shown::TypedWithoutFile) {
                // The address is not typed: the page's starting value is good enough for a single
                // node.
                type(window, "E_Description", "typed");
                clickButton(window, "btn_Add_Node");
            } else if (c.shown == Shown::NoneOfTheFilesNodes) {
                fixture.desktop.answerMessage(MessageButton::Yes);
                // With no node selected beforehand, the action empties the whole network. The file
                // on disk stays, which is the state this case needs.
                trigger(window, "DeleteItems1");
            }
            const QStringList shownBefore = treeTexts(window);
            // The deletion above has already shown a message in one of the cases, so the checks
            // below count from here and not from zero.
            const qsizetype messagesBefore = fixture.desktop.messages().size();
            // First round, answered with No: neither the tree nor the file may change. The case
            // without a question skips it, as there is nothing to refuse.
            if (c.question != 0) {
                fixture.desktop.answerOpenFile(other);
                fixture.desktop.answerMessage(MessageButton::No);
                clickButton(window, "Btn_ImportNet");
                ASSERT_EQ(fixture.desktop.messages().size(), messagesBefore + 1) << c.name;
                const MessageRequest &asked = fixture.desktop.messages().last();
                EXPECT_EQ(asked.textId, c.question) << c.name;
                EXPECT_EQ(asked.kind, MessageKind::Confirmation) << c.name;
                // The text is compared for 3306 alone. Its count of 1 holds for both cases that
                // use it, since each shows a single node.
                if (c.question == 3306) {
                    EXPECT_EQ(asked.text,
                        QStringLiteral("Importing ") + QDir::toNativeSeparators(other)
                            + QStringLiteral(" replaces the project's M-Bus network file ")
                            + QDir::toNativeSeparators(fixture.projectFile(QStringLiteral("M_Bus.xml")))
                            + QStringLiteral(" now, and the nodes in this window (1) with the nodes it holds. Cancel "
                                             "will not bring the old file back. Do you want to import it?"))
                        << c.name;
                }
                EXPECT_EQ(treeTexts(window), shownBefore) << c.name;
                // Where no file existed, a refused import must not create one either.
                EXPECT_EQ(fixture.dir.exists(NetworkFile), withFile) << c.name;
                if (withFile) {
                    EXPECT_EQ(fixture.dir.read(NetworkFile), own) << c.name;
                }
            }
            fixture.desktop.answerOpenFile(other);
            if (c.question != 0)
                fixture.desktop.answerMessage(MessageButton::Yes);
            clickButton(window, "Btn_ImportNet");
            EXPECT_EQ(treeTexts(window), QStringList {QStringLiteral("ID 8 - m")}) << c.name;
            // Two messages stand for the No and the Yes. In the last case the import runs at once
            // and the count does not move.
            EXPECT_EQ(fixture.desktop.messages().size(), messagesBefore + (c.question != 0 ? 2 : 0)) << c.name;
        });
        editor(fixture).showModal();
        // The script ends without pressing OK, so equal contents show that the import alone
        // replaced or created the project's file.
        EXPECT_EQ(fixture.dir.read(NetworkFile), fixture.dir.read(QStringLiteral("other.xml"))) << c.name;
    }
}

TEST(TFMeter_Bus, ExportsTheAddressMap)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    // The description becomes d and é, with é as the two UTF-8 bytes C3 A9. Node state and scale
    // are switched on so that the map has a line of each kind.
    fixture.dir.write(NetworkFile,
        oneVariable("Dim=\"1\" Scale=\"1\"", "Node_State=\"1\"").replace("Desc=\"v\"", "Desc=\"d\xc3\xa9\""));
    // The map holds é as the single byte E9, not as UTF-8, and ends its lines with CR LF.
    // Positions add up the lengths before them: node state at 0 with length 1, the variable at 1
    // with length 2, its scale at 1 + 2 = 3.
    const QByteArray map = "ID Node; Node Description; Variable Description; Position; Length;\r\n"
                           "5; m; Node State; 0; 1;\r\n"
                           "5; m; d\xe9; 1; 2;\r\n"
                           "5; m; Scale - d\xe9; 3; 1;\r\n";
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        // A name without an extension is written as map.csv. The second name, map.Csv.txt, already
        // has one and is used as it stands.
        fixture.desktop.answerSaveFile(fixture.dir.filePath(QStringLiteral("map")));
        clickButton(window, "Btn_Export_Map");
        fixture.desktop.answerSaveFile(fixture.dir.filePath(QStringLiteral("map.Csv.txt")));
        clickButton(window, "Btn_Export_Map");
    });
    editor(fixture).showModal();
    EXPECT_EQ(fixture.dir.read(QStringLiteral("map.csv")), map);
    EXPECT_EQ(fixture.dir.read(QStringLiteral("map.Csv.txt")), map);
    // The first save dialog opens in the project's folder, whatever folder the chosen file ends up
    // in.
    EXPECT_EQ(fixture.desktop.fileDialogs().at(0).folder, state().Project_Dir);
}

TEST(TFMeter_Bus, AFileThatCannotBeReadOrWrittenIsReported)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    // The node has no Descrizione attribute, which makes the whole file unusable: the window
    // starts with an empty tree, not with the parts that could be read.
    fixture.dir.write(NetworkFile, "<M-Bus_Network><Nodo ID=\"3\"/></M-Bus_Network>");
    fixture.desktop.answerModal(QStringLiteral("FMeter_Bus"), [&](QDialog &window) {
        EXPECT_TRUE(treeTexts(window).isEmpty());
        // The read error is shown before this script runs, so it is already the first message in
        // the list.
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 3921);
        EXPECT_EQ(fixture.desktop.messages()[0].text,
            QDir::toNativeSeparators(fixture.projectFile(QStringLiteral("M_Bus.xml")))
                + QStringLiteral(" was not read: a node or variable has no usable Descrizione attribute. The network "
                                 "starts empty; OK replaces the file."));
        // The file cannot be replaced when a folder stands in its place.
        QFile::remove(fixture.projectFile(QStringLiteral("M_Bus.xml")));
        // A write to this path now has to fail, because a file cannot take the place of a folder
        // with the same name.
        QDir().mkpath(fixture.projectFile(QStringLiteral("M_Bus.xml")));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        // A failed save reports 3923 and keeps the window open, so the entries are not lost with
        // it.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(messageIds(fixture).last(), 3923);
    });
    // Answers the message about the unreadable file. It appears as the window opens, before the
    // script gets its turn, so the script could not provide this answer itself.
    fixture.desktop.answerMessage(MessageButton::Ok);
    editor(fixture).showModal();
}
