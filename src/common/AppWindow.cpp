#include "common/AppWindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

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
    // Built before the window becomes visible, so that its new controls are shown with it.
    if (visible)
        ensureBuilt();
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
    focusFirstField(*this);
}

void AppWindow::keyPressEvent(QKeyEvent *event)
{
    // A button added to the window after it was shown can still become a default one when it takes the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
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
