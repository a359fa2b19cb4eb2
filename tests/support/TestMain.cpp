#include <QApplication>

#include <gtest/gtest.h>

#include "platform/FileSizeSignal.h"

// Every test runs with a QApplication on the offscreen platform, so windows are real but never on a screen. As in
// the program, a save beyond the file-size limit fails rather than ending the tests.
int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
