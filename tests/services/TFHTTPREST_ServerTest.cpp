/*
 * Tests the window that edits the HTTP server's endpoint rows and keeps them in
 * HTTP_REST_Server.xml in the project. Showing the window loads the file into the grid, OK checks
 * the rows and then writes them, and Cancel writes nothing. Handlers queued with answerModal edit
 * the grid and press the buttons during showModal, after which the tests compare the file's bytes
 * and the ids of the messages raised. The fixture keeps one message list across several showings,
 * so later checks index into it or compare the whole sequence.
 */
#include "services/TFHTTPREST_Server.h"

#include <QDialog>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "support/ProgramFixture.h"

namespace {

// Cell columns count from 1, with Enable first, while the lists of rowTexts and setRowTexts count
// from 0: the endpoint is column 2 but item 1.
constexpr int EndpointColumn = 2;
constexpr int MethodColumn = 3;

ListGrid &endpoints(QDialog &window)
{
    auto *found = window.findChild<ListGrid *>(QStringLiteral("ACG_HTTP_REST"));
    EXPECT_NE(found, nullptr);
    return *found;
}

QString serverFile(ProgramFixture &fixture)
{
    return fixture.projectFile(QStringLiteral("HTTP_REST_Server.xml"));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers compare with content that is not
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<int> shownTexts(const ProgramFixture &fixture)
{
    QList<int> ids;
    // Keeps the order in which the messages were raised, which lets a test check the sequence and
    // not just the set.
    for (const MessageRequest &message : fixture.desktop.messages())
        ids.append(message.textId);
    return ids;
}

int showServerWindow(ProgramFixture &fixture)
{
    // Shows the same window object of the program at each call; its handler must have been queued
    // before.
    return fixture.program().windows().FHTTPREST_Server->showModal();
}

} // namespace

TEST(TFHTTPREST_Server, CheckThenSave)
{
    ProgramFixture fixture(103, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Server"), [&](QDialog &window) {
        ListGrid &grid = endpoints(window);
        // The last row stands for the unused ones: enabled, but without an endpoint.
        ASSERT_EQ(grid.lastRow(), 512);
        EXPECT_EQ(grid.cellText(512, 1), QStringLiteral("Y"));
        EXPECT_EQ(grid.cellText(512, EndpointColumn), QString());

        // Two bad rows at once: row 1 lacks a method and row 2 has a blank in its endpoint. Each
        // press of OK reports only the first bad row, so row 2 comes up once row 1 is mended.
        grid.setCellText(1, EndpointColumn, QStringLiteral("/status"));
        grid.setCellText(2, EndpointColumn, QStringLiteral("/v a"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 2528);
        EXPECT_EQ(fixture.desktop.messages()[0].text, QStringLiteral("Error row 1!! Method must be selected"));
        // The check runs before any writing, so a refused OK creates no file.
        EXPECT_FALSE(QFile::exists(serverFile(fixture)));

        grid.setCellText(1, MethodColumn, QStringLiteral("GET"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(
            fixture.desktop.messages().value(1).text, QStringLiteral("Error row 2!! Endpoints has invalid character"));

        // Disabling row 2 is enough to pass, although its endpoint still has the blank and its
        // method is still missing.
        grid.setCellText(2, 1, QStringLiteral("N"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(showServerWindow(fixture), QDialog::Accepted);
    // Row 2 is saved as it stands, disabled and without a method. The other 510 rows are left out
    // although their Enable says "Y": an enabled row with nothing else in it is not stored.
    EXPECT_EQ(fileBytes(serverFile(fixture)),
        QByteArray(
            "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/status\" Method=\"GET\" Template=\"\" Mnemonic=\"\"/>"
            "<row Enable=\"N\" Endpoint=\"/v a\" Method=\"\" Template=\"\" Mnemonic=\"\"/></HTTP_REST_Server>"
            "<!--SW_VERSION = 1.001-->"));

    // The next showing reads the file back.
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Server"), [&](QDialog &window) {
        EXPECT_EQ(endpoints(window).cellText(2, EndpointColumn), QStringLiteral("/v a"));
        clickButton(window, "Btn_Cancel");
    });
    EXPECT_EQ(showServerWindow(fixture), QDialog::Rejected);
}

TEST(TFHTTPREST_Server, RowCommands)
{
    ProgramFixture fixture(122, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Server"), [&](QDialog &window) {
        ListGrid &grid = endpoints(window);
        grid.setRowTexts(1, {QStringLiteral("Y"), QStringLiteral("/a"), QStringLiteral("GET")});
        grid.setRowTexts(2, {QStringLiteral("N"), QStringLiteral("/b"), QStringLiteral("POST")});
        clickButton(window, "Btn_Cancel");
    });
    showServerWindow(fixture);

    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Server"), [&](QDialog &window) {
        ListGrid &grid = endpoints(window);
        // Cancel kept nothing; a row copied in an earlier showing does not count.
        EXPECT_EQ(grid.cellText(1, EndpointColumn), QString());
        // Copied_Row lives in the shared program state and outlasts a showing. Filling it by hand
        // imitates a copy left from before; Paste must answer with message 1302 and leave the row
        // empty.
        state().Copied_Row = {QStringLiteral("Y"), QStringLiteral("/x"), QStringLiteral("GET"), {}, {}};
        grid.selectCell(1, EndpointColumn);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(grid.cellText(1, EndpointColumn), QString());

        grid.setRowTexts(1, {QStringLiteral("Y"), QStringLiteral("/a"), QStringLiteral("GET")});
        grid.setRowTexts(2, {QStringLiteral("N"), QStringLiteral("/b"), QStringLiteral("POST")});
        // Row 1 is still selected from the refused paste, so that is the row copied.
        clickButton(window, "Btn_CopyRow");
        grid.selectCell(3, EndpointColumn);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(grid.rowTexts(3), grid.rowTexts(1));

        // Insert puts an enabled empty row; Delete asks with the row's number first.
        grid.selectCell(2, EndpointColumn);
        clickButton(window, "Btn_InsRow");
        EXPECT_EQ(grid.rowTexts(2).value(0), QStringLiteral("Y"));
        // The insert at row 2 pushes "/b" down to row 3 and the pasted "/a" to row 4.
        EXPECT_EQ(grid.cellText(3, EndpointColumn), QStringLiteral("/b"));
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(window, "Btn_DelRow");
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
        // Proves that only Yes deleted. One deletion brings "/b" back to row 2; had No deleted as
        // well, the "/a" from row 4 would stand here.
        EXPECT_EQ(grid.cellText(2, EndpointColumn), QStringLiteral("/b"));
        clickButton(window, "Btn_Cancel");
    });
    showServerWindow(fixture);
    EXPECT_EQ(shownTexts(fixture), (QList<int> {1302, 2529, 2529}));
    EXPECT_EQ(fixture.desktop.messages()[1].text, QStringLiteral("Are you sure to delete the Row number 2?"));
}

TEST(TFHTTPREST_Server, ADamagedOrUnwritableFileIsReported)
{
    ProgramFixture fixture(103, QStringLiteral("P"));
    // Well-formed XML whose row lacks the Method attribute, so the error comes from checking the
    // row and not from parsing.
    const QByteArray damaged = "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/a\"/></HTTP_REST_Server>";
    QFile file(serverFile(fixture));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Server"), [&](QDialog &window) {
        EXPECT_EQ(endpoints(window).cellText(1, EndpointColumn), QString()) << "nothing partly read is shown";
        clickButton(window, "Btn_Cancel");
    });
    // The load error is raised by the showing, outside the handler's clicks, so its reply is
    // queued here.
    fixture.desktop.answerMessage(MessageButton::Ok);
    showServerWindow(fixture);
    EXPECT_EQ(shownTexts(fixture), QList<int> {2531});
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("row 1 has no Method")));
    // A failed load followed by Cancel must leave the file byte for byte as it was.
    EXPECT_EQ(fileBytes(serverFile(fixture)), damaged);

    // A save that fails keeps the window open with its entries.
    ASSERT_TRUE(QFile::remove(serverFile(fixture)));
    // Puts a directory that is not empty under the file's own name, so the file can neither be
    // opened for writing nor be put in place by a rename.
    ASSERT_TRUE(QDir().mkpath(serverFile(fixture) + QStringLiteral("/blocked")));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Server"), [&](QDialog &window) {
        endpoints(window).setRowTexts(1, {QStringLiteral("Y"), QStringLiteral("/a"), QStringLiteral("GET")});
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(endpoints(window).cellText(1, EndpointColumn), QStringLiteral("/a"));
        clickButton(window, "Btn_Cancel");
    });
    showServerWindow(fixture);
    // Index 0 is the load error 2531 from the first part. Finding 2533 right after it also shows
    // that opening the window over the directory raised no message of its own.
    EXPECT_EQ(shownTexts(fixture).value(1), 2533);
}
