#include "common/AppWindow.h"

#include <QShowEvent>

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
