/*
 * Without a visible, enabled push or tool button in focus, Enter is ignored, so that Qt can offer
 * it to the parent widget, but the result is still true. Check boxes are not clicked.
 */
#include "common/EnterKey.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

bool clickFocusedButtonOnEnter(QWidget &window, QKeyEvent &event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(window.focusWidget());
    if (button && button->isVisible() && button->isEnabled()
        && (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))) {
        event.accept();
        button->click();
    } else {
        event.ignore();
    }
    return true;
}
