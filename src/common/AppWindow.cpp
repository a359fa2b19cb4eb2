#include "common/AppWindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

#include "common/EnterKey.h"
#include "common/VisualTabOrder.h"
#include "platform/Platform.h"

AppWindow::AppWindow(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

int AppWindow::showModal()
{
    return platform().showModal(*this);
}

void AppWindow::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    build();
    if (m_textsPending)
        Set_Lang();
}

void AppWindow::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    // Built before the window becomes visible, so that its new controls are shown with it.
    if (visible)
        ensureBuilt();
    // The focus left where the window was closed last time gives way to the first field, unless the window puts it
    // somewhere itself while it is being shown.
    if (opening && focusWidget())
        focusWidget()->clearFocus();
    QDialog::setVisible(visible);
    if (!visible)
        return;
    // Showing makes the first button that can be a default one the default; panels may join the window while it is
    // shown, so every button is looked at afterwards.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    orderTabsVisually(*this);
    // Only as it opens: a window shown again while open keeps the user's focus and what the user selected.
    if (opening)
        focusFirstField(*this);
}

void AppWindow::keyPressEvent(QKeyEvent *event)
{
    // A button added to the window after it was shown could still become a default one when it takes the focus:
    // Enter clicks only the focused button, never a default one.
    if (!clickFocusedButtonOnEnter(*this, *event))
        QDialog::keyPressEvent(event);
}

bool AppWindow::focusNextPrevChild(bool next)
{
    // Panels come, go and move while the window is shown (a product code shows the modem's panel): Tab follows
    // the controls where they are now.
    orderTabsVisually(*this);
    return QDialog::focusNextPrevChild(next);
}

void AppWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void AppWindow::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}
