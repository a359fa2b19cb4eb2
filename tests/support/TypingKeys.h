#pragma once

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// How the user enters a field before typing.
enum class Entering {
    Click,
    ClickTwice, // a second click into the field, which has the focus by then
    Tab, // Tab from the control before it
    OpenedInThenClick, // the program puts the focus in the field (a window opens in it), the user clicks into it
};

inline void enter(QWidget *field, Entering entering)
{
    switch (entering) {
    case Entering::Click:
        QTest::mouseClick(field, Qt::LeftButton);
        break;
    case Entering::ClickTwice:
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::mouseClick(field, Qt::LeftButton);
        break;
    case Entering::Tab:
        field->previousInFocusChain()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Entering::OpenedInThenClick:
        field->setFocus();
        QTest::mouseClick(field, Qt::LeftButton);
        break;
    }
}

// Pastes with the field's context menu: a right click into it, which asks the field for its menu as the window
// system does, then a click on the menu's Paste item.
inline void pasteFromMenu(QWidget *field)
{
    const QPoint at = field->rect().center();
    QTest::mouseClick(field, Qt::RightButton, {}, at);
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &asked);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions()) {
        if (action->text().remove(u'&').section(u'\t', 0, 0) == u"Paste") {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    menu->close();
    FAIL() << "the menu has no Paste item";
}

// Types the keys one by one into whichever control has the focus: "\b" is Backspace, "\t" Tab, "~" a press of Shift
// alone (as before a digit on some keyboards), "^" pastes the clipboard, which holds the given text, with the keys and
// "@" with the context menu.
inline void typeKeys(const char *clipboard, const char *keys)
{
    QApplication::clipboard()->setText(QString::fromLatin1(clipboard));
    for (const QChar key : QString::fromLatin1(keys)) {
        if (key == u'^')
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        else if (key == u'@')
            pasteFromMenu(QApplication::focusWidget());
        else if (key == u'\b')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else if (key == u'\t')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (key == u'~')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }
}
