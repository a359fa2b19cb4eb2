/*
 * Checks how generateSandboxKeys asks its questions, picks a folder, runs the key tool and returns
 * the new public key, or nothing when the user declines or a step fails. A ScriptedPlatform stands
 * in for dialogs and program starts: each test queues the answers first, makes the call, and then
 * reads back which messages were shown and which programs were started. The files are real ones in
 * a temporary program folder, so deleting and reading keys is tested on disk.
 */
#include "params/SandboxKeys.h"

#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "common/ProgramState.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

namespace {

// The line break at the end belongs to the expected result: the key is returned just as the tool
// wrote it to the file.
const QString NewKey = QStringLiteral("ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAINew sandbox\n");
constexpr MessageButtons YesNoCancel = MessageButton::Yes | MessageButton::No | MessageButton::Cancel;

} // namespace

class SandboxKeysTest : public ::testing::Test
{
protected:
    // An empty file is enough as the key tool, since the scripted platform answers the start and
    // the file itself is not run. It has to exist because a missing tool is reported as a fault.
    SandboxKeysTest()
    {
        createProgramFolders(st);
        st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential);
        dir.write(QStringLiteral("SSH_Keygen/ssh-keygen"), {});
    }

    QString keyTool() const { return dir.filePath(QStringLiteral("SSH_Keygen/ssh-keygen")); }

    // What the key tool does: it writes the pair into the folder it is given, where no key may be left.
    ScriptedPlatform::ProgramRun writesKeys(const QString &relative) const
    {
        // The folder is captured by value because the lambda runs later, inside
        // generateSandboxKeys, when the argument of writesKeys is gone. The checks thus see the
        // folder at the moment the tool starts, which shows that old keys are deleted before and
        // not after.
        return [this, relative] {
            EXPECT_FALSE(dir.exists(relative + QStringLiteral("/id_rsa")));
            EXPECT_FALSE(dir.exists(relative + QStringLiteral("/id_rsa.pub")));
            dir.write(relative + QStringLiteral("/id_rsa"), "private");
            dir.write(relative + QStringLiteral("/id_rsa.pub"), NewKey.toLatin1());
        };
    }

    // Has to be declared before st, whose initializer uses dir.path(); members are built in this
    // order and destroyed in reverse, so the folder also outlives the state.
    TempProgramDir dir;
    ProgramState st{300, dir.path()};
};

TEST_F(SandboxKeysTest, EmptyFieldRunsTheToolWithoutQuestion)
{
    // Quotes and blanks in the folder's name reach the tool unchanged.
    const QString keys = QStringLiteral("my \"keys\" here");
    dir.write(keys + QStringLiteral("/readme"), {});
    ScriptedPlatform desktop;
    desktop.answerFolder(dir.filePath(keys));
    desktop.answerProgram(0, writesKeys(keys));

    EXPECT_EQ(generateSandboxKeys(QString()), NewKey);
    EXPECT_TRUE(desktop.messages().isEmpty());
    EXPECT_EQ(desktop.startedPrograms(), QStringList{keyTool()});
    // Compared element by element, so the path after -f has to arrive as one argument in spite of
    // its blanks and quotes.
    const QStringList arguments = {QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-C"),
                                   QStringLiteral("sandbox"), QStringLiteral("-f"),
                                   dir.filePath(keys + QStringLiteral("/id_rsa")), QStringLiteral("-N"), QString(),
                                   QStringLiteral("-b"), QStringLiteral("256")};
    EXPECT_EQ(desktop.startedArguments(), QList<QStringList>{arguments});
}

TEST_F(SandboxKeysTest, QuestionsBeforeReplacingKeys)
{
    // A current key asks question 901 before the folder dialog; a folder holding a key (here only id_rsa.pub)
    // asks question 902.
    struct Case {
        const char *name;
        // No value means that the question must not appear. For 901 it also means that the call
        // gets an empty current key.
        std::optional<MessageButton> on901;
        bool folderPicked;
        std::optional<MessageButton> on902;
        bool runs;
    };
    const Case cases[] = {
        {"current key kept on No", MessageButton::No, false, std::nullopt, false},
        {"current key kept on Cancel", MessageButton::Cancel, false, std::nullopt, false},
        {"current key replaced on Yes", MessageButton::Yes, true, std::nullopt, true},
        {"folder dialog cancelled", std::nullopt, false, std::nullopt, false},
        {"keys in the folder kept on No", std::nullopt, true, MessageButton::No, false},
        {"keys in the folder deleted on Yes", std::nullopt, true, MessageButton::Yes, true},
        {"both questions", MessageButton::Yes, true, MessageButton::Yes, true},
    };
    const QString oldKey = QStringLiteral("ssh-ed25519 AAAAOld sandbox\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, such as keys-both-questions. In a shared one, keys
        // written by an earlier case would bring up question 902 where none is expected.
        const QString keys = QStringLiteral("keys-%1").arg(c.name).replace(u' ', u'-');
        dir.write(keys + QStringLiteral("/readme"), {});
        if (c.on902)
            dir.write(keys + QStringLiteral("/id_rsa.pub"), oldKey.toLatin1());
        ScriptedPlatform desktop;
        QList<int> asked;
        if (c.on901) {
            desktop.answerMessage(*c.on901);
            asked.append(901);
        }
        // The dialog is reached only without a current key or after Yes to 901. An empty path
        // plays the cancelled dialog.
        if (!c.on901 || *c.on901 == MessageButton::Yes)
            desktop.answerFolder(c.folderPicked ? dir.filePath(keys) : QString());
        if (c.on902) {
            desktop.answerMessage(*c.on902);
            asked.append(902);
        }
        if (c.runs)
            desktop.answerProgram(0, writesKeys(keys));

        EXPECT_EQ(generateSandboxKeys(c.on901 ? oldKey : QString()), c.runs ? std::optional(NewKey) : std::nullopt);
        QList<int> shown;
        for (const MessageRequest &message : desktop.messages()) {
            shown.append(message.textId);
            EXPECT_EQ(message.kind, MessageKind::Confirmation);
            EXPECT_EQ(message.buttons, YesNoCancel);
        }
        // Compares the order as well as the number of questions: with both, 901 has to come before
        // 902.
        EXPECT_EQ(shown, asked);
        EXPECT_EQ(desktop.startedPrograms().size(), c.runs ? 1 : 0);
        // After No to question 902 the old key has to be untouched on disk, not just the tool left
        // unstarted.
        if (c.on902 && !c.runs) {
            EXPECT_EQ(dir.read(keys + QStringLiteral("/id_rsa.pub")), oldKey.toLatin1());
        }
    }
}

TEST_F(SandboxKeysTest, FaultsOfTheToolAreReported)
{
    struct Case {
        const char *name;
        bool toolPresent;
        std::optional<int> exitCode;  // none: the tool cannot start
        bool writesKey;
        const char *reported;
    };
    // The failing tool does write a key, yet the result has to be empty: the exit code counts, not
    // the presence of the file. In the first case the exit code is not used, as the tool is never
    // started.
    const Case cases[] = {
        {"missing tool", false, 0, false, "was not found"},
        {"tool cannot start", true, std::nullopt, false, "could not be started"},
        {"tool fails", true, 1, true, "failed with exit code 1"},
        {"no public key written", true, 0, false, "did not write the public key"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tool file is set up anew for each case, since the missing-tool case deletes it and
        // the later ones need it back.
        if (!c.toolPresent)
            QFile::remove(keyTool());
        else
            dir.write(QStringLiteral("SSH_Keygen/ssh-keygen"), {});
        const QString keys = QStringLiteral("keys-%1").arg(c.name).replace(u' ', u'-');
        dir.write(keys + QStringLiteral("/readme"), {});
        ScriptedPlatform desktop;
        desktop.answerFolder(dir.filePath(keys));
        // For the missing tool no program answer is queued, because the fault has to be found
        // before any start.
        if (c.toolPresent && c.exitCode)
            desktop.answerProgram(*c.exitCode, c.writesKey ? writesKeys(keys) : ScriptedPlatform::ProgramRun());
        else if (c.toolPresent)
            desktop.answerProgramNotStarted();
        desktop.answerMessage(MessageButton::Ok);

        EXPECT_EQ(generateSandboxKeys(QString()), std::nullopt);
        ASSERT_EQ(desktop.messages().size(), 1);
        EXPECT_EQ(desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_TRUE(desktop.messages()[0].text.contains(QString::fromLatin1(c.reported)))
            << desktop.messages()[0].text.toStdString();
        // A tool that cannot start still counts as one attempt; only the missing tool leaves the
        // list empty.
        EXPECT_EQ(desktop.startedPrograms().size(), c.toolPresent ? 1 : 0);
    }
}

TEST_F(SandboxKeysTest, OldKeysThatCannotBeDeletedAreReported)
{
    // A folder named like the private key cannot be deleted as a key file.
    dir.write(QStringLiteral("keys/id_rsa/inside"), {});
    ScriptedPlatform desktop;
    desktop.answerFolder(dir.filePath(QStringLiteral("keys")));
    desktop.answerMessage(MessageButton::Yes);
    desktop.answerMessage(MessageButton::Ok);

    EXPECT_EQ(generateSandboxKeys(QString()), std::nullopt);
    ASSERT_EQ(desktop.messages().size(), 2);
    EXPECT_EQ(desktop.messages()[0].textId, 902);
    EXPECT_EQ(desktop.messages()[1].kind, MessageKind::Error);
    // With an old key still in place, the tool must not be started.
    EXPECT_TRUE(desktop.startedPrograms().isEmpty());
}

TEST_F(SandboxKeysTest, KeyToolFromTheProgramSettings)
{
    const QString tool = dir.filePath(QStringLiteral("tools/keygen"));
    dir.write(QStringLiteral("tools/keygen"), {});
    dir.write(QStringLiteral("Tessaran.ini"), "[Tools]\nKeyTool=" + tool.toUtf8() + "\n");
    // The fixture built st before the file existed, so the settings have to be loaded after the
    // write to pick up KeyTool.
    st.Settings = ProgramSettings::load(dir.path());
    dir.write(QStringLiteral("keys/readme"), {});
    ScriptedPlatform desktop;
    desktop.answerFolder(dir.filePath(QStringLiteral("keys")));
    desktop.answerProgram(0, writesKeys(QStringLiteral("keys")));

    EXPECT_EQ(generateSandboxKeys(QString()), NewKey);
    // The default tool from the fixture is still in SSH_Keygen, so this shows that the path from
    // the settings takes precedence over it.
    EXPECT_EQ(desktop.startedPrograms(), QStringList{tool});
}
