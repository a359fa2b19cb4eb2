// The bare one-window Qt program, started like the real program (the same --close-after-start), so that a
// whole-process measure of both binaries compares the program's start-up with Qt's own.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "BareWindow.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    buildBareWindow(window);
    window.show();
    if (QCoreApplication::arguments().contains(QStringLiteral("--close-after-start")))
        QTimer::singleShot(0, &window, &QWidget::close);
    return application.exec();
}
