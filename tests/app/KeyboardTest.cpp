// Every window is worked with the keyboard alone: it opens ready for typing in its first field, Tab reaches each of
// its controls in turn and Shift+Tab goes back, a grid is left by Ctrl+Tab or by Shift+Tab from its first cell,
// Enter in a field clicks nothing, and Enter on a focused button clicks it.

#include <functional>
#include <set>
#include <string>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "bacnet_modbus/TFImportEDEFile.h"
#include "common/AppWindow.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "mbus/TFNewIDNode.h"
#include "output/TFBoot.h"
#include "services/TFTopicTemplate.h"
#include "support/ProgramFixture.h"

namespace {

bool isTextField(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget)) {
        // The edit of a drop-down list or a number field is that control's.
        const QWidget *parent = widget->parentWidget();
        return !qobject_cast<const QComboBox *>(parent) && !qobject_cast<const QAbstractSpinBox *>(parent);
    }
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

// A control Tab stops at; the parts of a drop-down list, a number field or a grid are that control's. Of a group of
// radio buttons Tab stops at one, the one last focused; the arrow keys move within the group.
bool isTabStop(const QWidget *widget, const QWidget &window)
{
    const bool takesTab = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<const QRadioButton *>(widget);
    if (!takesTab || !widget->isVisibleTo(&window) || !widget->isEnabled() || widget->focusProxy())
        return false;
    for (const QWidget *parent = widget->parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
            || qobject_cast<const QAbstractItemView *>(parent))
            return false;
    }
    return true;
}

// The controls Tab stops at, from the start of the window's chain.
QList<QWidget *> tabChain(QWidget &window)
{
    QList<QWidget *> chain;
    for (QWidget *widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain()) {
        if (isTabStop(widget, window))
            chain.append(widget);
    }
    return chain;
}

std::string nameOf(const QWidget *widget)
{
    if (!widget)
        return "nothing";
    return widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName().toStdString();
}

// The stops by name, a group of radio buttons as one.
std::set<std::string> stopNames(const QList<QWidget *> &widgets)
{
    std::set<std::string> names;
    for (const QWidget *widget : widgets) {
        names.insert(qobject_cast<const QRadioButton *>(widget) ? "radio buttons of " + nameOf(widget->parentWidget())
                                                                 : nameOf(widget));
    }
    return names;
}

std::string join(const std::set<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += name + ' ';
    return text;
}

// Moves the focus to the next (previous) control with the keyboard: Tab (Shift+Tab), and out of a grid Ctrl+Tab
// (Shift+Tab from its first cell).
void moveFocus(bool forward)
{
    QWidget *focused = QApplication::focusWidget();
    if (auto *grid = qobject_cast<ListGrid *>(focused)) {
        if (forward) {
            QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
            return;
        }
        grid->selectCell(1, 1);
        while (grid->isDataColumnHidden(grid->selectedColumn()))
            grid->selectCell(1, grid->selectedColumn() + 1);
    }
    QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
}

// The controls the keyboard reaches from the focus until it comes back there; empty when it does not come back
// within the given number of steps.
QList<QWidget *> walkFocus(const QWidget &window, bool forward, qsizetype steps)
{
    QWidget *start = window.focusWidget();
    QList<QWidget *> met{start};
    for (qsizetype step = 0; step < steps; ++step) {
        moveFocus(forward);
        if (window.focusWidget() == start)
            return met;
        met.append(window.focusWidget());
    }
    return {};
}

// Tab goes round every control of the window, back to where it started, and so does Shift+Tab.
void checkWalk(const QWidget &window, const QList<QWidget *> &chain, const std::string &where)
{
    QWidget *focused = window.focusWidget();
    ASSERT_TRUE(chain.contains(focused)) << where << ": the focus is on " << nameOf(focused)
                                         << ", which Tab does not reach";
    const std::string all = join(stopNames(chain));
    EXPECT_EQ(join(stopNames(walkFocus(window, true, chain.size() + 1))), all) << where << ": Tab";
    EXPECT_EQ(join(stopNames(walkFocus(window, false, chain.size() + 1))), all) << where << ": Shift+Tab";
    ASSERT_EQ(window.focusWidget(), focused);
}

// Opens the window as the program does and checks its keyboard behaviour; leaves it closed with Rejected.
void checkKeyboard(ScriptedPlatform &desktop, AppWindow &window, int type)
{
    const std::string where = "type " + std::to_string(type) + ", " + window.objectName().toStdString();
    desktop.answerModal(window.objectName(), [&](QDialog &shown) {
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown)) << where;
        QWidget *focused = shown.focusWidget();
        const QList<QWidget *> chain = tabChain(shown);
        ASSERT_FALSE(chain.isEmpty()) << where;
        ASSERT_NE(focused, nullptr) << where;

        // The chain starts at a control, never at OK and Cancel; the focus is on the first text field, in a window
        // without one on its first grid, and never on a button unless the window has nothing else (the About
        // window's OK).
        const auto isButton = [](const QWidget *widget) { return qobject_cast<const QPushButton *>(widget) != nullptr; };
        const bool onlyButtons = std::all_of(chain.begin(), chain.end(), isButton);
        if (!onlyButtons) {
            EXPECT_FALSE(isButton(chain.first())) << where << ": Tab starts at " << nameOf(chain.first());
            EXPECT_FALSE(isButton(focused)) << where << ": opens on " << nameOf(focused);
        }
        const auto isList
            = [](const QWidget *widget) { return qobject_cast<const QAbstractItemView *>(widget) != nullptr; };
        const auto firstField = std::find_if(chain.begin(), chain.end(), isTextField);
        const auto firstList = std::find_if(chain.begin(), chain.end(), isList);
        if (window.objectName() == u"FPROFINET_Network_Access") {
            // The network window is worked in its device list, above the chosen device's fields.
            EXPECT_EQ(nameOf(focused), "ACG_ListDevice") << where;
        } else if (firstField != chain.end()) {
            EXPECT_EQ(nameOf(focused), nameOf(*firstField)) << where;
        } else if (firstList != chain.end()) {
            EXPECT_EQ(nameOf(focused), nameOf(*firstList)) << where;
        }

        checkWalk(shown, chain, where);

        // Enter where the window opened clicks nothing: no button, no message, the window stays. (Enter in the
        // new-project name, on a project of the open-project list, in the device catalogue and in the new node's
        // address is that window's OK.)
        if (!isButton(focused) && window.objectName() != u"FNew_Project" && window.objectName() != u"FOpenConf"
            && window.objectName() != u"FPROFINETCatalog" && window.objectName() != u"FNewIDNode") {
            const qsizetype messages = desktop.messages().size();
            QTest::keyClick(focused, Qt::Key_Return);
            EXPECT_TRUE(shown.isVisible()) << where << ": Enter in " << nameOf(focused) << " closed the window";
            EXPECT_EQ(desktop.messages().size(), messages) << where;
        }

        // Enter on a focused button clicks it.
        auto *cancel = shown.findChild<QPushButton *>(QStringLiteral("Btn_Cancel"));
        if (!cancel || !cancel->isVisible())
            return;
        cancel->setFocus(Qt::TabFocusReason);
        shown.setResult(QDialog::Accepted);
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_FALSE(shown.isVisible()) << where << ": Enter on Cancel left the window open";
        EXPECT_EQ(shown.result(), QDialog::Rejected) << where;
    });
    // The BACnet master window tells as it opens that the project has no BACnet type yet.
    if (window.objectName() == u"FBACnetAccess")
        desktop.answerMessage(MessageButton::Ok);
    window.showModal();
}

// The main window's buttons are reached by Tab, and Enter or the keypad's Enter on a focused step button clicks it.
void checkMainWindowKeyboard(ProgramFixture &fixture, int type)
{
    const std::string where = "type " + std::to_string(type) + ", main window";
    TFTessaraneFirmWare &main = fixture.mainWindow();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main)) << where;
    const QList<QWidget *> chain = tabChain(main);
    ASSERT_FALSE(chain.isEmpty()) << where;
    chain.first()->setFocus(Qt::TabFocusReason);
    checkWalk(main, chain, where);

    // A screen reader tells the buttons apart: by their captions, a picture button by its name.
    std::set<QString> spoken;
    for (const QWidget *widget : chain) {
        const auto *button = qobject_cast<const QPushButton *>(widget);
        if (!button)
            continue;
        const QString name = button->text().isEmpty() ? button->accessibleName() : button->text();
        EXPECT_FALSE(name.isEmpty()) << where << ": " << nameOf(button) << " has no name";
        EXPECT_TRUE(spoken.insert(name).second) << where << ": two buttons are read as " << name.toStdString();
    }

    auto *newProject = main.findChild<QPushButton *>(QStringLiteral("Btn_New"));
    ASSERT_NE(newProject, nullptr);
    for (const auto &[key, modifier] :
         {std::pair {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
        fixture.desktop.answerModal(QStringLiteral("FNew_Project"), [](QDialog &) {});
        const qsizetype shown = fixture.desktop.modalWindows().size();
        newProject->setFocus(Qt::TabFocusReason);
        QTest::keyClick(newProject, key, modifier);
        EXPECT_EQ(fixture.desktop.modalWindows().size(), shown + 1) << where << ": Enter on the focused step button";
    }
}

// The text of a field the user types in, and the part of it selected.
struct FieldText {
    QString text;
    QString selected;
};

FieldText fieldText(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return {edit->text(), edit->selectedText()};
    if (const auto *number = qobject_cast<const QAbstractSpinBox *>(field))
        return fieldText(number->findChild<QLineEdit *>());
    if (const auto *list = qobject_cast<const QComboBox *>(field))
        return fieldText(list->lineEdit());
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(field))
        return {box->toPlainText(), box->textCursor().selectedText()};
    return {};
}

// Opens the window as the program does, made active as the desktop makes it, and types "7" into the field it opens in:
// the window opens there, with the text given selected, and the key replaces it.
void checkOpensSelected(ScriptedPlatform &desktop, QDialog &window, const char *field, const QString &text)
{
    const std::string where = window.objectName().toStdString();
    desktop.answerModal(window.objectName(), [&](QDialog &shown) {
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown)) << where;
        QWidget *focused = QApplication::focusWidget();
        ASSERT_EQ(nameOf(focused), field) << where;
        EXPECT_EQ(fieldText(focused).text, text) << where;
        EXPECT_EQ(fieldText(focused).selected, text) << where;
        QTest::keyClicks(focused, QStringLiteral("7"));
        EXPECT_EQ(fieldText(focused).text, QStringLiteral("7")) << where;
    });
    platform().showModal(window);
}

} // namespace

// A window opens with the text of the field it puts the focus in selected, as a standard input dialog does, whatever
// filled the field: what the user types replaces it. The windows fill their first field in different ways: from
// what they are given to show, from what the program remembers, from a text kept from the last showing.
TEST(Keyboard, AWindowOpensWithTheTextOfItsFieldSelected)
{
    struct Case {
        int type;
        const char *field;
        std::function<QDialog &(const Windows &)> fill;
        QString text;
    };
    const Case cases[] = {
        {400, "E_Primary",
            [](const Windows &windows) -> QDialog & {
                TNodo copied;
                copied.Node_ID_Primary = 5;
                windows.FNewIDNode->prepare(copied, nullptr);
                return *windows.FNewIDNode;
            },
            QStringLiteral("5")},
        {205, "E_IP1",
            [](const Windows &windows) -> QDialog & {
                state().Last_IP_Address = QStringLiteral("10.1.2.3");
                return *windows.FBoot;
            },
            QStringLiteral("10")},
        {205, "RE_TopicTemplate",
            [](const Windows &windows) -> QDialog & {
                windows.FTopicTemplate->setTemplateText(QStringLiteral("plant/{Serial}/state"));
                return *windows.FTopicTemplate;
            },
            QStringLiteral("plant/{Serial}/state")},
        {300, "E_ID_IP",
            [](const Windows &windows) -> QDialog & {
                windows.FImportEDEFile->ensureBuilt();
                // As the user left it the last time.
                windows.FImportEDEFile->findChild<QLineEdit *>(QStringLiteral("E_ID_IP"))
                    ->setText(QStringLiteral("12"));
                return *windows.FImportEDEFile;
            },
            QStringLiteral("12")},
    };
    for (const Case &c : cases) {
        ProgramFixture fixture(c.type, QStringLiteral("P"));
        checkOpensSelected(fixture.desktop, c.fill(fixture.program().windows()), c.field, c.text);
    }
}

// So does a number field or a drop-down list typed in, should a window open in one.
TEST(Keyboard, ANumberFieldOrAnEditableListOpensWithItsTextSelected)
{
    ProgramFixture fixture;
    for (const bool number : {true, false}) {
        AppWindow window;
        window.setObjectName(QStringLiteral("Probe"));
        if (number) {
            auto *field = new QSpinBox(&window);
            field->setObjectName(QStringLiteral("Field"));
            field->setValue(42);
        } else {
            auto *field = new QComboBox(&window);
            field->setObjectName(QStringLiteral("Field"));
            field->setEditable(true);
            field->addItem(QStringLiteral("42"));
        }
        checkOpensSelected(fixture.desktop, window, "Field", QStringLiteral("42"));
    }
}

TEST(Keyboard, EveryWindowOpensInItsFirstFieldTabReachesEveryControlAndEnterClicksOnlyAFocusedButton)
{
    // A model of each family of steps.
    for (const int type : {0, 4, 9, 27, 100, 105, 205, 300, 400}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.showMainWindow();
        checkMainWindowKeyboard(fixture, type);
        for (AppWindow *window : fixture.program().windows().all())
            checkKeyboard(fixture.desktop, *window, type);
    }
}
