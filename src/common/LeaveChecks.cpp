#include "common/LeaveChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QMouseEvent>

#include "common/FieldFocus.h"

LeaveChecks::LeaveChecks(QObject *parent, QAbstractButton &cancel, Check check)
    : QObject(parent), m_check(std::move(check))
{
    cancel.setFocusPolicy(Qt::TabFocus);
}

void LeaveChecks::checkOnLeaving(QWidget *field)
{
    m_fields.append(field);
    field->installEventFilter(this);
}

void LeaveChecks::holdClicksOn(QWidget *control)
{
    m_held.append(control);
    control->installEventFilter(this);
}

void LeaveChecks::holdChoiceIn(QAbstractItemView *view)
{
    holdClicksOn(view->viewport());
}

bool LeaveChecks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && m_fields.contains(watched)) {
        // Focus lost to a message box or another application is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        auto *field = static_cast<QWidget *>(watched);
        if (m_check(*field)) {
            if (m_refusing == field)
                m_refusing = nullptr;
            return false;
        }
        // The field keeps the focus with the refused text selected, for the user to type the value again. It is not
        // told that it was left: that would drop the selection.
        m_refusing = field;
        focusField(*field);
        return true;
    }
    if (!m_held.contains(watched) || !holdsClicks(*static_cast<QWidget *>(watched)))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        event->accept();
        return true;
    case QEvent::MouseMove:
        // Dragging with a button held moves the choice too.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            return false;
        event->accept();
        return true;
    default:
        return false;
    }
}

bool LeaveChecks::holdsClicks(const QWidget &control) const
{
    // The window's focus (which returns to it when the window is active again) is still in the refused field.
    return m_refusing && control.window()->focusWidget() == m_refusing;
}
