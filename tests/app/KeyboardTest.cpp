// Every window is worked with the keyboard alone: it opens ready for typing in its first field, Enter in a field
// clicks nothing, and Enter on a focused button clicks it.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/AppWindow.h"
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

bool reachable(const QWidget *widget, const QWidget &window)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&window) && widget->isEnabled();
}

// The controls Tab reaches, from the start of the window's chain.
QList<QWidget *> tabChain(QWidget &window)
{
    QList<QWidget *> chain;
    for (QWidget *widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain()) {
        if (reachable(widget, window))
            chain.append(widget);
    }
    return chain;
}

std::string nameOf(const QWidget *widget)
{
    return widget ? widget->objectName().toStdString() : std::string("nothing");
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
        const qsizetype at = chain.indexOf(focused);
        ASSERT_GE(at, 0) << where << ": the focus is on " << nameOf(focused) << ", which Tab does not reach";

        // The chain starts at a control, never at OK and Cancel; the focus is on the first text field, or, in a
        // window without one, on no button unless the window has nothing else (the About window's OK).
        const auto isButton = [](const QWidget *widget) { return qobject_cast<const QPushButton *>(widget) != nullptr; };
        const bool onlyButtons = std::all_of(chain.begin(), chain.end(), isButton);
        if (!onlyButtons) {
            EXPECT_FALSE(isButton(chain.first())) << where << ": Tab starts at " << nameOf(chain.first());
            EXPECT_FALSE(isButton(focused)) << where << ": opens on " << nameOf(focused);
        }
        const auto firstField = std::find_if(chain.begin(), chain.end(), isTextField);
        if (firstField != chain.end()) {
            EXPECT_EQ(nameOf(focused), nameOf(*firstField)) << where;
        }

        // Enter where the window opened clicks nothing: no button, no message, the window stays. (Enter in the
        // new-project name, and on a project of the open-project list, is that window's OK.)
        if (!isButton(focused) && window.objectName() != u"FNew_Project" && window.objectName() != u"FOpenConf") {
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

} // namespace

TEST(Keyboard, EveryWindowOpensInItsFirstFieldAndEnterClicksOnlyAFocusedButton)
{
    // A model of each family of steps.
    for (const int type : {0, 4, 9, 27, 100, 105, 205, 300, 400}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.showMainWindow();
        for (AppWindow *window : fixture.program().windows().all())
            checkKeyboard(fixture.desktop, *window, type);
    }
}
