#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "platform/QtPlatform.h"

// The program for the model fixed by the build. Its folder is the folder of the program file.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("tessaran: no display: set DISPLAY (or WAYLAND_DISPLAY) to show the program's windows.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    QtPlatform desktop;
    setPlatform(&desktop);

    Program program(PRODUCT_TYPE, QCoreApplication::applicationDirPath());
    program.mainWindow().show();
    // Start and close at once: the build's check that the real program comes up and shuts down cleanly.
    if (QCoreApplication::arguments().contains(QStringLiteral("--close-after-start")))
        QTimer::singleShot(0, &program.mainWindow(), &QWidget::close);
    const int result = application.exec();
    setPlatform(nullptr);
    return result;
}
