/*
 * Lets the user edit two lists of MQTT rules, publish and subscribe, in two grids on two tabs, and
 * writes them back to the project's rules file. The controls come from build, so code that can run
 * earlier has to ask isBuilt first. FormShow then empties the grids, offers the broker's topics in
 * the topic columns and lets loadRules fill in the saved rules. From there the grids themselves
 * hold the data: rules reads them for the check and for saving alike. The row buttons act on the
 * grid of the current tab, and a double click on a template cell hands its text to the shared
 * template editor.
 */
#include "services/TFMQTT_Set_Topic.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/AccessListWindow.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "services/TFTopicTemplate.h"

namespace {

constexpr int ClientWidth = 1100;
constexpr int ClientHeight = 337;
constexpr int ButtonWidth = 110;
constexpr int ButtonTop = ClientHeight - 34;

using Kind = ListGridColumn::Kind;

// Slots run left to right, 120 pixels apart: slot 2 starts at 16 + 2 * 120 = 256, with its top at
// 337 - 34 = 303. Slots 0 and 1 go to the dialog frame, 2 to 5 to the row commands, and the check
// box starts from slot 6.
QRect buttonPlace(int index)
{
    return QRect(16 + index * (ButtonWidth + 10), ButtonTop, ButtonWidth, 28);
}

const QStringList QoSItems = {"0", "1", "2"};
const QStringList DataTypeItems = {"Int", "SInt", "Float", "String", "Base64"};
const QStringList TemplateItems = {"$VALUE$"};

// The topic columns' lists are the broker's topics, given at every showing.
const QList<GridColumnDesign> &publishColumns()
{
    // Cells are addressed by position through PublishColumn, so an entry moved, added or removed
    // here needs the same change there, or topics and templates land in the wrong column. The list
    // is static because build and every later Set_Lang share it by reference.
    static const QList<GridColumnDesign> columns = {
        {1515, 300, Kind::DropDown, {}, true, false, 1519},
        {1516, 60, Kind::CheckBox, {}, false, false, 1520},
        {1517, 80, Kind::DropDown, QoSItems, false, false, 1521},
        {1537, 80, Kind::DropDown, DataTypeItems, false, false, 1540},
        {1538, 80, Kind::Text, {}, false, false, 1541},
        {1539, 80, Kind::Text, {}, false, false, 1542},
        {1562, 80, Kind::Text, {}, false, true, 1564},
        {1600, 40, Kind::Text, {}, false, true, 1602},
        {1563, 80, Kind::Text, {}, false, true, 1565},
        {1535, 130, Kind::DropDown, TemplateItems, true, false, 1536},
        {1581, 75, Kind::CheckBox, {}, false, false, 1582},
        {1583, 55, Kind::CheckBox, {}, false, false, 1586},
        {1584, 64, Kind::CheckBox, {}, false, false, 1587},
        {1585, 70, Kind::Text, {}, false, false, 1588},
        {1590, 60, Kind::Text, {}, false, true, 1591},
        {1593, 40, Kind::Text, {}, false, true, 1595},
        {1594, 40, Kind::Text, {}, false, true, 1596},
        {1518, 170, Kind::Text, {}, false, false, 1522},
    };
    return columns;
}

const QList<GridColumnDesign> &subscribeColumns()
{
    // The same tie holds between this order and SubscribeColumn. The list has 16 columns against
    // 18 for publishing, so a row of one grid does not fit the other.
    static const QList<GridColumnDesign> columns = {
        {1525, 300, Kind::DropDown, {}, true, false, 1529},
        {1526, 60, Kind::Text, {}, false, true, 1530},
        {1527, 80, Kind::DropDown, QoSItems, false, false, 1531},
        {1543, 80, Kind::DropDown, DataTypeItems, false, false, 1547},
        {1544, 80, Kind::Text, {}, false, false, 1548},
        {1545, 80, Kind::Text, {}, false, false, 1549},
        {1566, 80, Kind::Text, {}, false, true, 1570},
        {1567, 60, Kind::Text, {}, false, true, 1571},
        {1568, 60, Kind::Text, {}, false, true, 1572},
        {1569, 80, Kind::Text, {}, false, true, 1573},
        {1601, 40, Kind::Text, {}, false, true, 1603},
        {1604, 110, Kind::DropDown, {"raw", "json"}, false, false, 1605},
        {1546, 130, Kind::DropDown, TemplateItems, true, false, 1550},
        {1593, 40, Kind::Text, {}, false, true, 1597},
        {1594, 40, Kind::Text, {}, false, true, 1598},
        {1528, 220, Kind::Text, {}, false, false, 1532},
    };
    return columns;
}

ListGrid *placeGrid(QWidget *page, const char *name, const QList<GridColumnDesign> &columns, int templateColumn)
{
    auto *grid = namedControl<ListGrid>(page, name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    // Both grids get the same fixed number of rows, TopicRuleRows, which is also the limit
    // loadRules names when rules did not fit.
    designGrid(*grid, columns, TopicRuleRows);
    grid->setDoubleClickAction(templateColumn);
    return grid;
}

} // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget *parent, TFTopicTemplate &templateEditor)
    : TitledDialog(parent, "FMQTT_Set_Topic", {ClientWidth, ClientHeight, buttonPlace(0), buttonPlace(1)},
        {1500, 1501, 1502, 1503, 1508, 1509}),
      m_templateEditor(templateEditor)
{
    // OK goes through Btn_OKClick and not straight to accept, since a failed check or a failed
    // save has to keep the window open. The template editor is held by reference and must outlive
    // this window.
    connect(Btn_OK, &QPushButton::clicked, this, &TFMQTT_Set_Topic::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The two grids of 1024 rules are made when the window is first shown.
void TFMQTT_Set_Topic::build()
{
    PageControl = placeControl<QTabWidget>(this, "PageControl", 0, TitlePanel::Height);
    // The tabs fill the space from the title panel down to 6 pixels above the buttons.
    PageControl->resize(ClientWidth, ButtonTop - 6 - TitlePanel::Height);
    TS_Publish = namedControl<QWidget>(PageControl, "TS_Publish");
    TS_Subscribe = namedControl<QWidget>(PageControl, "TS_Subscribe");
    PageControl->addTab(TS_Publish, QString());
    PageControl->addTab(TS_Subscribe, QString());
    ACG_Pub = placeGrid(TS_Publish, "ACG_Pub", publishColumns(), PublishColumn::Template);
    ACG_Sub = placeGrid(TS_Subscribe, "ACG_Sub", subscribeColumns(), SubscribeColumn::Template);

    Btn_DelRow = placeControl<QPushButton>(this, "Btn_DelRow", buttonPlace(2).left(), ButtonTop);
    Btn_InsRow = placeControl<QPushButton>(this, "Btn_InsRow", buttonPlace(3).left(), ButtonTop);
    Btn_CopyRow = placeControl<QPushButton>(this, "Btn_CopyRow", buttonPlace(4).left(), ButtonTop);
    Btn_PasteRow = placeControl<QPushButton>(this, "Btn_PasteRow", buttonPlace(5).left(), ButtonTop);
    CB_Allow_CR_LF = placeControl<QCheckBox>(this, "CB_Allow_CR_LF", buttonPlace(6).left() + 10, ButtonTop + 5);
    for (QPushButton *button : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        button->resize(ButtonWidth, 28);

    connect(Btn_DelRow, &QPushButton::clicked, this, &TFMQTT_Set_Topic::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFMQTT_Set_Topic::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFMQTT_Set_Topic::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFMQTT_Set_Topic::Btn_PasteRowClick);
    for (ListGrid *grid : {ACG_Pub, ACG_Sub}) {
        // The signal carries only the row and the column, so each connection captures its own grid
        // to tell the handler where the click fell.
        connect(grid, &ListGrid::cellDoubleClicked, this,
            [this, grid](int row, int column) { ACG_MQTT_DblClickCell(grid, row, column); });
    }
}

void TFMQTT_Set_Topic::Set_Lang()
{
    setFrameTexts();
    // Until build has run, the pointers used below are still null.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    const std::pair<QPushButton *, int> buttons[]
        = {{Btn_DelRow, 1504}, {Btn_InsRow, 1505}, {Btn_CopyRow, 1506}, {Btn_PasteRow, 1507}};
    for (const auto &[button, text] : buttons) {
        button->setText(texts.text(text));
        // Each button's hint is numbered 6 above its caption: 1504 has its hint at 1510, 1507 at
        // 1513.
        button->setToolTip(plainToolTip(texts.text(text + 6)));
    }
    PageControl->setTabText(0, texts.text(1533));
    PageControl->setTabText(1, texts.text(1534));
    CB_Allow_CR_LF->setText(texts.text(1599));
    CB_Allow_CR_LF->adjustSize();
    applyGridTexts(*ACG_Pub, 1514, publishColumns());
    applyGridTexts(*ACG_Sub, 1524, subscribeColumns());
}

void TFMQTT_Set_Topic::FormShow()
{
    Working_Mode = 1;
    PageControl->setCurrentWidget(TS_Publish);
    // Emptied before anything is read, because loadRules returns early when there is nothing to
    // load and the rows of the last showing would otherwise stay.
    ACG_Pub->setRowTexts(QList<QStringList>());
    ACG_Sub->setRowTexts(QList<QStringList>());
    CB_Allow_CR_LF->setChecked(false);

    const QString &brokerPath = state().File_MQTTBroker;
    const BrokerTopicLists topics = Broker_Topic_Lists(brokerPath);
    ACG_Pub->setDropDownColumn(PublishColumn::Topic, topics.publish, true);
    ACG_Sub->setDropDownColumn(SubscribeColumn::Topic, topics.subscribe, true);
    // A damaged broker file costs no more than a warning here; the rules are still loaded and can
    // be edited.
    if (topics.outcome == XmlRead::Damaged)
        showTextWith(MessageKind::Warning, 1610, {brokerPath, composedText(topics.fault)});
    loadRules();
    // A copy made in an earlier showing does not count: paste is told there is nothing to insert
    // until a row is copied again.
    Do_Copy_Pub = false;
    Do_Copy_Sub = false;
}

void TFMQTT_Set_Topic::loadRules()
{
    const QString &path = state().File_MQTT_Set_Topic;
    const TopicRulesFileRead file = Load_MQTT_Set_Topic(path);
    if (file.outcome == XmlRead::Damaged)
        showTextWith(MessageKind::Warning, 1607, {path, composedText(file.fault)});
    // Any outcome but Loaded leaves the grids as FormShow emptied them; only a damaged file is
    // reported.
    if (file.outcome != XmlRead::Loaded)
        return;
    ACG_Pub->setRowTexts(file.rules.publish);
    ACG_Sub->setRowTexts(file.rules.subscribe);
    CB_Allow_CR_LF->setChecked(file.rules.allowCrLf);
    // Dropped rules are not in the grids, and OK saves what the grids hold, so the user has to
    // hear of them before pressing it.
    if (file.droppedPublish > 0 || file.droppedSubscribe > 0)
        showTextWith(MessageKind::Warning, 1608,
            {path, QString::number(TopicRuleRows), QString::number(file.droppedPublish),
                QString::number(file.droppedSubscribe)});
}

TopicRules TFMQTT_Set_Topic::rules() const
{
    // The publish and subscribe lists have the same type, so swapping them here would still
    // compile and would save each list as the other.
    return {ACG_Pub->rowTexts(), ACG_Sub->rowTexts(), CB_Allow_CR_LF->isChecked()};
}

ListGrid *TFMQTT_Set_Topic::activeGrid() const
{
    return PageControl->currentWidget() == TS_Subscribe ? ACG_Sub : ACG_Pub;
}

void TFMQTT_Set_Topic::ACG_MQTT_DblClickCell(ListGrid *grid, int row, int column)
{
    const int templateColumn = grid == ACG_Pub ? int(PublishColumn::Template) : int(SubscribeColumn::Template);
    // Rule rows count from 1; a double click on a title or on another column does not open the
    // editor.
    if (row < 1 || column != templateColumn)
        return;
    // The editor picks its keyword list from these fields when it is shown, so they are set before
    // showModal. Its text is set afresh as well, since one editor serves both grids.
    m_templateEditor.TopicTemplate = 1;
    m_templateEditor.Working_Mode = Working_Mode;
    m_templateEditor.Pub_Sub = grid == ACG_Pub ? 0 : 1;
    m_templateEditor.setTemplateText(grid->cellText(row, column));
    // Leaving the editor any other way than by OK keeps the cell as it was.
    if (m_templateEditor.showModal() == QDialog::Accepted)
        grid->setCellText(row, column, m_templateEditor.templateText());
}

bool TFMQTT_Set_Topic::Controllo_dati()
{
    const std::optional<TopicRuleFault> fault = checkTopicRules(rules());
    if (!fault)
        return true;
    // The grid and the key column must be chosen by the same flag, as the two lists have different
    // columns. The row is shown first, so it is already selected when the message appears.
    AccessListWindow::showRefusedEntry(fault->subscribe ? *ACG_Sub : *ACG_Pub, fault->row,
        fault->subscribe ? SubscribeShape.keyColumn : PublishShape.keyColumn);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

void TFMQTT_Set_Topic::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const QString &path = state().File_MQTT_Set_Topic;
    // When the file can't be written, the user is told and the window stays open with the edits
    // still in the grids.
    if (!savedOrTold(Save_MQTT_Set_Topic(path, rules(), state().Product_Type), 1609, {path}))
        return;
    accept();
}

void TFMQTT_Set_Topic::Btn_DelRowClick()
{
    confirmDeleteSelectedRow(*activeGrid(), 1523);
}

void TFMQTT_Set_Topic::Btn_InsRowClick()
{
    insertSelectedRow(*activeGrid(), false);
}

void TFMQTT_Set_Topic::Btn_CopyRowClick()
{
    ListGrid *grid = activeGrid();
    // A copy that did not happen leaves the flags alone, so an earlier copy can still be pasted.
    if (!copySelectedRow(*grid))
        return;
    // At most one flag is true. After a copy on the publish tab, Do_Copy_Sub is false and a paste
    // on the subscribe tab is refused its row.
    Do_Copy_Pub = grid == ACG_Pub;
    Do_Copy_Sub = grid == ACG_Sub;
}

void TFMQTT_Set_Topic::Btn_PasteRowClick()
{
    ListGrid *grid = activeGrid();
    pasteSelectedRow(*grid, grid == ACG_Pub ? Do_Copy_Pub : Do_Copy_Sub);
}
