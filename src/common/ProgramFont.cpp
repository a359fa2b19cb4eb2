/*
 * Makes 11-pixel DejaVu Sans the default font of the application.
 */
#include "common/ProgramFont.h"

#include <QApplication>
#include <QFont>

void useProgramFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}
