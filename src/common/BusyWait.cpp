/*
 * Holds the busy cursor and an event filter on the application object for as long as the object
 * lives, so that input is swallowed before its receiver sees it.
 */
#include "common/BusyWait.h"

#include <QApplication>
#include <QEvent>

BusyWait::BusyWait()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::instance()->installEventFilter(this);
}

BusyWait::~BusyWait()
{
    // Waits that excluded user input from their event processing left it queued: it arrives here and is dropped.
    QCoreApplication::processEvents();
    // The filter goes only after the events above are processed; removed earlier, it would let the
    // queued clicks and keys reach the windows.
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool BusyWait::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    // Paint, timer and other events pass, so the windows stay alive during the wait.
    default:
        return false;
    }
}
