/*
 * Edits two linked grids, bridges above and the selected bridge's topics below, over the working
 * copy Bridge_List that FormShow() loads. Edits of a bridge's cells go into the list as they
 * happen, through ACG_BridgesCellChanged(), while topic edits stay in the lower grid until
 * SaveBridgeTopics() stores them under m_shownBridge. Code that reads the topics from the list or
 * shows another bridge must therefore store first and call ShowBridgeTopicsTable() after. OK
 * checks the list by Check_Data(), which brings it up to date, and then saves it.
 */
#include "services/TFMQTT_Bridges.h"

#include <QDir>
#include <QPushButton>
#include <QSplitter>

#include "common/AccessListWindow.h"
#include "common/CertificateCopy.h"
#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"

namespace {

constexpr int ClientWidth = 1150;
constexpr int ClientHeight = 560;
constexpr int ButtonWidth = 110;
constexpr int ButtonTop = ClientHeight - 34;

using Kind = ListGridColumn::Kind;

// Places lie 122 apart, so place 2, the first that build() uses, starts at 16 + 2 * 122 = 260.
QRect buttonPlace(int index)
{
    return QRect(16 + index * (ButtonWidth + 12), ButtonTop, ButtonWidth, 28);
}

// The order here is the order of the grid's columns and must agree with BridgeColumn, whose
// numbers index both the grid and a bridge's cells. The text numbers do not follow that order
// (1821 stands after 1825), so they cannot be worked out from a column's number.
const QList<GridColumnDesign> &bridgeColumns()
{
    static const QList<GridColumnDesign> columns = {
        {1815, 200, Kind::Text, {}, false, false, 1830},
        {1816, 60, Kind::Text, {}, false, false, 1831, false, false, TypedEntry::Port},
        {1817, 80, Kind::DropDown, {"MQTTV31", "MQTTV311", "MQTTV50"}, false, false, 1832},
        {1818, 90, Kind::CheckBox, {}, false, false, 1833},
        {1819, 64, Kind::Text, {}, false, false, 1834},
        {1820, 45, Kind::CheckBox, {}, false, false, 1835},
        {1822, 110, Kind::Text, {}, false, false, 1837},
        {1823, 64, Kind::Text, {}, false, false, 1838},
        {1824, 64, Kind::Text, {}, false, false, 1839, false, true},
        {1825, 40, Kind::CheckBox, {}, false, false, 1840},
        {1821, 64, Kind::CheckBox, {}, false, false, 1836},
        {1826, 110, Kind::Text, {}, false, false, 1841},
        {1827, 110, Kind::Text, {}, false, false, 1842},
        {1828, 110, Kind::Text, {}, false, false, 1843},
        {1829, 100, Kind::Text, {}, false, false, 1844},
    };
    return columns;
}

const QList<GridColumnDesign> &topicColumns()
{
    static const QList<GridColumnDesign> columns = {
        {1846, 45, Kind::CheckBox, {}, false, false, 1852},
        {1847, 200, Kind::Text, {}, false, false, 1853},
        {1848, 200, Kind::Text, {}, false, false, 1854},
        {1849, 100, Kind::DropDown, {"IN", "OUT", "BOTH"}, false, false, 1855},
        {1850, 100, Kind::DropDown, {"QoS0", "QoS1", "QoS2"}, false, false, 1856},
        {1851, 430, Kind::Text, {}, false, false, 1857},
    };
    return columns;
}

// Relies on the certificate columns being neighbours in BridgeColumn: a column put between CACert
// and PrivateKey would count as one of them.
bool isCertificateColumn(int column)
{
    return column >= BridgeColumn::CACert && column <= BridgeColumn::PrivateKey;
}

} // namespace

TFMQTT_Bridges::TFMQTT_Bridges(QWidget *parent)
    : TitledDialog(parent, "FMQTT_Bridges", {ClientWidth, ClientHeight, buttonPlace(0), buttonPlace(1)},
        {1800, 1801, 1802, 1803, 1808, 1809})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFMQTT_Bridges::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFMQTT_Bridges::build()
{
    m_splitter = placeControl<QSplitter>(this, "Splitter", 0, TitlePanel::Height);
    m_splitter->setOrientation(Qt::Vertical);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->resize(ClientWidth, ButtonTop - 6 - TitlePanel::Height);
    ACG_Bridges = namedControl<ListGrid>(m_splitter, "ACG_Bridges");
    ACG_BridgeTopics = namedControl<ListGrid>(m_splitter, "ACG_BridgeTopics");
    // The sizes go by the order in which the grids were made: 100 for the bridges, the rest for
    // the topics.
    m_splitter->setSizes({100, m_splitter->height() - 100});
    // One row is a mere start; ShowBridgesTable() sets the grid to the number of bridges loaded.
    designGrid(*ACG_Bridges, bridgeColumns(), 1);
    for (int column = BridgeColumn::CACert; column <= BridgeColumn::PrivateKey; ++column)
        ACG_Bridges->setDoubleClickAction(column);
    designGrid(*ACG_BridgeTopics, topicColumns(), BridgeTopicRows);

    Btn_DelRow = placeControl<QPushButton>(this, "Btn_DelRow", buttonPlace(2).left(), ButtonTop);
    Btn_InsRow = placeControl<QPushButton>(this, "Btn_InsRow", buttonPlace(3).left(), ButtonTop);
    Btn_CopyRow = placeControl<QPushButton>(this, "Btn_CopyRow", buttonPlace(4).left(), ButtonTop);
    Btn_PasteRow = placeControl<QPushButton>(this, "Btn_PasteRow", buttonPlace(5).left(), ButtonTop);
    for (QPushButton *button : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        button->resize(ButtonWidth, 28);
    // A bridge's topics are neither inserted, copied nor pasted: the buttons stand disabled, so that no click on
    // them seems to have done something.
    for (QPushButton *button : {Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        button->setEnabled(false);

    connect(Btn_DelRow, &QPushButton::clicked, this, &TFMQTT_Bridges::Btn_DelRowClick);
    // Moving along a row keeps the same bridge, so only a change of row counts. The order matters:
    // SaveBridgeTopics() still finds the former bridge in m_shownBridge, and
    // ShowBridgeTopicsTable() then moves it on. The other way round, the former bridge's topic
    // edits would be lost.
    connect(ACG_Bridges, &ListGrid::currentCellChanged, this, [this](int row, int, int previousRow) {
        if (row != previousRow) {
            SaveBridgeTopics();
            ShowBridgeTopicsTable();
        }
    });
    connect(ACG_Bridges, &ListGrid::cellChanged, this, &TFMQTT_Bridges::ACG_BridgesCellChanged);
    connect(ACG_Bridges, &ListGrid::cellDoubleClicked, this, &TFMQTT_Bridges::ACG_BridgesDblClickCell);
}

void TFMQTT_Bridges::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    const std::pair<QPushButton *, int> buttons[]
        = {{Btn_DelRow, 1804}, {Btn_InsRow, 1805}, {Btn_CopyRow, 1806}, {Btn_PasteRow, 1807}};
    // Each hint lies six numbers after its caption: 1804 has 1810, 1807 has 1813.
    for (const auto &[button, text] : buttons) {
        button->setText(texts.text(text));
        button->setToolTip(plainToolTip(texts.text(text + 6)));
    }
    applyGridTexts(*ACG_Bridges, 1814, bridgeColumns());
    applyGridTexts(*ACG_BridgeTopics, 1845, topicColumns());
}

void TFMQTT_Bridges::FormShow()
{
    const QString &path = state().File_MQTT_Bridges;
    const BridgesFileRead file = Load_MQTT_Bridges(path);
    Bridge_List = file.bridges;
    // With -1, SaveBridgeTopics() stores nothing, so the topics left in the grid by an earlier
    // showing cannot get into the list just loaded.
    m_shownBridge = -1;
    ShowBridgesTable();
    {
        // The row handler is kept quiet here and the topics are shown by the call below, which
        // also serves when row 1 was current already and no change would be signalled.
        const QSignalBlocker blocker(ACG_Bridges);
        ACG_Bridges->selectCell(1, BridgeColumn::Address);
    }
    ShowBridgeTopicsTable();
    QDir(state().Project_Dir).mkpath(QStringLiteral("Certificates"));
    if (file.outcome == XmlRead::Damaged)
        showTextWith(MessageKind::Warning, 1874, {path, composedText(file.fault)});
    // The bridges concerned share one warning: 2 and 5 appear in it as "2, 5".
    if (!file.boundedBridges.isEmpty()) {
        QStringList numbers;
        for (int bridge : file.boundedBridges)
            numbers.append(QString::number(bridge));
        showTextWith(MessageKind::Warning, 1875,
            {path, QString::number(BridgeTopicRows), numbers.join(QStringLiteral(", ")),
                QString::number(BridgeTopicRows)});
    }
}

// Turns the grid's row, counted from 1, into an index of Bridge_List: row 3 gives 2. No selected
// row, or one beyond the list, gives -1.
int TFMQTT_Bridges::selectedBridge() const
{
    const int row = ACG_Bridges->selectedRow();
    return row >= 1 && row <= Bridge_List.size() ? row - 1 : -1;
}

void TFMQTT_Bridges::ShowBridgesTable()
{
    QList<QStringList> rows;
    for (const TBridge &bridge : Bridge_List)
        rows.append(bridge.cells);
    // Without the blocker, filling the grid could run ACG_BridgesCellChanged() and write
    // half-filled rows back into Bridge_List.
    const QSignalBlocker blocker(ACG_Bridges);
    ACG_Bridges->setGridSize(int(rows.size()), BridgeColumn::ColumnCount);
    ACG_Bridges->setRowTexts(rows);
}

// Makes the selected bridge the shown one and fills the table from its stored topics, so edits not
// yet stored are overwritten. The list is filled up to BridgeTopicRows with rows that hold nothing
// but "Y" in the first column; with no bridge selected, the table consists of such rows.
void TFMQTT_Bridges::ShowBridgeTopicsTable()
{
    m_shownBridge = selectedBridge();
    QList<QStringList> rows;
    if (m_shownBridge >= 0)
        rows = Bridge_List[m_shownBridge].Topics_List;
    while (rows.size() < BridgeTopicRows)
        rows.append(QStringList {QStringLiteral("Y")});
    ACG_BridgeTopics->setRowTexts(rows);
}

// Replaces the shown bridge's topics by the kept rows of the table, so gaps between them vanish:
// topics in rows 1 and 4 are stored as the first and second. Does nothing when no bridge is shown
// or the index lies outside the list.
void TFMQTT_Bridges::SaveBridgeTopics()
{
    if (m_shownBridge < 0 || m_shownBridge >= Bridge_List.size())
        return;
    QList<QStringList> topics;
    for (QStringList row : keptEntries(ACG_BridgeTopics->rowTexts(), BridgeTopicShape)) {
        // Whatever is not exactly "Y" is stored as off.
        row[BridgeTopicColumn::Enable - 1] = yesNo(row[BridgeTopicColumn::Enable - 1] == u"Y");
        topics.append(row);
    }
    Bridge_List[m_shownBridge].Topics_List = topics;
}

// Stores the topic table first, which is why it is not const; the caller gets a copy of the list.
QList<TBridge> TFMQTT_Bridges::bridges()
{
    SaveBridgeTopics();
    return Bridge_List;
}

// Carries one edited cell into Bridge_List. Grid column c is element c - 1 of the bridge's cells,
// and rows without a bridge are passed over.
void TFMQTT_Bridges::ACG_BridgesCellChanged(int row, int column)
{
    if (row < 1 || row > Bridge_List.size())
        return;
    QStringList &cells = Bridge_List[row - 1].cells;
    // The certificate names are kept while TLS is off.
    if (isCertificateColumn(column) && cells[BridgeColumn::TLS - 1] != u"Y") {
        // The edit is undone by putting the stored name back into the grid.
        ACG_Bridges->setCellText(row, column, cells[column - 1]);
        return;
    }
    cells[column - 1] = ACG_Bridges->cellText(row, column);
    if (ACG_Bridges->columnKind(column) == ListGridColumn::Kind::CheckBox)
        cells[column - 1] = yesNo(cells[column - 1] == u"Y");
}

// Offers the file choice for a certificate cell of an existing bridge with TLS on, the same
// condition under which ACG_BridgesCellChanged() accepts a new name. Bridge_List is not written
// here; that is left to that handler.
void TFMQTT_Bridges::ACG_BridgesDblClickCell(int row, int column)
{
    if (!isCertificateColumn(column) || row < 1 || row > Bridge_List.size()
        || Bridge_List[row - 1].cell(BridgeColumn::TLS) != u"Y")
        return;
    const std::optional<QString> name
        = copyCertificate(state().Project_Dir, QString(), QStringLiteral("File PEM (*.pem);;Any File (*.*)"), 1858);
    // Without a name the cell keeps its former one.
    if (name)
        ACG_Bridges->setCellText(row, column, *name);
}

bool TFMQTT_Bridges::Check_Data()
{
    // Calling bridges() also stores the topic table, so after a passed check Btn_OKClick() can
    // save Bridge_List as it stands.
    const std::optional<BridgeFault> fault = Check_MQTT_Bridges(bridges());
    if (!fault)
        return true;
    // The topic table shows the bridge's topics closed up, so that the row named is the one selected.
    AccessListWindow::showRefusedEntry(*ACG_Bridges, fault->bridge, BridgeColumn::Address);
    // Needed even if the faulty bridge was selected already, since no row change then refreshes
    // the table. A topic typed in row 4 after one in row 1 is checked as topic 2 and has to be
    // seen in row 2.
    ShowBridgeTopicsTable();
    AccessListWindow::showRefusedEntry(*ACG_BridgeTopics, fault->topic, BridgeTopicColumn::LocalTopic);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

void TFMQTT_Bridges::Btn_OKClick()
{
    if (!Check_Data())
        return;
    const QString &path = state().File_MQTT_Bridges;
    // If the save fails the window stays open and Bridge_List keeps the edits for another try.
    if (!savedOrTold(Save_MQTT_Bridges(path, Bridge_List, state().Product_Type), 1876, {path}))
        return;
    accept();
}

void TFMQTT_Bridges::Btn_DelRowClick()
{
    // The topic a row shows is its place among the rows that hold anything: blank rows are no topics.
    const qsizetype index
        = keptIndex(ACG_BridgeTopics->rowTexts(), ACG_BridgeTopics->selectedRow() - 1, BridgeTopicShape);
    // Deletion needs a shown bridge, a selected bridge and a topic in the selected row; a blank
    // row ends here with the error.
    if (m_shownBridge < 0 || selectedBridge() < 0 || index < 0) {
        showText(MessageKind::Error, 1873);
        return;
    }
    if (showText(MessageKind::Confirmation, 1872, MessageButton::Yes | MessageButton::No | MessageButton::Cancel)
        != MessageButton::Yes)
        return;
    // The index was counted in the table's present rows, so these must be stored before it is used
    // on the list. Otherwise it could hit another topic, and the refill below would drop the
    // edits.
    SaveBridgeTopics();
    Bridge_List[m_shownBridge].Topics_List.removeAt(index);
    ShowBridgeTopicsTable();
}
