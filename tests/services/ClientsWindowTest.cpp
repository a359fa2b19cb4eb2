/*
 * Runs the copy, paste and delete commands of a rule table against two kinds of clients window,
 * HTTP REST clients and FTP servers, in one table-driven test. Each run writes a configuration
 * file with two rules, opens the modal window, scripts the clicks and the answer to a question,
 * and then compares the table's cells, the saved file and the messages shown. What differs between
 * the two kinds sits in a record of numbers and function pointers, so the test body has no branch
 * for either. The file has to be written and the modal answer registered before the window is
 * shown.
 */
#include "services/ClientsWindow.h"

#include <optional>

#include <QDialog>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "services/FtpClientFile.h"
#include "services/HttpClientFile.h"
#include "services/TFFtp_Client.h"
#include "services/TFHTTPREST_Client.h"
#include "support/ProgramFixture.h"

namespace {

// One entry whose first rules have these paths.
template<class Entry> QList<Entry> entryWithRulePaths(const QStringList &paths)
{
    // The one entry is a default one. Its rule slots are indexed without a check, so it must
    // already hold as many slots as there are paths. Slots past the last path keep their defaults.
    QList<Entry> entries(1);
    for (int slot = 0; slot < paths.size(); ++slot)
        entries[0].Rules_List[slot].FPath = paths.at(slot);
    return entries;
}

// The paths of the first entry's first three rules.
template<class Entry> QStringList firstRulePaths(const QList<Entry> &entries)
{
    // A file that gives no entry leads to an empty list here, not to three empty paths, so it
    // cannot match the expected rows of a case.
    QStringList paths;
    for (int slot = 0; slot < 3 && !entries.isEmpty(); ++slot)
        paths.append(entries[0].Rules_List.at(slot).FPath);
    return paths;
}

QString httpFile(ProgramFixture &fixture)
{
    return fixture.projectFile(QStringLiteral("HTTP_REST_Client.xml"));
}

void writeHttpRulePaths(ProgramFixture &fixture, const QStringList &paths)
{
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
    // calling test runs on.
    ASSERT_TRUE(Save_HTTP_REST_Client_Configuration(httpFile(fixture), entryWithRulePaths<TClient>(paths), 205));
}

QStringList savedHttpRulePaths(ProgramFixture &fixture)
{
    QList<TClient> clients;
    Load_HTTP_REST_Client_Configuration(httpFile(fixture), clients);
    return firstRulePaths(clients);
}

ClientsWindow &httpWindow(ProgramFixture &fixture)
{
    return *fixture.program().windows().FHTTPREST_Client;
}

QString ftpFile(ProgramFixture &fixture)
{
    return fixture.projectFile(QStringLiteral("FTP_Client.xml"));
}

void writeFtpRulePaths(ProgramFixture &fixture, const QStringList &paths)
{
    ASSERT_TRUE(Save_FTP_Client_Configuration(ftpFile(fixture), entryWithRulePaths<Ftp::TServer>(paths)));
}

QStringList savedFtpRulePaths(ProgramFixture &fixture)
{
    QList<Ftp::TServer> servers;
    Load_FTP_Client_Configuration(ftpFile(fixture), servers);
    return firstRulePaths(servers);
}

ClientsWindow &ftpWindow(ProgramFixture &fixture)
{
    return *fixture.program().windows().FFtp_Client;
}

// What the rule commands' test needs of a clients window: where its rules are and how its file is written and read.
struct RulesWindow {
    const char *name;
    int productType;
    int pathColumn;
    // The text number of the delete question. Both windows ask in the same words but under
    // different numbers.
    int deleteRowQuestion;
    void (*writeRulePaths)(ProgramFixture &, const QStringList &);
    QStringList (*savedRulePaths)(ProgramFixture &);
    ClientsWindow &(*window)(ProgramFixture &);
};

const RulesWindow rulesWindows[] {
    {"HTTP REST clients", 205, 4, 3180, writeHttpRulePaths, savedHttpRulePaths, httpWindow},
    {"FTP servers", 400, 3, 4182, writeFtpRulePaths, savedFtpRulePaths, ftpWindow},
};

} // namespace

// Paste Row and Delete Row never replace or remove a rule in use without the user's Yes; an empty row takes the
// paste at once. Each case starts from rules /a and /b in rows 1 and 2 with rule 1 copied.
TEST(ClientsWindow, RuleCommandsAskBeforeARuleGoes)
{
    struct Case {
        const char *what;
        const char *button;
        // Counted from 1, as the table's rows are.
        int row;
        // No value means that the command has to act without asking.
        std::optional<MessageButton> answer;
        // The paths of rows 1 to 3 afterwards.
        QStringList paths;
    };
    // With Yes, a paste onto row 2 turns /a, /b into /a, /a, and deleting row 1 moves /b up and
    // leaves row 2 empty. With No, the starting rows stay.
    const QList<Case> cases {
        {"paste onto a rule in use, No", "Btn_PasteRow", 2, MessageButton::No, {"/a", "/b", ""}},
        {"paste onto a rule in use, Yes", "Btn_PasteRow", 2, MessageButton::Yes, {"/a", "/a", ""}},
        {"paste onto an empty row", "Btn_PasteRow", 3, std::nullopt, {"/a", "/b", "/a"}},
        {"delete, No", "Btn_DelRow", 2, MessageButton::No, {"/a", "/b", ""}},
        {"delete, Yes", "Btn_DelRow", 1, MessageButton::Yes, {"/b", "", ""}},
    };
    for (const RulesWindow &described : rulesWindows) {
        for (const Case &test : cases) {
            SCOPED_TRACE(std::string(described.name) + ": " + test.what);
            // A new fixture for each case keeps the message list down to what this case caused.
            ProgramFixture fixture(described.productType, QStringLiteral("P"));
            described.writeRulePaths(fixture, {QStringLiteral("/a"), QStringLiteral("/b")});
            // The handler captures by reference, which holds because showModal below ends within
            // the same iteration.
            fixture.desktop.answerModal(described.window(fixture).objectName(), [&](QDialog &window) {
                auto &rules = *window.findChild<ListGrid *>(QStringLiteral("ACG_Rules"));
                rules.selectCell(1, described.pathColumn);
                clickButton(window, "Btn_CopyRow");
                rules.selectCell(test.row, described.pathColumn);
                // The question comes up during the click, so its answer has to be in place before
                // it.
                if (test.answer)
                    fixture.desktop.answerMessage(*test.answer);
                clickButton(window, test.button);
                QStringList shown;
                // Read while the window is still open, so this checks the table itself; the saved
                // file is compared after OK.
                for (int row = 1; row <= 3; ++row)
                    shown.append(rules.cellText(row, described.pathColumn));
                EXPECT_EQ(shown, test.paths);
                clickButton(window, "Btn_OK");
            });
            EXPECT_EQ(described.window(fixture).showModal(), QDialog::Accepted);
            EXPECT_EQ(described.savedRulePaths(fixture), test.paths);

            const QList<MessageRequest> &messages = fixture.desktop.messages();
            // The button names are compared as QByteArray further down because == on two plain
            // char pointers would compare addresses, not characters.
            if (!test.answer) {
                EXPECT_TRUE(messages.isEmpty());
            } else if (QByteArray(test.button) == "Btn_PasteRow") {
                ASSERT_EQ(messages.size(), 1);
                EXPECT_EQ(messages[0].textId, 1300);
                EXPECT_EQ(messages[0].text, QStringLiteral("Row Already used. Do you want to overwrite the values?"));
            } else {
                ASSERT_EQ(messages.size(), 1);
                EXPECT_EQ(messages[0].textId, described.deleteRowQuestion);
                EXPECT_EQ(messages[0].text, QStringLiteral("Are you sure to delete the Row number %1").arg(test.row));
            }
        }
    }
}
