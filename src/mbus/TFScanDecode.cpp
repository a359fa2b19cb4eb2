/*
 * Runs a scan of the M-Bus, wired or wireless, and saves the meters found to the network file
 * FileName_MBus. Select_Scan checks the options and hands them to the engine TR_ScanDecode, whose
 * reports fill the progress list or the wireless view while the scan runs. T_InScan asks the
 * engine once a second whether the scan has ended, and its handler then moves the window on to the
 * results or back to the options. Form_Style is the one place that switches between the views, and
 * it relies on m_wirelessScan being set before. Form_Type and XML_Code_Dev shape the window, so
 * they must be set before it is shown.
 */
#include "mbus/TFScanDecode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include "common/AddressOctets.h"
#include "common/CommonChecks.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "mbus/ScanDecodeTexts.h"
#include "mbus/ScanResultsTree.h"
#include "mbus/TFInsertKeyWireless.h"
#include "mbus/TFModbusStartAdd_SD.h"
#include "mbus/TFScanModbusStart.h"
#include "mbus/WirelessScanView.h"

namespace {

constexpr int ClientWidth = 700;
constexpr int ClientHeight = 523;
constexpr int WirelessClientHeight = 571;
constexpr int LabelLeft = 16;
constexpr int FieldLeft = 300;
constexpr int RowHeight = 28;
constexpr int NotFoundColumn = 70;

// Found addresses in blue; an address nobody answered in red, its "ID = n" part in a first column.
class ProgressDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The pen colour depends on the line alone, so a selected line keeps its red or blue on the
    // highlight. The painter is shared with the other rows, hence the save and restore around the
    // change of pen.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString line = index.data().toString();
        const bool notFound = isNotFoundLine(line);
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        painter->setPen(notFound ? Qt::red : Qt::blue);
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        if (notFound) {
            // The text is split at the bracket, so a line that isNotFoundLine accepts must hold a
            // '['; first() has no valid length without one. The part from the bracket on starts at
            // a fixed offset, which lines the addresses up under each other.
            const qsizetype bracket = line.indexOf(u'[');
            QRect first = option.rect.adjusted(2, 0, 0, 0);
            first.setWidth(NotFoundColumn);
            painter->drawText(first, flags, line.first(bracket).trimmed());
            painter->drawText(option.rect.adjusted(NotFoundColumn + 2, 0, 0, 0), flags, line.mid(bracket));
        } else {
            painter->drawText(option.rect.adjusted(2, 0, 0, 0), flags, line);
        }
        painter->restore();
    }
};

} // namespace

TFScanDecode::TFScanDecode(
    QWidget *parent, std::unique_ptr<MBusScanClock> clock, TMBusScanDecode::TransportFactory transports)
    : AppWindow(parent), TR_ScanDecode(std::make_unique<TMBusScanDecode>(std::move(clock), std::move(transports))),
      T_InScan(new QTimer(this)), PM_Cyclic(new QMenu(this))
{
    setObjectName(QStringLiteral("FScanDecode"));
    setClientSize(ClientWidth, ClientHeight);
    T_InScan->setObjectName(QStringLiteral("T_InScan"));
    // The end of a scan is noticed by asking, so the results can appear up to about a second after
    // the engine has finished.
    T_InScan->setInterval(1000);
    connect(T_InScan, &QTimer::timeout, this, &TFScanDecode::T_InScanTimer);
    PM_Cyclic->setObjectName(QStringLiteral("PM_Cyclic"));
    QAction *cyclic = PM_Cyclic->addAction(QStringLiteral("Scan Cyclic"), this, &TFScanDecode::Scan_Cyclic1Click);
    cyclic->setObjectName(QStringLiteral("Scan_Cyclic1"));
    applyTextsOnFirstShowing();
}

// The engine ends its thread after a running scan has left the analyzer mode.
TFScanDecode::~TFScanDecode() = default;

// Makes the controls once; nothing is at its final height here, since Move_Object_Type_Form sets
// the sizes and stacks the rows later. The order matters in places: the key dialog comes before
// the wireless view that is given a reference to it, and the signals are connected after the
// controls their handlers touch.
void TFScanDecode::build()
{
    P_Title = new TitlePanel(this, ClientWidth);
    // The dialogs of saving and of the wireless keys, made with the window's controls on its first showing.
    FScanModbusStart = new TFScanModbusStart(this);
    FModbusStartAdd_SD = new TFModbusStartAdd_SD(this);
    FInsertKeyWireless = new TFInsertKeyWireless(this);

    P_Options = placeControl<QFrame>(this, "P_Options", 0, TitlePanel::Height);
    // Each row of options: a label (or a check box) at the left, its fields beside it. Move_Object_Type_Form stacks
    // the rows that are shown.
    const auto row = [this](QWidget *label, QList<QWidget *> fields = {}) {
        // Fields are placed by the widths they have at this moment, so a field must get its size
        // before its row is made. The port list is 124 wide, for example, so the button after it
        // lands at 300 + 124 + 6 = 430. The label goes first in the stored row, because its
        // visibility later decides whether the row takes up space.
        label->move(LabelLeft, 0);
        int left = FieldLeft;
        for (QWidget *field : fields) {
            field->move(left, 0);
            left += field->width() + 6;
        }
        m_optionRows.append(QList<QWidget *> {label} + fields);
    };
    const auto list = [this](const char *name, const QStringList &items = {}) {
        auto *created = namedControl<QComboBox>(P_Options, name);
        created->addItems(items);
        return created;
    };
    const auto edit = [this](const char *name, const char *text, int width) {
        auto *created = namedControl<QLineEdit>(P_Options, name);
        created->resize(width, 24);
        created->setText(QString::fromLatin1(text));
        return created;
    };
    L_Scan_Method = namedControl<QLabel>(P_Options, "L_Scan_Method");
    CB_Scan_Method = list("CB_Scan_Method");
    row(L_Scan_Method, {CB_Scan_Method});
    L_ScanBy = namedControl<QLabel>(P_Options, "L_ScanBy");
    CB_ScanBy = list("CB_ScanBy");
    row(L_ScanBy, {CB_ScanBy});
    L_HardwareType = namedControl<QLabel>(P_Options, "L_HardwareType");
    CB_HardwareType = list("CB_HardwareType");
    row(L_HardwareType, {CB_HardwareType});
    L_IP = namedControl<QLabel>(P_Options, "L_IP");
    static const char *const ipNames[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    static const char *const ipDefaults[] = {"192", "168", "2", "205"};
    // The order of the four fields is the order of the address parts: converterAddress joins them
    // and fillConverterAddress fills them by this index.
    for (int part = 0; part < 4; ++part)
        E_IP[part] = edit(ipNames[part], ipDefaults[part], 42);
    new AddressOctets(E_IP);
    row(L_IP, {E_IP[0], E_IP[1], E_IP[2], E_IP[3]});
    L_COM = namedControl<QLabel>(P_Options, "L_COM");
    CB_COM_Port = list("CB_COM_Port");
    CB_COM_Port->resize(124, CB_COM_Port->height());
    Btn_COM_List = namedControl<QPushButton>(P_Options, "Btn_COM_List");
    Btn_COM_List->setText(QStringLiteral("..."));
    Btn_COM_List->setToolTip(QStringLiteral("Update COM Ports List"));
    Btn_COM_List->resize(28, 24);
    row(L_COM, {CB_COM_Port, Btn_COM_List});
    L_Port = namedControl<QLabel>(P_Options, "L_Port");
    E_Port = edit("E_Port", "502", 60);
    row(L_Port, {E_Port});
    L_Mode = namedControl<QLabel>(P_Options, "L_Mode");
    // The engine gets the index of the chosen mode and channel, not the text, so the order of the
    // items in this list and the next must match the engine's numbering.
    CB_Mode = list("CB_Mode", {"S", "T", "N1", "N2", "C"});
    row(L_Mode, {CB_Mode});
    L_Radio_Channel = namedControl<QLabel>(P_Options, "L_Radio_Channel");
    CB_Radio_Channel = list("CB_Radio_Channel",
        {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
            "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"});
    row(L_Radio_Channel, {CB_Radio_Channel});
    L_Bus_Params = namedControl<QLabel>(P_Options, "L_Bus_Params");
    row(L_Bus_Params);
    L_Baudrate = namedControl<QLabel>(P_Options, "L_Baudrate");
    // The scan takes the speed from the item's text, but Select_SaveXML stores the item's index:
    // 2400 is scanned as 2400 and saved as 3. An item added in the middle would shift the saved
    // index of those after it.
    CB_Baudrate = list("CB_Baudrate", {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"});
    CB_Baudrate->setCurrentText(QStringLiteral("2400"));
    row(L_Baudrate, {CB_Baudrate});
    L_Parity = namedControl<QLabel>(P_Options, "L_Parity");
    CB_Parity = list("CB_Parity", {"NONE", "EVEN", "ODD"});
    // Index 1 is EVEN. Both the scan and the saved configuration use the index, so the order of
    // the three items must stay.
    CB_Parity->setCurrentIndex(1);
    row(L_Parity, {CB_Parity});
    L_Options = namedControl<QLabel>(P_Options, "L_Options");
    row(L_Options);
    ChB_App_Reset = namedControl<QCheckBox>(P_Options, "ChB_App_Reset");
    E_Reset_Byte = edit("E_Reset_Byte", "", 60);
    E_Reset_Byte->installEventFilter(this);
    row(ChB_App_Reset, {E_Reset_Byte});
    ChB_SND_NKE = namedControl<QCheckBox>(P_Options, "ChB_SND_NKE");
    row(ChB_SND_NKE);
    L_Cut_After = namedControl<QLabel>(P_Options, "L_Cut_After");
    E_Cut_After = edit("E_Cut_After", "3", 60);
    row(L_Cut_After, {E_Cut_After});
    ChB_Fix_C_Field = namedControl<QCheckBox>(P_Options, "ChB_Fix_C_Field");
    CB_Fix_C_Field = list("CB_Fix_C_Field", {"0x5X", "0x7X"});
    row(ChB_Fix_C_Field, {CB_Fix_C_Field});
    ChB_Check_BCD = namedControl<QCheckBox>(P_Options, "ChB_Check_BCD");
    row(ChB_Check_BCD);
    ChB_Remote_Scan = namedControl<QCheckBox>(P_Options, "ChB_Remote_Scan");
    row(ChB_Remote_Scan);
    // Shown only while the wireless method is chosen, or only while it is not.
    m_wirelessOnly = {L_Port, E_Port, L_Mode, CB_Mode, L_Radio_Channel, CB_Radio_Channel};
    // Options in neither list, such as ChB_Check_BCD and ChB_Remote_Scan, serve both methods and
    // stay visible whichever is chosen.
    m_wiredOnly = {L_ScanBy, CB_ScanBy, L_Bus_Params, L_Baudrate, CB_Baudrate, L_Parity, CB_Parity, ChB_App_Reset,
        E_Reset_Byte, ChB_SND_NKE, L_Cut_After, E_Cut_After, ChB_Fix_C_Field, CB_Fix_C_Field};

    // The results panel lies exactly over the options panel, and Form_Style shows one of the two
    // at a time. Within it the progress list, the tree and the wireless view also share one place.
    P_Results = placeControl<QFrame>(this, "P_Results", 0, TitlePanel::Height);
    L_Scan_State = placeControl<QLabel>(P_Results, "L_Scan_State", LabelLeft, 8);
    L_Num_Slaves = placeControl<QLabel>(P_Results, "L_Num_Slaves", 200, 8);
    L_List_Of_Device = placeControl<QLabel>(P_Results, "L_List_Of_Device", LabelLeft, 32);
    LB_Progress = placeControl<QListWidget>(P_Results, "LB_Progress", LabelLeft, 52);
    LB_Progress->setItemDelegate(new ProgressDelegate(LB_Progress));
    L_Error_Cyclic = placeControl<QLabel>(P_Results, "L_Error_Cyclic", 400, 8);
    L_Error_Cyclic->hide();
    L_Lost_Telegrams = placeControl<QLabel>(P_Results, "L_Lost_Telegrams", 400, 8);
    L_Lost_Telegrams->hide();
    TV_Slaves = placeControl<QTreeWidget>(P_Results, "TV_Slaves", LabelLeft, 52);
    TV_Slaves->setHeaderHidden(true);
    // Each line as wide as its text, so that a long one is read by scrolling sideways rather than cut.
    TV_Slaves->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TV_Slaves->header()->setStretchLastSection(false);
    P_Wireless = new WirelessScanView(P_Results, *FInsertKeyWireless,
        [this](int index, const WirelessKey &key) { return TR_ScanDecode->Insert_Wireless_Key(index, key); });
    P_Wireless->move(LabelLeft, 52);

    // The buttons get only their horizontal place here; Move_Object_Type_Form moves them to the
    // bottom edge. Start, Stop and New share the left place, Abort and Save the next one at 16 +
    // 170 = 186, which works because no view shows two buttons of the same place.
    const auto button = [this](const char *name, int left, auto slot) {
        auto *created = placeControl<QPushButton>(this, name, left, 0);
        created->resize(150, 30);
        connect(created, &QPushButton::clicked, this, slot);
        return created;
    };
    Btn_Start_Scan = button("Btn_Start_Scan", LabelLeft, [this] { Select_Scan(); });
    Btn_Stop_Scan = button("Btn_Stop_Scan", LabelLeft, [this] { StopScan(); });
    Btn_Abort_Scan = button("Btn_Abort_Scan", LabelLeft + 170, [this] { AbortScan(); });
    Btn_New_Scan = button("Btn_New_Scan", LabelLeft, [this] { NewScan(); });
    Btn_Save_Conf = button("Btn_Save_Conf", LabelLeft + 170, [this] { Select_SaveXML(0); });
    Btn_Save_Node_Conf = button("Btn_Save_Node_Conf", LabelLeft + 340, [this] { Select_SaveXML(1); });

    // Connected after the lists have their items and all controls exist. Filling a list changes
    // its current index, which would otherwise run Move_Object_Type_Form while the buttons and
    // panels it moves are still null.
    for (QComboBox *list : {CB_Scan_Method, CB_ScanBy, CB_HardwareType, CB_Baudrate, CB_Parity})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { Move_Object_Type_Form(); });
    connect(Btn_COM_List, &QPushButton::clicked, this, [this] { Update_List_of_COM_Port(); });
    Form_Style(View::Options);
}

// The window title can be set at any time, but the rest needs the controls, so before build only
// the title changes. The three dialogs are made in build and get their texts from here.
void TFScanDecode::Set_Lang()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(singleAmpersands(texts.text(3600)));
    if (!isBuilt())
        return;
    FScanModbusStart->Set_Lang();
    FModbusStartAdd_SD->Set_Lang();
    FInsertKeyWireless->Set_Lang();
    if (auto *code = P_Title->findChild<QLabel *>(QStringLiteral("L_SW_Code")))
        code->setText(singleAmpersands(texts.text(3601)));
    P_Title->setDescription(singleAmpersands(texts.text(3602)));
    // The control is resized to its new text, since a longer translation would otherwise be cut at
    // the old width.
    const auto setText = [&texts](auto *control, int id) {
        control->setText(singleAmpersands(texts.text(id)));
        control->adjustSize();
    };
    setText(L_Scan_Method, 3631);
    setText(L_ScanBy, 3603);
    setText(L_HardwareType, 3606);
    setText(L_IP, 3609);
    setText(L_COM, 3610);
    setText(L_Bus_Params, 3611);
    setText(L_Baudrate, 3612);
    setText(L_Parity, 3613);
    setText(L_Options, 3614);
    setText(ChB_App_Reset, 3615);
    setText(ChB_SND_NKE, 3616);
    setText(L_Cut_After, 3617);
    setText(ChB_Fix_C_Field, 3640);
    setText(ChB_Check_BCD, 3641);
    setText(ChB_Remote_Scan, 3642);
    setText(L_Port, 3636);
    setText(L_Mode, 3634);
    setText(L_Radio_Channel, 3635);
    setText(L_List_Of_Device, 3620);
    // Buttons read "&&" as one "&" themselves.
    Btn_Start_Scan->setText(texts.text(3621));
    Btn_Stop_Scan->setText(texts.text(3622));
    Btn_Abort_Scan->setText(texts.text(3623));
    Btn_New_Scan->setText(texts.text(3624));
    Btn_Save_Conf->setText(texts.text(3625));
    Btn_Save_Node_Conf->setText(texts.text(3639));
    // The lists of texts start again at their first item.
    const auto refill = [&texts](QComboBox *list, int firstText) {
        // clear and addItems each change the current index, and each change would lay the form out
        // with lists half filled. The signals are held back and the layout is done once at the end
        // of Set_Lang. The two items have consecutive text numbers: 3604 brings 3604 and 3605.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems({texts.text(firstText), texts.text(firstText + 1)});
    };
    refill(CB_ScanBy, 3604);
    refill(CB_HardwareType, 3607);
    refill(CB_Scan_Method, 3632);
    // Each of these lists is alone in its row, so a new width pushes against no other field.
    // CB_COM_Port is left out because the button beside it was placed by its fixed width.
    for (QComboBox *list :
        {CB_Scan_Method, CB_ScanBy, CB_HardwareType, CB_Baudrate, CB_Parity, CB_Mode, CB_Radio_Channel})
        list->adjustSize();
    // The scan state and the lost telegram count get their texts in Form_Style, so applying the
    // same view again puts them into the new language.
    if (m_view != View::Options)
        Form_Style(m_view);
    Move_Object_Type_Form();
}

// The layout comes first because it depends on Form_Type, and the view last because it decides
// what is visible. The port and the address are filled again at each showing, since both depend on
// the device code.
void TFScanDecode::FormShow()
{
    Move_Object_Type_Form();
    fillWirelessPort();
    Update_List_of_COM_Port();
    TR_ScanDecode->windowShown();
    fillConverterAddress();
    // A scan still running or its results are shown again as they were.
    Form_Style(m_view);
}

void TFScanDecode::hideEvent(QHideEvent *event)
{
    // Closing (not minimising) aborts a running scan; the engine still leaves the analyzer mode, then idles until
    // the next showing.
    if (!event->spontaneous()) {
        // A closed window starts no further scans of its own.
        Cyclic_Scan = false;
        // The flag above must be cleared before this call: the timer goes on while the window is
        // hidden, and on seeing the end of the scan with the flag still set it would start the
        // next one.
        TR_ScanDecode->windowClosed();
        // Shown again before the end, the window says that the scan is ending, and the timer still sees its end.
        if (TR_ScanDecode->inScan())
            Form_Style(View::Ending);
    }
    AppWindow::hideEvent(event);
}

// Returning true swallows the key before the field sees it. The text as a whole is judged by
// applicationResetByte when a wired scan starts.
bool TFScanDecode::eventFilter(QObject *watched, QEvent *event)
{
    // The reset byte is a number: a "." is never typed into it.
    if (watched == E_Reset_Byte && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == QStringLiteral("."))
        return true;
    return AppWindow::eventFilter(watched, event);
}

void TFScanDecode::Form_Style(View view)
{
    // Set before anything else, because showLostTelegrams at the end reads it.
    m_view = view;
    // Every scan goes through the converter.
    CB_HardwareType->setCurrentIndex(0);
    CB_HardwareType->setEnabled(false);
    const LangStrings &texts = state().Lang_Strings;
    P_Options->setVisible(view == View::Options);
    P_Results->setVisible(view != View::Options);
    Btn_Start_Scan->setVisible(view == View::Options);
    Btn_Stop_Scan->setVisible(view == View::Scanning);
    Btn_Abort_Scan->setVisible(view == View::Scanning);
    Btn_New_Scan->setVisible(view == View::Results);
    Btn_Save_Conf->setVisible(view == View::Results);
    // For these device codes the results offer only the plain save, without the button that asks
    // for a start register per node.
    static const QList<int> withoutNodeSave = {6, 11, 15, 20, 22};
    Btn_Save_Node_Conf->setVisible(view == View::Results && !withoutNodeSave.contains(XML_Code_Dev));
    constexpr int EndingText = 3647;
    // In the options view the running text is set too, but it stays unseen because its panel is
    // hidden.
    L_Scan_State->setText(texts.text(view == View::Results ? 3619 : view == View::Ending ? EndingText : 3618));
    L_Scan_State->adjustSize();
    L_Num_Slaves->setVisible(view == View::Results);
    // Which list shows depends on the kind of the last scan started, not on the method now chosen
    // in the options: a wired scan has the progress list while it runs and the tree afterwards, a
    // wireless one has P_Wireless for both.
    LB_Progress->setVisible((view == View::Scanning || view == View::Ending) && !m_wirelessScan);
    TV_Slaves->setVisible(view == View::Results && !m_wirelessScan);
    // The telegrams of a wireless scan show while it runs and after it.
    P_Wireless->setVisible(m_wirelessScan);
    showLostTelegrams();
}

// With any other Form_Type the method list is hidden, so its index does not count and the scan is
// wired.
bool TFScanDecode::wirelessChosen() const
{
    return Form_Type == 1 && CB_Scan_Method->currentIndex() == 1;
}

bool TFScanDecode::ethernetChosen() const
{
    // The second hardware is the serial port; the others reach the converter by its address.
    return CB_HardwareType->currentIndex() != 1;
}

// Sizes the window, moves the buttons and panels, then decides which options show and stacks their
// rows. It runs at each showing, after a change of language and whenever one of the connected
// lists changes. The visibility has to be settled before the stacking, which skips hidden rows.
void TFScanDecode::Move_Object_Type_Form()
{
    const int height = Form_Type == 1 ? WirelessClientHeight : ClientHeight;
    setClientSize(ClientWidth, height);
    const int buttonTop = height - 40;
    // With Form_Type 1 the buttons stand at 571 - 40 = 531 and the panels end 6 above them. The
    // lists start at 52 inside the panel and are 60 shorter than it, which leaves 8 free below
    // them.
    const int panelHeight = buttonTop - TitlePanel::Height - 6;
    for (QPushButton *button :
        {Btn_Start_Scan, Btn_Stop_Scan, Btn_Abort_Scan, Btn_New_Scan, Btn_Save_Conf, Btn_Save_Node_Conf})
        button->move(button->x(), buttonTop);
    P_Options->resize(ClientWidth, panelHeight);
    P_Results->resize(ClientWidth, panelHeight);
    for (QWidget *list : {static_cast<QWidget *>(LB_Progress), static_cast<QWidget *>(TV_Slaves)})
        list->resize(ClientWidth - 2 * LabelLeft, panelHeight - 60);
    P_Wireless->setViewSize(ClientWidth - 2 * LabelLeft, panelHeight - 60);

    const bool wireless = wirelessChosen();
    const bool ethernet = ethernetChosen();
    L_Scan_Method->setVisible(Form_Type == 1);
    CB_Scan_Method->setVisible(Form_Type == 1);
    for (QWidget *control : m_wirelessOnly)
        control->setVisible(wireless);
    for (QWidget *control : m_wiredOnly)
        control->setVisible(!wireless);
    L_IP->setVisible(ethernet);
    for (QLineEdit *part : E_IP)
        part->setVisible(ethernet);
    L_COM->setVisible(!ethernet);
    CB_COM_Port->setVisible(!ethernet);
    Btn_COM_List->setVisible(!ethernet);

    // The rows shown stack from the top; a label sits a little lower than its fields.
    int top = 8;
    // A row that is skipped leaves no gap. If the scan method row is hidden, the next visible row
    // takes its place with the fields at 8 and the label at 12, and the row after that starts at 8
    // + 28 = 36.
    for (const QList<QWidget *> &row : std::as_const(m_optionRows)) {
        // isHidden tells whether the label itself was hidden. isVisible would be false for every
        // row while the window or the options panel is not showing, and no row would be placed.
        if (row.first()->isHidden())
            continue;
        for (QWidget *control : row)
            control->move(control->x(), control == row.first() ? top + 4 : top);
        top += RowHeight;
    }
}

// Codes 12 and 15 get the port filled in and locked. Code 18 gets the same port at each showing
// but the user may change it. For other codes the field keeps what it holds.
void TFScanDecode::fillWirelessPort()
{
    // The converters of these device codes listen to their radio module on a port of their own.
    if (XML_Code_Dev == 12 || XML_Code_Dev == 15 || XML_Code_Dev == 18)
        E_Port->setText(QStringLiteral("10001"));
    E_Port->setEnabled(XML_Code_Dev != 12 && XML_Code_Dev != 15);
}

void TFScanDecode::Update_List_of_COM_Port()
{
    CB_COM_Port->clear();
    // The item shows the short port name but carries the system location as its data, which is
    // what StartScan passes on as the target: on Linux, ttyUSB0 is shown and /dev/ttyUSB0 is used.
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        CB_COM_Port->addItem(port.portName(), port.systemLocation());
    CB_COM_Port->setCurrentIndex(0);
}

void TFScanDecode::fillConverterAddress()
{
    const QStringList keys = converterAddressKeys(XML_Code_Dev);
    for (int part = 0; part < 4; ++part) {
        // A part the project has no value for leaves its field unchanged, so the default set in
        // build or an earlier entry stands. The keys must come in the order of the address parts,
        // at least four of them.
        if (const std::optional<QString> value = readParGenValue(keys[part].toLatin1().constData()))
            E_IP[part]->setText(*value);
    }
}

// Both the Start button and a cyclic run come through here. The check for a running scan comes
// first because both ways of starting clear the engine's meter lists, which must not happen under
// a scan in progress.
void TFScanDecode::Select_Scan()
{
    if (TR_ScanDecode->inScan()) {
        showText(MessageKind::Error, 3626);
        return;
    }
    if (ethernetChosen() && isPartlyEmpty(E_IP)) {
        showText(MessageKind::Error, 3649);
        return;
    }
    if (wirelessChosen())
        StartScanWireless();
    else
        StartScan();
}

QString TFScanDecode::converterAddress() const
{
    QStringList address;
    for (QLineEdit *part : E_IP)
        address.append(part->text());
    return address.join(u'.');
}

// Checks the reset byte, then passes the options page to the engine. Only followScan changes the
// view, so a refused reset byte or a failed start leaves the user at the options.
void TFScanDecode::StartScan()
{
    releaseResults();
    const std::optional<int> resetByte = applicationResetByte(ChB_App_Reset->isChecked(), E_Reset_Byte->text());
    if (!resetByte) {
        showText(MessageKind::Error, 3643);
        return;
    }
    const bool ethernet = ethernetChosen();
    const QString target = ethernet ? converterAddress() : CB_COM_Port->currentData().toString();

    m_wirelessScan = false;
    LB_Progress->clear();
    TR_ScanDecode->setSaveXMLFile(QString());
    // A speed or frame count that is no number falls back to 2400 or 3. The callback writes to
    // LB_Progress, a widget, so it has to run in the window's thread.
    const bool started = TR_ScanDecode->Start_Scan(
        CB_ScanBy->currentIndex() == 1 ? saSecondaryAddress : saPrimaryAddress, ethernet ? shEthernet : shSerial,
        target, numberOr(CB_Baudrate->currentText(), 2400), CB_Parity->currentIndex(), ChB_App_Reset->isChecked(),
        ChB_SND_NKE->isChecked(), numberOr(E_Cut_After->text(), 3), ChB_Fix_C_Field->isChecked(),
        quint8(CB_Fix_C_Field->currentIndex()), ChB_Remote_Scan->isChecked(), *resetByte, this,
        [this](int kind, int id, int found, int scanType) { addProgressLine(kind, id, found, scanType); });
    followScan(started);
}

void TFScanDecode::StartScanWireless()
{
    // A port that is not one would bind another port than the one typed.
    const std::optional<int> port = toInt32(E_Port->text());
    // The port is narrowed to 16 bits below, where 70000 would turn into 70000 - 65536 = 4464.
    if (!port || *port < 0 || *port > 65535) {
        showText(MessageKind::Error, 3638);
        return;
    }
    releaseResults();
    m_wirelessScan = true;
    // Reports of an earlier scan that arrive late are not this scan's meters.
    const int scan = ++m_wirelessScanNumber;
    const bool started = TR_ScanDecode->Start_Scan_Wireless(shEthernet, converterAddress(), quint16(*port),
        CB_Mode->currentIndex(), CB_Radio_Channel->currentIndex(), ChB_Remote_Scan->isChecked(), this,
        [this, scan](int index, const TSlave_wMBus *meter) {
            if (scan == m_wirelessScanNumber && meter)
                P_Wireless->takeMeter(index, *meter);
        });
    followScan(started);
}

// The common end of both ways of starting. The timer runs only after a successful start, so a
// failed one never reaches T_InScanTimer and shows no results.
void TFScanDecode::followScan(bool started)
{
    // A channel that cannot be opened starts no scan: the engine's reason is shown and the options stay.
    if (!started) {
        constexpr int NotStartedText = 3644;
        showComposedText(MessageKind::Error, NotStartedText,
            fillPlaceholders(state().Lang_Strings.text(NotStartedText), {TR_ScanDecode->lastError()}));
        return;
    }
    // Reads m_wirelessScan to choose the list to show, so both callers set it before the start.
    Form_Style(View::Scanning);
    T_InScan->start();
}

// Stopping and aborting only pass the wish to the engine. The view stays at scanning until
// T_InScanTimer finds the engine idle, because the scan may need some time to end.
void TFScanDecode::StopScan()
{
    if (TR_ScanDecode->inScan())
        TR_ScanDecode->Stop_Scan();
}

void TFScanDecode::AbortScan()
{
    if (TR_ScanDecode->inScan())
        TR_ScanDecode->Abort_Scan();
}

// The meters found are dropped without a question, while the fields of the options page keep their
// values for the next scan.
void TFScanDecode::NewScan()
{
    releaseResults();
    Form_Style(View::Options);
}

// Each view is emptied before the engine's list behind it, so no row is left for a meter that is
// gone. Must not be called while a scan runs.
void TFScanDecode::releaseResults()
{
    TV_Slaves->clear();
    TR_ScanDecode->MBus_Slave_List.clear();
    P_Wireless->clear();
    TR_ScanDecode->wMBus_Slave_List.clear();
}

// Wireless meters are counted in the view that collects them through takeMeter, wired ones in the
// engine's list.
int TFScanDecode::foundCount() const
{
    return m_wirelessScan ? P_Wireless->meterCount() : int(TR_ScanDecode->MBus_Slave_List.size());
}

void TFScanDecode::addProgressLine(int kind, int id, int found, int scanType)
{
    // Not every report has a line; one without text adds nothing. The list scrolls along so that
    // the newest line stays in sight.
    if (const std::optional<QString> line = progressLine(state().Lang_Strings, kind, id, found, scanType)) {
        LB_Progress->addItem(*line);
        LB_Progress->scrollToBottom();
    }
}

void TFScanDecode::T_InScanTimer()
{
    // Stopped first and started again only while the scan runs: the message below waits in an
    // event loop of its own, where a timer still going would call this handler a second time.
    T_InScan->stop();
    showLostTelegrams();
    if (TR_ScanDecode->inScan()) {
        T_InScan->start();
        return;
    }
    // Result 2 is reported as an error and leads back to the options. Any other result, including
    // that of a scan stopped early, shows the meters found so far.
    if (TR_ScanDecode->result() == 2) {
        showText(MessageKind::Error, 3629);
        Form_Style(View::Options);
    } else {
        Form_Style(View::Results);
        Show_Slave_in_Tree();
    }
    // A cyclic run goes on after a scan that ended with an error, too.
    if (Cyclic_Scan)
        nextCyclicScan();
}

// Called at each tick of the timer and at each change of view. For a wired scan or in the options
// view the count is taken as 0, which hides the label whatever the engine still holds.
void TFScanDecode::showLostTelegrams()
{
    const quint64 lost = m_wirelessScan && m_view != View::Options ? TR_ScanDecode->lostTelegrams() : 0;
    L_Lost_Telegrams->setVisible(lost > 0);
    if (lost == 0)
        return;
    constexpr int LostText = 3648;
    L_Lost_Telegrams->setText(fillPlaceholders(state().Lang_Strings.text(LostText), {QString::number(lost)}));
    L_Lost_Telegrams->adjustSize();
}

// Each finished scan starts the next one through T_InScanTimer for as long as the flag is set;
// closing the window clears it in hideEvent.
void TFScanDecode::Scan_Cyclic1Click()
{
    Cyclic_Scan = true;
    Error_Cyclic = 0;
    Select_Scan();
}

// A cyclic run expects all 30 meters of its bus every time; each scan that found another number counts.
void TFScanDecode::nextCyclicScan()
{
    // The count has to be taken before Select_Scan, whose start clears the meters. A scan with 29
    // meters adds one to the count, and so does one with 31.
    if (foundCount() != 30)
        ++Error_Cyclic;
    L_Error_Cyclic->setText(QString::number(Error_Cyclic));
    Select_Scan();
}

void TFScanDecode::Show_Slave_in_Tree()
{
    L_Num_Slaves->setText(QString::number(foundCount()));
    L_Num_Slaves->adjustSize();
    // The meters of a wireless scan are in its grid already.
    if (!m_wirelessScan)
        fillScanTree(*TV_Slaves, TR_ScanDecode->MBus_Slave_List);
}

// Asks everything first and saves last, so a cancelled question leaves the file untouched. Kind 0
// saves with one common start, kind 1 with a start register per node. The question about an
// existing file is put only if there is one: Yes appends, No saves without appending, and anything
// else ends the save.
void TFScanDecode::Select_SaveXML(int kind)
{
    bool append = false;
    if (QFileInfo::exists(FileName_MBus)) {
        const MessageButton answer
            = showText(MessageKind::Confirmation, 3637, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
        if (answer != MessageButton::Yes && answer != MessageButton::No)
            return;
        append = answer == MessageButton::Yes;
    }
    TSaveConfXML data;
    if (!askStartRegisters(kind, append, data))
        return;
    data.Append = append ? 1 : 0;
    data.XML_Code_Dev = XML_Code_Dev;
    data.StartModnode = kind;
    data.File_Name = FileName_MBus;
    // This outcome has no message below, so it ends the save silently.
    ScanSaved saved {ScanSave::NothingToSave, {}};
    if (m_wirelessScan) {
        // A radio meter has no bus parameters: the defaults of the record stand (3 frames, nothing sent first).
        saved = Save_XML_Conf_Wireless(P_Wireless->metersToSave(), data, ChB_Check_BCD->isChecked());
    } else {
        // The user's ticks live in the tree, but the save reads the slaves, so the ticks are
        // copied over first.
        copyScanTreeChecks(*TV_Slaves, TR_ScanDecode->MBus_Slave_List);
        // Speed, parity and address kind are saved as list indexes. For the address kind 0 means
        // primary and 1 secondary, the same values that the scan was started with.
        data.Index_Baud = CB_Baudrate->currentIndex();
        data.Index_Par = CB_Parity->currentIndex();
        data.Node_ID_Type = CB_ScanBy->currentIndex();
        data.SND_NKE = ChB_SND_NKE->isChecked() ? 1 : 0;
        data.Reset_App = ChB_App_Reset->isChecked() ? 1 : 0;
        data.Cut_After = numberOr(E_Cut_After->text(), 3);
        saved = Save_XML_Conf_Wired(TR_ScanDecode->MBus_Slave_List, data, ChB_Check_BCD->isChecked());
    }
    // A file that could not be read or written stays as it was.
    constexpr int AppendUnreadableText = 3646;
    constexpr int SaveFailedText = 3645;
    const QString file = QDir::toNativeSeparators(FileName_MBus);
    if (saved.outcome == ScanSave::Saved)
        showText(MessageKind::Information, 3630);
    else if (saved.outcome == ScanSave::FileUnreadable)
        showTextWith(MessageKind::Error, AppendUnreadableText, {file, composedText(saved.fault)});
    else if (saved.outcome == ScanSave::SaveFailed)
        showComposedText(MessageKind::Error, SaveFailedText, saveFailureText(SaveFailedText, {file}, saved.fault));
}

// The names become the rows of the start register dialog, whose answers come back as a plain list
// in row order, so the order here must be that of the meters. The wired list has a row for every
// slave, ticked or not, while the wireless one has only the meters to be saved. A slave with
// primary address 5 and secondary address 12345678 reads "5 - 12345678".
QStringList TFScanDecode::meterNames()
{
    QStringList names;
    if (m_wirelessScan) {
        for (const auto &meter : P_Wireless->metersToSave())
            names.append(QString::number(meter->ALA_Address));
        return names;
    }
    for (const auto &slave : TR_ScanDecode->MBus_Slave_List)
        names.append(QString::number(slave->Primary_Addresss) + QStringLiteral(" - ") + slave->Secondary_Addresss);
    return names;
}

// Fills in the register fields of data and returns false only when the user cancels a dialog. Kind
// 1 asks for a start per node. Kind 0 asks for one start, and only when appending; for a file
// saved without appending it asks nothing and the record's default stands. For a device outside
// the list data stays as it is.
bool TFScanDecode::askStartRegisters(int kind, bool append, TSaveConfXML &data)
{
    // Only these devices map the meters onto Modbus registers.
    static const QList<int> modbusDevices = {0, 1, 5, 9, 13, 14};
    if (!modbusDevices.contains(XML_Code_Dev))
        return true;
    if (kind == 1) {
        FModbusStartAdd_SD->setMeters(meterNames());
        if (FModbusStartAdd_SD->showModal() != QDialog::Accepted)
            return false;
        data.SMN_Array = FModbusStartAdd_SD->startAddresses();
        data.En_NodeState = FModbusStartAdd_SD->enableNodeState();
        data.En_IdeNum = FModbusStartAdd_SD->enableIdentNumber();
    } else if (append) {
        if (FScanModbusStart->showModal() != QDialog::Accepted)
            return false;
        // Read only after the dialog was accepted, so a cancelled one leaves no start behind in
        // data.
        data.Mod_Start = FScanModbusStart->StartModAdd;
    }
    return true;
}
