#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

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

// Types the keys one by one into whichever control has the focus: "\b" is Backspace, "\t" Tab and "^" pastes the
// clipboard, which holds the given text.
inline void typeKeys(const char *clipboard, const char *keys)
{
    QApplication::clipboard()->setText(QString::fromLatin1(clipboard));
    for (const QChar key : QString::fromLatin1(keys)) {
        if (key == u'^')
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        else if (key == u'\b')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else if (key == u'\t')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }
}
