/*
 * Gives the caller's window a size and a label it owns.
 */
#include "BareWindow.h"

#include <QLabel>
#include <QWidget>

void buildBareWindow(QWidget &window)
{
    window.resize(694, 506);
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    label->adjustSize();
}
