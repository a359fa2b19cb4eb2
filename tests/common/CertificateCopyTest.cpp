/*
 * Runs copyCertificate against a scripted desktop and a temporary program folder, so a test
 * decides beforehand which file is chosen and how messages are answered. The fixture's choose()
 * queues these answers and then makes the call. The tests compare the returned field value, the
 * recorded dialogs and messages, and the files left on disk. Together they settle when a chosen
 * file is taken as it stands, copied in, put in place of another after a question, or given up
 * with nullopt.
 */
#include "common/CertificateCopy.h"

#include <QFile>

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

namespace {

constexpr int OverwriteTextId = 1858;
const QString AnyFiles = QStringLiteral("Any Files (*)");

} // namespace

class CertificateCopyTest : public ::testing::Test
{
protected:
    CertificateCopyTest() { st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential); }

    // Chooses the file (none cancels) and answers the messages that follow.
    std::optional<QString> choose(const QString &relative, std::initializer_list<MessageButton> answers = {})
    {
        // Queued before the call, because copyCertificate asks for the file while it runs. A null
        // path plays the cancelled dialog.
        desktop.answerOpenFile(relative.isEmpty() ? QString() : dir.filePath(relative));
        for (MessageButton answer : answers)
            desktop.answerMessage(answer);
        return copyCertificate(dir.filePath(QStringLiteral("PROJECTS/Plant")), QStringLiteral("Certificate"),
                               AnyFiles, OverwriteTextId);
    }

    ScriptedPlatform desktop;
    TempProgramDir dir;
    // Must stay below dir: members are built in the order of their declaration, and this one needs
    // the folder's path.
    ProgramState st{205, dir.path()};
};

TEST_F(CertificateCopyTest, FolderIsMadeEvenWhenNothingIsChosen)
{
    // Cancelled, and a file that has gone by the time it is taken.
    for (const QString &chosen : {QString(), QStringLiteral("elsewhere/gone.pem")}) {
        EXPECT_EQ(choose(chosen), std::nullopt) << chosen.toStdString();
        // The cancelled pass comes first and is the one that proves the folder is made; in the
        // second pass it is already there.
        EXPECT_TRUE(dir.exists(QStringLiteral("PROJECTS/Plant/Certificates"))) << chosen.toStdString();
    }
    // A file that has gone is given up as silently as a cancelled dialog, unlike a copy that
    // fails.
    EXPECT_TRUE(desktop.messages().isEmpty());
    ASSERT_EQ(desktop.fileDialogs().size(), 2);
    EXPECT_EQ(desktop.fileDialogs()[0].folder, dir.filePath(QStringLiteral("PROJECTS/Plant/Certificates")));
    EXPECT_EQ(desktop.fileDialogs()[0].filter, AnyFiles);
    EXPECT_EQ(desktop.fileDialogs()[0].title, QStringLiteral("Certificate"));
}

TEST_F(CertificateCopyTest, ProjectsOwnFileIsTakenWithoutQuestionOrCopy)
{
    dir.write(QStringLiteral("PROJECTS/Plant/Certificates/ca.pem"), "own");
    // The link gives the same folder a second path, so a plain comparison of path texts would take
    // linked/ca.pem for a foreign file and ask about overwriting it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("PROJECTS/Plant/Certificates")), dir.filePath(QStringLiteral("linked"))));
    for (const char *path : {"PROJECTS/Plant/Certificates/ca.pem",
                             "PROJECTS/Plant/Certificates/../Certificates/./ca.pem", "linked/ca.pem"}) {
        EXPECT_EQ(choose(QString::fromLatin1(path)), QStringLiteral("ca.pem")) << path;
    }
    EXPECT_TRUE(desktop.messages().isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("PROJECTS/Plant/Certificates/ca.pem")), "own");
}

TEST_F(CertificateCopyTest, FileFromElsewhereIsCopiedIn)
{
    dir.write(QStringLiteral("elsewhere/client.key"), "key");
    EXPECT_EQ(choose(QStringLiteral("elsewhere/client.key")), QStringLiteral("client.key"));
    EXPECT_TRUE(desktop.messages().isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("PROJECTS/Plant/Certificates/client.key")), "key");
    // The source must survive, as the file is copied and not moved.
    EXPECT_EQ(dir.read(QStringLiteral("elsewhere/client.key")), "key");
}

TEST_F(CertificateCopyTest, SameNameInTheFolderIsReplacedOnlyOnYes)
{
    struct Case {
        MessageButton answer;
        std::optional<QString> field;
        QByteArray kept;
    };
    const Case cases[] = {
        {MessageButton::No, std::nullopt, "old"},
        {MessageButton::Cancel, std::nullopt, "old"},
        {MessageButton::Yes, QStringLiteral("ca.pem"), "new"},
    };
    dir.write(QStringLiteral("elsewhere/ca.pem"), "new");
    for (const Case &c : cases) {
        // Written anew in each pass, so that every answer meets an old file of the same name.
        dir.write(QStringLiteral("PROJECTS/Plant/Certificates/ca.pem"), "old");
        EXPECT_EQ(choose(QStringLiteral("elsewhere/ca.pem"), {c.answer}), c.field) << int(c.answer);
        EXPECT_EQ(dir.read(QStringLiteral("PROJECTS/Plant/Certificates/ca.pem")), c.kept) << int(c.answer);
        // Messages pile up over the passes, so the last one belongs to this answer; the count of 3
        // after the loop shows one question per pass.
        const MessageRequest &question = desktop.messages().constLast();
        EXPECT_EQ(question.kind, MessageKind::Confirmation);
        EXPECT_EQ(question.textId, OverwriteTextId);
        EXPECT_EQ(question.buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
        EXPECT_EQ(question.text, st.Lang_Strings.text(OverwriteTextId));
    }
    EXPECT_EQ(desktop.messages().size(), 3);
}

TEST_F(CertificateCopyTest, FailedCopyIsReportedAndTheFieldKeepsItsValue)
{
    // A folder in the way of the copy cannot be replaced by the file.
    dir.write(QStringLiteral("PROJECTS/Plant/Certificates/ca.pem/inside"), {});
    dir.write(QStringLiteral("elsewhere/ca.pem"), "new");
    // Two answers are needed: Yes to the overwrite question, then Ok to the error report, which is
    // therefore messages()[1].
    EXPECT_EQ(choose(QStringLiteral("elsewhere/ca.pem"), {MessageButton::Yes, MessageButton::Ok}), std::nullopt);
    ASSERT_EQ(desktop.messages().size(), 2);
    const MessageRequest &report = desktop.messages()[1];
    EXPECT_EQ(report.kind, MessageKind::Error);
    EXPECT_TRUE(report.text.contains(dir.filePath(QStringLiteral("elsewhere/ca.pem")))) << report.text.toStdString();
    EXPECT_TRUE(dir.exists(QStringLiteral("PROJECTS/Plant/Certificates/ca.pem/inside")));
}
