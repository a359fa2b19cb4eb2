#pragma once

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include "support/Wait.h"

// The window opened at its client size, has a maximise box and is never made smaller than that size.
inline void expectResizableFrom(QDialog &window, QSize clientSize)
{
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.size(), clientSize);
    window.resize(clientSize - QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), clientSize);
}

// Resizes the window as the user does and checks its frame: the title band spans the width, OK (145 x 28) sits 16
// pixels in from the left edge and Cancel 16 from the right, both 6 above the bottom edge.
inline void resizeAndExpectFrame(QDialog &window, QSize size)
{
    window.resize(size);
    ASSERT_TRUE(waitUntil([&] { return window.size() == size; }));
    auto *title = window.findChild<QWidget *>(QStringLiteral("P_Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->width(), size.width());
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("Btn_OK"));
    auto *cancel = window.findChild<QPushButton *>(QStringLiteral("Btn_Cancel"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(16, size.height() - 34, 145, 28));
    EXPECT_EQ(cancel->geometry(), QRect(size.width() - 161, size.height() - 34, 145, 28));
}
