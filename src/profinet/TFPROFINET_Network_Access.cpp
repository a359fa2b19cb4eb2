/*
 * Keeps the project's PROFINET devices in List_PROFINET_Device while the window is open and edits
 * them there. FormShow loads the list from the network file, and the row selected in the device
 * grid decides which device the property fields show and change. Fields, check boxes and timing
 * lists write into that device directly once their entry is accepted, whereas modules are edited
 * on a copy in a second window. Devices are added from the catalogue window. The file is written
 * only by OK, so until then the changes exist in memory alone.
 */
#include "profinet/TFPROFINET_Network_Access.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

#include "common/CommonChecks.h"
#include "common/GeneralFloatText.h"
#include "common/LeaveChecks.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/TypedEntry.h"
#include "profinet/ProfinetModulesEdit.h"
#include "profinet/ProfinetNetworkEdit.h"
#include "profinet/TFPROFINETCatalog.h"
#include "profinet/TFPROFINET_Modules_Def.h"

namespace {

constexpr int ClientWidth = 1150;
constexpr int ClientHeight = 583;
constexpr int FirstText = 2000;
constexpr int LastText = 2042;

constexpr int ColumnCount = 6;
constexpr int ColumnWidths[ColumnCount] = {65, 200, 200, 200, 200, 158};

constexpr int PanelHeight = 217;
// The edits and the update-time list leave this much of the panel's width to the labels and margins.
constexpr int PanelReserve = 191;
// With PanelReserve this fixes the right margin: in a panel 1150 wide a field gets 959, starts at
// 180 and ends at 1139, leaving 11 free.
constexpr int FieldLeft = 180;
constexpr int ButtonWidth = 145;
constexpr int ButtonHeight = 28;
// The answer entries stand for the factors 3 to 255 of the update time.
constexpr int FirstAnswerFactor = 3;
// A list position is the factor less 3, so position 0 is factor 3 and position 252 is factor 255;
// the device stores the position.
constexpr int LastAnswerFactor = 255;
// Device intervals are counted in units of 31.25 microseconds, so 32 units make 1 ms.
constexpr double SendClockUnitMs = 0.03125;

// Our own messages: a description that could not be copied into the project, a network file that could not be
// read, a network that could not be saved, devices left out for a description name that is no plain file name.
constexpr int CopyFailedText = 2040;
constexpr int DamagedText = 2041;
constexpr int SaveFailedText = 2042;
constexpr int RefusedNamesText = 2043;

} // namespace

// Both helper windows are borrowed, not owned, and have to live at least as long as this one.
TFPROFINET_Network_Access::TFPROFINET_Network_Access(
    QWidget *parent, TFPROFINETCatalog &catalogue, TFPROFINET_Modules_Def &modules)
    : TitledDialog(parent, "FPROFINET_Network_Access", Frame::withButtonRow(ClientWidth, ClientHeight),
        {2000, 2001, 2024, 2026, 2025, 2027}),
      m_catalogue(catalogue), m_modules(modules)
{
    setResizable(QSize(ClientWidth, ClientHeight), Qt::Horizontal | Qt::Vertical);
    connect(Btn_OK, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_OKClick);
    Set_Lang();
}

void TFPROFINET_Network_Access::build()
{
    auto *splitter = namedControl<QSplitter>(this, "Splitter");
    splitter->setOrientation(Qt::Vertical);
    stretchWithWindow(splitter, roomAboveButtons(8));

    auto *upper = namedControl<QWidget>(splitter, "P_Devices");
    ACG_ListDevice = namedControl<ListGrid>(upper, "ACG_ListDevice");
    // The grid keeps one row even without devices, so a selected row does not prove that there is
    // a device; currentDevice() checks for that.
    ACG_ListDevice->setGridSize(1, ColumnCount);
    for (int column = 1; column <= ColumnCount; ++column) {
        ACG_ListDevice->setReadOnlyColumn(column);
        ACG_ListDevice->setDataColumnWidth(column, ColumnWidths[column - 1]);
    }
    ACG_ListDevice->verticalHeader()->hide();
    ACG_ListDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_ListDevice->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the row that is already current fills the fields again, which the row change
    // below would not do. The model index counts rows from 0.
    connect(ACG_ListDevice, &QAbstractItemView::clicked, this,
        [this](const QModelIndex &index) { Show_Data_Device(index.row()); });
    // This also covers moves by keyboard. The grid counts its rows from 1 here, the device list
    // from 0.
    connect(ACG_ListDevice, &ListGrid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow)
            Show_Data_Device(row - 1);
    });
    connect(ACG_ListDevice, &ListGrid::cellDoubleClicked, this, &TFPROFINET_Network_Access::Modules_Definition);

    const struct {
        QPushButton *&button;
        const char *name;
        void (TFPROFINET_Network_Access::*click)();
    } buttons[] = {
        {Btn_Add_Catalog, "Btn_Add_Catalog", &TFPROFINET_Network_Access::Add_Device},
        {Btn_Delete_Device, "Btn_Delete_Device", &TFPROFINET_Network_Access::Delete_Device},
        {Btn_Modules, "Btn_Modules", &TFPROFINET_Network_Access::Modules_Definition},
    };
    for (const auto &b : buttons) {
        b.button = namedControl<QPushButton>(upper, b.name);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }

    auto *scroll = namedControl<QScrollArea>(splitter, "SB_Device_Properties");
    scroll->setWidgetResizable(true);
    // Tab goes to the properties, never to the area around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *panel = namedControl<QWidget>(scroll, "P_Device_Properties");
    // When the splitter leaves less height than this, the area scrolls instead of squeezing the
    // fields.
    panel->setMinimumHeight(PanelHeight);
    scroll->setWidget(panel);

    const auto label = [panel](const char *name, int top) { return placeControl<QLabel>(panel, name, 8, top + 4); };
    L_DevProp = label("L_DevProp", 0);
    L_NameOfStation = label("L_NameOfStation", 28);
    E_Dev_DevProp_NameOfStation = placeControl<QLineEdit>(panel, "E_Dev_DevProp_NameOfStation", FieldLeft, 28);
    L_IPAddress = label("L_IPAddress", 56);
    E_Dev_DevProp_IPAddress = placeControl<QLineEdit>(panel, "E_Dev_DevProp_IPAddress", FieldLeft, 56);
    CB_Dev_DevProp_New_Session_SPI = placeControl<QCheckBox>(panel, "CB_Dev_DevProp_New_Session_SPI", FieldLeft, 86);
    CB_Dev_DevProp_Reset_Data = placeControl<QCheckBox>(panel, "CB_Dev_DevProp_Reset_Data", FieldLeft, 110);
    L_Timing = label("L_Timing", 136);
    L_UpdateTime = label("L_UpdateTime", 160);
    CB_Dev_UpdateTime = placeControl<QComboBox>(panel, "CB_Dev_UpdateTime", FieldLeft, 160);
    L_AnswerTime = label("L_AnswerTime", 188);
    CB_Dev_AnswerTime = placeControl<QComboBox>(panel, "CB_Dev_AnswerTime", FieldLeft, 188);
    CB_Dev_AnswerTime->resize(100, CB_Dev_AnswerTime->sizeHint().height());
    for (int factor = FirstAnswerFactor; factor <= LastAnswerFactor; ++factor)
        CB_Dev_AnswerTime->addItem(QString::number(factor));
    L_AnswerTimeMs = placeControl<QLabel>(panel, "L_AnswerTimeMs", FieldLeft + 110, 192);
    L_AnswerTimeMs->setMinimumWidth(200);

    // The cast holds because only the two line edits below are registered for checking; a field of
    // another type would need its own handling here.
    auto *leaveChecks = new LeaveChecks(
        this, *Btn_Cancel, [this](QWidget &field) { return E_Dev_DevProp_Exit(static_cast<QLineEdit &>(field)); });
    for (QLineEdit *edit : {E_Dev_DevProp_NameOfStation, E_Dev_DevProp_IPAddress})
        leaveChecks->checkOnLeaving(edit);
    // A field's text is stored in the device of the selected row, so the row must not move on
    // while that text is still refused.
    leaveChecks->holdChoiceIn(ACG_ListDevice);
    // Nor does a button add, delete or confirm while a field holds what it refused.
    for (QPushButton *button : {Btn_Add_Catalog, Btn_Delete_Device, Btn_Modules, Btn_OK})
        leaveChecks->holdClicksOn(button);
    limitTyping(E_Dev_DevProp_IPAddress, TypedEntry::Address);
    // The clicked signal comes from the user and not from setChecked, so Show_Data_Device can fill
    // the boxes without writing back into a device.
    connect(CB_Dev_DevProp_New_Session_SPI, &QCheckBox::clicked, this, [this](bool checked) {
        if (TPROFINET_Device *device = currentDevice())
            device->FNewSessionSPI = checked;
    });
    connect(CB_Dev_DevProp_Reset_Data, &QCheckBox::clicked, this, [this](bool checked) {
        if (TPROFINET_Device *device = currentDevice())
            device->FResetDataOnFail = checked;
    });
    // Likewise activated is sent for a user's choice only, so filling the lists for another device
    // runs no timing check.
    connect(CB_Dev_UpdateTime, &QComboBox::activated, this, &TFPROFINET_Network_Access::CB_Dev_UpdateTimeChange);
    connect(CB_Dev_AnswerTime, &QComboBox::activated, this, &TFPROFINET_Network_Access::CB_Dev_AnswerTimeChange);

    // Installed last: their resizes place the controls made above.
    panel->installEventFilter(this);
    upper->installEventFilter(this);
    splitter->setSizes({splitter->height() - PanelHeight - 8, PanelHeight + 8});
    // A larger window gives its room to the device list; the properties keep their height.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    applyTexts();
}

void TFPROFINET_Network_Access::Set_Lang()
{
    setFrameTexts();
    // The constructor calls this before build(), so the block is stored first and reaches the
    // controls later.
    m_texts = state().Lang_Strings.texts(FirstText, LastText);
    if (isBuilt())
        applyTexts();
}

void TFPROFINET_Network_Access::applyTexts()
{
    const auto text = [this](int id) { return m_texts.value(id - FirstText); };
    for (int column = 1; column <= ColumnCount; ++column)
        ACG_ListDevice->setColumnTitle(column, text(2001 + column));
    const struct {
        QPushButton *button;
        int caption;
    } buttons[] = {{Btn_Add_Catalog, 2008}, {Btn_Delete_Device, 2010}, {Btn_Modules, 2012}};
    for (const auto &b : buttons) {
        b.button->setText(text(b.caption));
        // Each button's hint has the id after its caption, for example 2009 for the caption 2008.
        b.button->setToolTip(plainToolTip(text(b.caption + 1)));
    }
    const struct {
        QWidget *control;
        int caption; // -1: none
        int hint; // -1: none
    } controls[] = {
        {L_DevProp, 2014, -1},
        {L_NameOfStation, 2015, -1},
        {E_Dev_DevProp_NameOfStation, -1, 2016},
        {L_IPAddress, 2017, -1},
        {E_Dev_DevProp_IPAddress, -1, 2018},
        {CB_Dev_DevProp_New_Session_SPI, 2036, 2037},
        {CB_Dev_DevProp_Reset_Data, 2038, 2039},
        {L_Timing, 2019, -1},
        {L_UpdateTime, 2020, -1},
        {CB_Dev_UpdateTime, -1, 2021},
        {L_AnswerTime, 2022, -1},
        {CB_Dev_AnswerTime, -1, 2023},
    };
    for (const auto &c : controls) {
        if (c.caption >= 0) {
            // A control with a caption is either a label or, failing that, a check box; the cast
            // below relies on this table holding no other captioned type.
            if (auto *label = qobject_cast<QLabel *>(c.control))
                label->setText(text(c.caption));
            else
                static_cast<QCheckBox *>(c.control)->setText(text(c.caption));
            // No layout manages these controls, so their size has to follow the new text.
            c.control->adjustSize();
        }
        if (c.hint >= 0)
            c.control->setToolTip(plainToolTip(text(c.hint)));
    }
}

void TFPROFINET_Network_Access::FormShow()
{
    List_PROFINET_Device.clear();
    const QString &path = state().File_PROFINET_Master_Network;
    ProfinetNetworkRead read = Load_PROFINET_Network_Project(path, QDir(state().Project_Dir).filePath("GSDML") + u'/');
    // One message at most is shown, and damage goes before refused names. Either way the window
    // opens with whatever network the read delivered.
    if (read.outcome == ProfinetNetworkRead::Outcome::Damaged)
        showTextWith(MessageKind::Warning, DamagedText, {path, composedText(read.fault)});
    else if (!read.refusedNames.isEmpty())
        showTextWith(MessageKind::Warning, RefusedNamesText, {read.refusedNames.join(QStringLiteral(", "))});
    List_PROFINET_Device = std::move(read.network);
    Show_Device_List();
    // Fills the property fields as well; with an empty network it lands on the blank row and
    // empties them.
    selectDevice(0);
    // The window is worked in its device list: it opens there rather than in the chosen device's first field.
    ACG_ListDevice->setFocus(Qt::OtherFocusReason);
}

// Places the controls of both splitter parts whenever these change size. Each part is recognised
// as the parent of a control in it, so those controls have to exist before the filter is
// installed. The event is passed on to the base class in every case.
bool TFPROFINET_Network_Access::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == E_Dev_DevProp_NameOfStation->parent()) {
        const int width = static_cast<QWidget *>(watched)->width() - PanelReserve;
        for (QWidget *field : {static_cast<QWidget *>(E_Dev_DevProp_NameOfStation),
                 static_cast<QWidget *>(E_Dev_DevProp_IPAddress), static_cast<QWidget *>(CB_Dev_UpdateTime)})
            field->resize(width, field->height());
    } else if (event->type() == QEvent::Resize && watched == ACG_ListDevice->parent()) {
        const QSize size = static_cast<QWidget *>(watched)->size();
        // For an upper part 358 high the buttons start at 326 and the list above them is 320 high.
        const int buttonTop = size.height() - ButtonHeight - 4;
        ACG_ListDevice->setGeometry(0, 0, size.width(), buttonTop - 6);
        int left = 0;
        for (QPushButton *button : {Btn_Add_Catalog, Btn_Delete_Device, Btn_Modules}) {
            button->setGeometry(left, buttonTop, ButtonWidth, ButtonHeight);
            left += ButtonWidth + 8;
        }
    }
    return TitledDialog::eventFilter(watched, event);
}

void TFPROFINET_Network_Access::Show_Device_List()
{
    QList<QStringList> rows;
    for (std::size_t i = 0; i < List_PROFINET_Device.size(); ++i)
        rows.append(deviceRowTexts(*List_PROFINET_Device[i], int(i)));
    // An empty list still leaves one blank row, which gives selectDevice a valid row to select.
    ACG_ListDevice->setGridSize(std::max<int>(1, int(rows.size())), ColumnCount);
    ACG_ListDevice->setRowTexts(rows);
}

void TFPROFINET_Network_Access::selectDevice(int index)
{
    // The index counts from 0 and may lie past the end: after the last of three devices is
    // deleted, index 2 asks for row 3 and is held to row 2.
    const int row = std::clamp(index + 1, 1, ACG_ListDevice->lastRow());
    ACG_ListDevice->selectCell(row, 1);
    // Called directly because the row number may stay the same while the device behind it has
    // changed, as after deleting one from the middle.
    Show_Data_Device(row - 1);
}

void TFPROFINET_Network_Access::Show_Data_Device(int index)
{
    // An index outside the list, such as that of the blank row, is not an error: the fields are
    // emptied for it.
    const bool inList = index >= 0 && std::size_t(index) < List_PROFINET_Device.size();
    const TPROFINET_Device *device = inList ? List_PROFINET_Device[std::size_t(index)].get() : nullptr;
    E_Dev_DevProp_NameOfStation->setText(device ? device->FNameOfStation : QString());
    E_Dev_DevProp_IPAddress->setText(device ? device->FIPAddress : QString());
    CB_Dev_DevProp_New_Session_SPI->setChecked(device && device->FNewSessionSPI);
    CB_Dev_DevProp_Reset_Data->setChecked(device && device->FResetDataOnFail);
    // The update times offered belong to the device, so the list is made anew before its stored
    // position can be set.
    CB_Dev_UpdateTime->clear();
    if (device) {
        CB_Dev_UpdateTime->addItems(device->UpdateTimeVal);
        CB_Dev_UpdateTime->setCurrentIndex(device->FUpdateTime);
    }
    CB_Dev_AnswerTime->setCurrentIndex(device ? device->FAnswerTime : -1);
    L_AnswerTimeMs->setText(device ? answerTimeText(*device, CB_Dev_AnswerTime->currentIndex()) : QString());
}

// Gives null when no row is selected or the row is the blank one. The pointer belongs to the list
// and must not be used after its entry is removed.
TPROFINET_Device *TFPROFINET_Network_Access::currentDevice() const
{
    const int index = ACG_ListDevice->selectedRow() - 1;
    return index >= 0 && std::size_t(index) < List_PROFINET_Device.size()
        ? List_PROFINET_Device[std::size_t(index)].get()
        : nullptr;
}

void TFPROFINET_Network_Access::Add_Device()
{
    // The limit is checked before the catalogue opens, so nobody picks a device that could not be
    // added.
    if (List_PROFINET_Device.size() >= std::size_t(MaxNetworkDevices)) {
        showText(MessageKind::Error, 2029);
        return;
    }
    if (m_catalogue.showModal() != QDialog::Accepted || !m_catalogue.Selected_GSDML)
        return;
    const TGSDML &chosen = *m_catalogue.Selected_GSDML;
    const QString folder = QDir(state().Project_Dir).filePath("GSDML") + u'/';
    CatalogueDevice added = deviceFromCatalogue(QDir(chosen.FGSDML_Path).filePath(chosen.FGSDML_FileName), folder,
        m_catalogue.Selected_Device_ID, m_catalogue.Selected_Device, m_catalogue.Selected_CategoryRef);
    // A failed copy of the description is told but does not by itself stop the adding; that
    // depends on whether a device was delivered.
    if (added.outcome == CatalogueDevice::Outcome::NotCopied)
        savedOrTold(added.copy, CopyFailedText, {folder});
    if (!added.device)
        return;
    List_PROFINET_Device.push_back(std::move(added.device));
    Show_Device_List();
    selectDevice(int(List_PROFINET_Device.size()) - 1);
}

void TFPROFINET_Network_Access::Delete_Device()
{
    const int row = ACG_ListDevice->selectedRow();
    // No selection is told to the user, while the blank row of an empty list is passed over
    // silently.
    if (row < 1) {
        showText(MessageKind::Error, 2028);
        return;
    }
    if (!currentDevice())
        return;
    List_PROFINET_Device.erase(List_PROFINET_Device.begin() + (row - 1));
    Show_Device_List();
    // The same position is asked for again, so the device that moved up is selected, or the new
    // last one.
    selectDevice(row - 1);
}

void TFPROFINET_Network_Access::Modules_Definition()
{
    if (ACG_ListDevice->selectedRow() < 1) {
        showText(MessageKind::Error, 2030);
        return;
    }
    const int index = ACG_ListDevice->selectedRow() - 1;
    if (std::size_t(index) >= List_PROFINET_Device.size())
        return;
    // The shared pointer is copied so that the device stays alive for as long as the other window
    // is open.
    const std::shared_ptr<TPROFINET_Device> device = List_PROFINET_Device[std::size_t(index)];
    m_modules.Device = device;
    // Has to follow the setting of Device and precede the showing, or the window would edit slots
    // left from an earlier device.
    m_modules.Prepare_Temp_Data();
    if (m_modules.showModal() == QDialog::Accepted)
        applyWorkingCopy(*device, m_modules.SlotList);
}

// Tells whether the field may be left. A refused text is not stored, so the device keeps its last
// accepted value; without a device there is nothing to check and leaving is allowed.
bool TFPROFINET_Network_Access::E_Dev_DevProp_Exit(QLineEdit &edit)
{
    TPROFINET_Device *device = currentDevice();
    if (!device)
        return true;
    const QString text = edit.text();
    if (&edit == E_Dev_DevProp_NameOfStation) {
        if (text.size() > LongestStationName) {
            showText(MessageKind::Error, 2031);
            return false;
        }
        device->FNameOfStation = text;
        // The list names each device by its station name, so that the row chosen is the device of that name.
        const int row = ACG_ListDevice->selectedRow();
        // Only this row's texts are renewed, which leaves the selection where it is.
        ACG_ListDevice->setRowTexts(row, deviceRowTexts(*device, row - 1));
        return true;
    }
    QString part1, part2, part3, part4;
    // Only the verdict is used here; the four parts are required by the call and dropped.
    if (!Is_Valid_IP(text, part1, part2, part3, part4)) {
        showText(MessageKind::Error, 2032);
        return false;
    }
    device->FIPAddress = text;
    return true;
}

void TFPROFINET_Network_Access::CB_Dev_UpdateTimeChange(int index)
{
    TPROFINET_Device *device = currentDevice();
    if (!device)
        return;
    // The check takes the entry's send clock and ratio; a refused entry must leave the device's timing as it was.
    const int sendClock = device->FSendClock;
    const int ratio = device->FReductionRadio;
    if (!device->CheckUpdateTime(index)) {
        device->FSendClock = sendClock;
        device->FReductionRadio = ratio;
        showComposedText(MessageKind::Error, 2033,
            m_texts.value(2033 - FirstText)
                + generalFloatText(device->FMinDevInterval * SendClockUnitMs, Get_Decimal_Separator()));
        CB_Dev_UpdateTime->setFocus();
        return;
    }
    device->FUpdateTime = index;
    // A negative time means that the check worked none out. This tells a time that does not fit
    // from one that could not be computed.
    double timeMs = -1;
    // The answer time is a multiple of the update time, so the unchanged factor has to be checked
    // again. The new update time is kept even if the factor no longer fits, and the user is sent
    // to the answer list.
    const bool answerFits = device->CheckAnswerTime(CB_Dev_AnswerTime->currentIndex(), timeMs);
    L_AnswerTimeMs->setText(answerTimeText(*device, CB_Dev_AnswerTime->currentIndex()));
    if (!answerFits && timeMs >= 0) {
        showText(MessageKind::Error, 2034);
        CB_Dev_AnswerTime->setFocus();
    }
}

void TFPROFINET_Network_Access::CB_Dev_AnswerTimeChange(int index)
{
    TPROFINET_Device *device = currentDevice();
    if (!device)
        return;
    double timeMs = -1;
    const bool fits = device->CheckAnswerTime(index, timeMs);
    // The label shows the time for the entry just tried, even when it is then refused, so the user
    // sees what did not fit.
    L_AnswerTimeMs->setText(answerTimeText(*device, index));
    if (!fits) {
        showText(MessageKind::Error, 2035);
        CB_Dev_AnswerTime->setFocus();
        return;
    }
    device->FAnswerTime = index;
}

void TFPROFINET_Network_Access::Btn_OKClick()
{
    const QString &path = state().File_PROFINET_Master_Network;
    // If saving fails, the window stays open with its devices still in memory, and OK can be tried
    // again.
    if (!savedOrTold(Save_PROFINET_Netword_Project(List_PROFINET_Device, path), SaveFailedText, {path}))
        return;
    // The list is not needed after saving, as the next showing reads the file again.
    List_PROFINET_Device.clear();
    accept();
}
