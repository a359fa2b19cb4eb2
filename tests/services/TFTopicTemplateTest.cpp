/*
 * Checks the template editor on its own, without a rules window around it: which keywords it lists
 * for a product type, and which text it hands back. The text goes in through setTemplateText,
 * showModal runs the queued script, and templateText is read only if the window was accepted. Much
 * of the second test is about line ends and special characters, since the text edit changes them
 * while the text is shown.
 */
#include "services/TFTopicTemplate.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "support/ProgramFixture.h"

namespace {

TFTopicTemplate &editorOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FTopicTemplate;
}

// What a rules window does with a cell: the text into the editor, back only on OK.
QString editCell(TFTopicTemplate &editor, const QString &cell)
{
    editor.setTemplateText(cell);
    return editor.showModal() == QDialog::Accepted ? editor.templateText() : cell;
}

} // namespace

TEST(TFTopicTemplate, ShowsTheTemplateCaptionAndTheKeywordsOfTheType)
{
    struct Case {
        int productType;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {205, {{"$VALUE$", "PROFINET Value"}}},
        {400, {{"", ""}}},  // no keyword: one empty row
    };
    for (const Case &c : cases) {
        // The product type is given when the program is built, so each case needs its own fixture.
        ProgramFixture fixture(c.productType, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [&](QDialog &window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Set Template"));
            EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("L_SW_Desc"))->text(), QStringLiteral("Set Template"));
            auto *keywords = window.findChild<ListGrid *>(QStringLiteral("ASG_Keywords"));
            ASSERT_NE(keywords, nullptr);
            EXPECT_EQ(keywords->rowTexts(), c.rows) << c.productType;
            // Keywords may be selected and copied as text; descriptions are fixed.
            const QAbstractItemModel &cells = *keywords->model();
            EXPECT_TRUE(cells.flags(cells.index(0, 0)).testFlag(Qt::ItemIsEditable));
            EXPECT_FALSE(cells.flags(cells.index(0, 1)).testFlag(Qt::ItemIsEditable));
            // The text edit has the focus at once, ready for typing.
            EXPECT_EQ(window.focusWidget(), window.findChild<QPlainTextEdit *>(QStringLiteral("RE_TopicTemplate")));
        });
        editorOf(fixture).showModal();
    }
}

TEST(TFTopicTemplate, GivesTheTextBackOnlyOnOkWithCrLfLineEnds)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    TFTopicTemplate &editor = editorOf(fixture);
    const QString cell = QStringLiteral("{\"v\":$VALUE$,\r\n\"n\":1}");

    fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &window) {
        auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("RE_TopicTemplate"));
        // The edit holds line ends as LF alone, so CR LF has to be restored on the way out.
        EXPECT_EQ(text->toPlainText(), QStringLiteral("{\"v\":$VALUE$,\n\"n\":1}"));
        text->setPlainText(QStringLiteral("changed"));
        clickButton(window, "Btn_Cancel");
    });
    // After Cancel the changed text is dropped and the old cell comes back.
    EXPECT_EQ(editCell(editor, cell), cell);

    fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
    EXPECT_EQ(editCell(editor, cell), cell);

    // Lines typed (or given with LF alone) come back with CR LF.
    fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &window) {
        // appendPlainText starts a new line, so a, b becomes a, b, c with CR LF between them.
        window.findChild<QPlainTextEdit *>(QStringLiteral("RE_TopicTemplate"))->appendPlainText(QStringLiteral("c"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(editCell(editor, QStringLiteral("a\nb")), QStringLiteral("a\r\nb\r\nc"));

    // A text left unchanged comes back as it was; a changed one keeps its no-break spaces.
    const QString awkward = QStringLiteral("a\u00A0b\rc\n");
    // Converting this text would alter it: the lone CR and LF would become CR LF, and toPlainText
    // turns U+00A0 into a space. OK without an edit must therefore give back the original.
    fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
    EXPECT_EQ(editCell(editor, awkward), awkward);
    fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &window) {
        auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("RE_TopicTemplate"));
        text->moveCursor(QTextCursor::Start);
        // The x in front makes it a changed text, so the original cannot simply be returned.
        text->insertPlainText(QStringLiteral("x"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(editCell(editor, QStringLiteral("a\u00A0b")), QStringLiteral("xa\u00A0b"));
}
