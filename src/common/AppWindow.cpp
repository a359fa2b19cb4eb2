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
