/*
 * Checks the scripted desktop that other tests run against: answers queued on a ScriptedPlatform
 * come back through platform(), and the messages shown are recorded. A dialog without a queued
 * answer, or an answer nobody asked for, has to fail the test.
 */
#include "support/ScriptedPlatform.h"

#include <QDialog>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ScriptedPlatform, AnswersInOrderAndRecords)
{
    ScriptedPlatform desktop;
    desktop.answerMessage(MessageButton::Yes);
    desktop.answerSaveFile(QStringLiteral("/tmp/x.csv"));
    desktop.answerMessage(MessageButton::No);

    EXPECT_EQ(platform().showMessage({MessageKind::Confirmation, QStringLiteral("Sure?"),
                                      MessageButton::Yes | MessageButton::No, 1303}),
              MessageButton::Yes);
    EXPECT_EQ(platform().getSaveFileName({}), QStringLiteral("/tmp/x.csv"));
    EXPECT_EQ(platform().showMessage({MessageKind::Warning, QStringLiteral("Go on?"),
                                      MessageButton::Yes | MessageButton::No}),
              MessageButton::No);
    // The file dialog between the two messages is not counted as a message.
    ASSERT_EQ(desktop.messages().size(), 2);
    EXPECT_EQ(desktop.messages()[0].textId, 1303);
}

TEST(ScriptedPlatform, AnUnexpectedDialogFailsTheTestInsteadOfWaiting)
{
    // The macro wants exactly one failure, so the inner EXPECT_EQ must hold: an unexpected message
    // still returns Ok.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform desktop;
            EXPECT_EQ(platform().showMessage({MessageKind::Error, QStringLiteral("Error! Project not Valid")}),
                      MessageButton::Ok);
        },
        "unexpected message");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform desktop;
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("FAbout"));
            EXPECT_EQ(platform().showModal(dialog), QDialog::Rejected);
        },
        "unexpected modal window FAbout");
    // The block ends the desktop's life inside the macro, so a failure reported then is still
    // caught.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform desktop;
            desktop.answerOpenFile(QStringLiteral("/tmp/a"));
        },
        "never asked for");
}
