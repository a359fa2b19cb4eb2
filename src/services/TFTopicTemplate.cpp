#include "services/TFTopicTemplate.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/ListGrid.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "services/TopicKeywords.h"

namespace {

constexpr int ClientWidth = 635;
constexpr int ClientHeight = 396;
constexpr int ButtonPanelHeight = 40;
constexpr int TemplateMode = 1;

} // namespace

TFTopicTemplate::TFTopicTemplate(QWidget *parent)
    : TitledDialog(parent, "FTopicTemplate", Frame::withButtonRow(ClientWidth, ClientHeight),
        {1700, 1702, 1707, 1708, -1, -1}) // the buttons have no hints
{
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Set_Lang();
}

// The text and the keyword table are made when the editor is first shown or given a text.
void TFTopicTemplate::build()
{
    m_splitter = placeControl<QSplitter>(this, "Splitter", 0, TitlePanel::Height);
    RE_TopicTemplate = namedControl<QPlainTextEdit>(m_splitter, "RE_TopicTemplate");
    // Tab moves on to the keyword list and the buttons, as from any field; a tab character can still be pasted.
    RE_TopicTemplate->setTabChangesFocus(true);
    // The legend under the text: what the converter replaces in it.
    P_Legend = namedControl<QWidget>(m_splitter, "P_Legend");
    L_List_Keywords = namedControl<QLabel>(P_Legend, "L_List_Keywords");
    ASG_Keywords = namedControl<ListGrid>(P_Legend, "ASG_Keywords");
    m_splitter->setOrientation(Qt::Vertical);
    m_splitter->resize(ClientWidth, ClientHeight - TitlePanel::Height - ButtonPanelHeight);
    m_splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(P_Legend);
    layout->setContentsMargins(8, 4, 8, 0);
    layout->addWidget(L_List_Keywords);
    layout->addWidget(ASG_Keywords);

    ASG_Keywords->setGridSize(1, 2);
    ASG_Keywords->setReadOnlyColumn(2);
    ASG_Keywords->verticalHeader()->hide();
    ASG_Keywords->setDataColumnWidth(1, 200);
    ASG_Keywords->setDataColumnWidth(2, 380);
    m_splitter->setSizes({150, m_splitter->height() - 150});
    applyLegendTexts();
}

void TFTopicTemplate::Set_Lang()
{
    setFrameTexts();
    // The legend keeps the texts of this call, also when it is made later.
    const LangStrings &texts = state().Lang_Strings;
    m_legendTexts = {texts.text(1704), texts.text(1705), texts.text(1706)};
    if (isBuilt())
        applyLegendTexts();
}

void TFTopicTemplate::applyLegendTexts()
{
    L_List_Keywords->setText(m_legendTexts[0]);
    ASG_Keywords->setColumnTitle(1, m_legendTexts[1]);
    ASG_Keywords->setColumnTitle(2, m_legendTexts[2]);
}

void TFTopicTemplate::setTemplateText(const QString &text)
{
    ensureBuilt();
    m_givenText = text;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    RE_TopicTemplate->setPlainText(lines);
    m_shownText = RE_TopicTemplate->document()->toRawText();
}

QString TFTopicTemplate::templateText() const
{
    // A text left as it was comes back as it was given, lone carriage returns included. The raw text keeps
    // no-break spaces (the plain text would turn them into blanks).
    QString text = RE_TopicTemplate->document()->toRawText();
    if (text == m_shownText)
        return m_givenText;
    // The converter has always been given its templates with CR LF line ends.
    for (const QChar lineEnd : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineEnd, QStringLiteral("\r\n"));
    return text;
}

void TFTopicTemplate::FormShow()
{
    if (TopicTemplate == TemplateMode) {
        const LangStrings &texts = state().Lang_Strings;
        setWindowTitle(texts.text(1701));
        P_Title->setDescription(texts.text(1703));
    }
    Laod_Keywords();
    RE_TopicTemplate->setFocus();
}

void TFTopicTemplate::Laod_Keywords()
{
    // Only template mode has a catalogue: no caller edits a topic here.
    const QList<TopicKeyword> keywords =
        TopicTemplate == TemplateMode ? templateKeywords(state().Product_Type, Pub_Sub) : QList<TopicKeyword>();
    QList<QStringList> rows;
    for (const TopicKeyword &keyword : keywords)
        rows.append({keyword.keyword, keyword.description});
    // With no keyword the table keeps one empty row.
    ASG_Keywords->setGridSize(std::max(1, int(rows.size())), 2);
    ASG_Keywords->setRowTexts(rows);
}
