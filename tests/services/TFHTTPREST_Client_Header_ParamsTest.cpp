/*
 * Checks the dialog that edits a list of THeaderParam in a grid, used for both headers and
 * parameters depending on HeaderForm. Entries go in through setEntries, fill the grid's rows from
 * 1 on, and come back through entries(). The tests read and change the grid either directly on the
 * dialog or in a handler queued with answerModal before showModal. Between them they fix which
 * rows OK refuses, which are dropped and what happens when the list outgrows the grid.
 */
#include "services/TFHTTPREST_Client_Header_Params.h"

#include <QDialog>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "support/ProgramFixture.h"

namespace {

TFHTTPREST_Client_Header_Params &dialogOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FHTTPREST_Client_Header_Params;
}

ListGrid &gridOf(QWidget &window)
{
    // The lookup needs no visible window, so it also serves a test that never shows the dialog.
    auto *grid = window.findChild<ListGrid *>(QStringLiteral("ACG"));
    Q_ASSERT(grid);
    return *grid;
}

THeaderParam entry(bool enabled, const char *key, const char *value)
{
    // The fourth text stays empty; entries that need one are written out in braces.
    return {enabled, QString::fromLatin1(key), QString::fromLatin1(value), QString()};
}

} // namespace

TEST(TFHTTPREST_Client_Header_Params, OkChecksTheValuesOfTheEnabledEntries)
{
    using Entries = QList<THeaderParam>;
    struct Case {
        const char *name;
        Entries entries;
        int refusal;  // 0: the dialog closes with OK
        QString message;
        // Compared only when OK is accepted, so refused cases leave it empty.
        Entries taken;
    };
    const Entries valueMissing{entry(true, "Accept", "text/plain"), entry(true, "Host", "")};
    const Entries disabled{entry(true, "Accept", "text/plain"), entry(false, "Host", "")};
    // Rows 2 and 3 are both wrong, and only row 2 is reported: checking stops at the first bad
    // row. Row 2 is also disabled, so a value without a key is refused whatever Enable says,
    // unlike a key without a value.
    const Entries keyMissing{entry(true, "Accept", "text/plain"), entry(false, " ", "kept?"), entry(true, "Host", "")};
    // Row 2 holds nothing but a blank key, so it counts as empty and is skipped, not refused. The
    // entries at index 0 and 2 come back as neighbours.
    const Entries blankKey{entry(true, "Accept", "text/plain"), entry(false, " ", ""), entry(false, "Host", "")};
    const Case cases[] = {
        {"enabled entry without value", valueMissing, 3021, QStringLiteral("Error in Row 2! The Value cannot be Empty"),
         {}},
        {"disabled entry without value", disabled, 0, {}, disabled},
        {"an entry without key that holds anything", keyMissing, 3099,
         QStringLiteral("Error in Row 2! The Key cannot be Empty"), {}},
        {"an entry of a blank key alone is left out", blankKey, 0, {}, {blankKey[0], blankKey[2]}},
    };
    for (const Case &c : cases) {
        ProgramFixture fixture(205, QStringLiteral("P"));
        TFHTTPREST_Client_Header_Params &dialog = dialogOf(fixture);
        dialog.Erase_Table();
        dialog.setEntries(c.entries);
        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Header_Params"), [&](QDialog &window) {
            if (c.refusal)
                fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            EXPECT_EQ(window.isVisible(), c.refusal != 0) << c.name;
        });
        const bool accepted = dialog.showModal() == QDialog::Accepted;

        EXPECT_EQ(accepted, c.refusal == 0) << c.name;
        const QList<MessageRequest> &messages = fixture.desktop.messages();
        if (c.refusal) {
            ASSERT_EQ(messages.size(), 1) << c.name;
            EXPECT_EQ(messages.first().textId, c.refusal) << c.name;
            EXPECT_EQ(messages.first().text, c.message) << c.name;
        } else {
            EXPECT_TRUE(messages.isEmpty()) << c.name;
            EXPECT_EQ(dialog.entries(), c.taken) << c.name;
        }
    }
}

TEST(TFHTTPREST_Client_Header_Params, EnableIsReadAsTypedAndRowsAfterTheListStayEnabled)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    TFHTTPREST_Client_Header_Params &dialog = dialogOf(fixture);
    dialog.Erase_Table();
    ListGrid &grid = gridOf(dialog);
    dialog.setEntries({entry(false, "Accept", "x")});
    // Entry 0 of the list sits in grid row 1. The rows after the list, down to 512, show "Y" with
    // the other cells empty, and that "Y" alone must not turn them into entries.
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"N", "Accept", "x", ""}));
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"Y", "", "", ""}));
    EXPECT_EQ(grid.rowTexts(512), (QStringList{"Y", "", "", ""}));

    // Enable is free text here: " y " counts as on despite its blanks and small letter, while
    // "yes" counts as off.
    grid.setRowTexts(1, {" y ", "A", "1", "first"});
    grid.setRowTexts(2, {"yes", "B", "2", ""});
    EXPECT_EQ(dialog.entries(), (QList<THeaderParam>{{true, "A", "1", "first"}, entry(false, "B", "2")}));
}

TEST(TFHTTPREST_Client_Header_Params, KeyOffersTheHeaderNamesOnlyForHeaders)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    TFHTTPREST_Client_Header_Params &dialog = dialogOf(fixture);
    // Set once for both showings: the key must survive the change of column 2 from drop-down to
    // plain text.
    dialog.setEntries({entry(true, "X-Custom", "1")});

    // Has to be set before showModal, since the title and the kind of the key column are already
    // checked as the window opens.
    dialog.HeaderForm = true;
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Header_Params"), [](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("HTTP / REST Client Rule Headers"));
        EXPECT_EQ(gridOf(window).columnKind(2), ListGrid::ColumnKind::DropDown);
        EXPECT_EQ(gridOf(window).cellText(1, 2), QStringLiteral("X-Custom"));
    });
    dialog.showModal();

    dialog.HeaderForm = false;
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Header_Params"), [](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("HTTP / REST Client Rule Parameters"));
        EXPECT_EQ(gridOf(window).columnKind(2), ListGrid::ColumnKind::Text);
        EXPECT_EQ(gridOf(window).cellText(1, 2), QStringLiteral("X-Custom"));
    });
    dialog.showModal();
}

TEST(TFHTTPREST_Client_Header_Params, EntriesBeyondTheRowsAreAnnounced)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    TFHTTPREST_Client_Header_Params &dialog = dialogOf(fixture);
    QList<THeaderParam> entries;
    // 515 entries against 512 rows leave 515 - 512 = 3 over, the number the warning must name.
    for (int k = 1; k <= 515; ++k)
        entries.append({true, QStringLiteral("K%1").arg(k), QStringLiteral("v"), QString()});
    dialog.Erase_Table();
    dialog.setEntries(entries);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Header_Params"), [](QDialog &) {});
    // The warning comes from the showing itself and not from a click, so its reply is queued
    // before showModal instead of inside the handler.
    fixture.desktop.answerMessage(MessageButton::Ok);
    dialog.showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(fixture.desktop.messages()[0].text,
              QStringLiteral("The list holds 3 entries more than its 512 rows: they are not shown, and OK does not keep "
                             "them."));

    // A list that fits says nothing.
    dialog.setEntries({entry(true, "Accept", "x")});
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Header_Params"), [](QDialog &) {});
    dialog.showModal();
    // Messages add up over the fixture's life, so a count still at 1 means the second showing
    // raised none.
    EXPECT_EQ(fixture.desktop.messages().size(), 1);
}
