/*
 * Runs the main window: it prepares the program state, lays out the step buttons for the product
 * and starts the work behind each button. The constructor does everything that needs no visible
 * window, and the first showing starts the catalogue loader and reports a damaged settings file. A
 * click goes through Btn_Click, which looks up the button's object name in two command maps, one
 * of them open only while a project is open. The other windows are reached through m_windows,
 * which must be set before a command uses it.
 */
#include "app/TFTessaraneFirmWare.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>

#include "app/MainWindowRules.h"
#include "app/Projects.h"
#include "app/SettingsFile.h"
#include "app/StartUp.h"
#include "app/StepLayout.h"
#include "app/TFAbout.h"
#include "app/TFNew_Project.h"
#include "app/TFOpenConf.h"
#include "app/TFSoftOptions.h"
#include "app/VersionCheck.h"
#include "app/Windows.h"
#include "bacnet_modbus/EdeExport.h"
#include "bacnet_modbus/TFBACnetAccess.h"
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "common/AppWindow.h"
#include "common/BusyIndicator.h"
#include "common/ButtonPictures.h"
#include "common/ClickableLabel.h"
#include "common/EnterKey.h"
#include "common/CommonChecks.h"
#include "common/Messages.h"
#include "common/OutputError.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "common/ToolTipName.h"
#include "common/VisualTabOrder.h"
#include "mbus/TFMeter_Bus.h"
#include "mbus/TFScanDecode.h"
#include "output/OutputDriver.h"
#include "output/TFBoot.h"
#include "output/TFChangeUserPassword.h"
#include "params/TFParGen.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "profinet/SlaveGsdmlExport.h"
#include "profinet/TFPROFINET_Network_Access.h"
#include "profinet/TFProfinetFileName.h"
#include "profinet/TPROFINETCatLoad.h"
#include "services/TFFTP_Client_Add_Modify_Server.h"
#include "services/TFFtp_Client.h"
#include "services/TFHTTPREST_Client.h"
#include "services/TFHTTPREST_Server.h"
#include "services/TFMQTT_Bridges.h"
#include "services/TFMQTT_Broker.h"
#include "services/TFMQTT_Set_Topic.h"

namespace {

constexpr int StepButtonWidth = 170;
constexpr int StepButtonHeight = 36;
constexpr int FirstProtocolTop = 200;
constexpr int StepPitch = 44;
// Each label stands 16 pixels below the top of its button: step 3 at 216 belongs to the first
// protocol button at 200. The spacing equals StepPitch, so the two must change together.
constexpr int StepLabelTops[] = {128, 172, 216, 260, 304, 348, 392, 436};

// Captions and hints of the buttons, by text number.
struct ButtonTexts {
    // The object name under which placeControls registers the button; Set_Lang finds the button by
    // it.
    const char *button;
    int caption;
    int hint;
};

// The two CAN frame buttons are left out because their hints depend on the product type; Set_Lang
// handles them separately.
constexpr ButtonTexts kButtonTexts[] = {
    {"Btn_New", 15, 22},
    {"Btn_Open", 16, 23},
    {"Btn_CreateBin", 17, 26},
    {"Btn_Prm_Gen", 20, 24},
    {"Btn_Set_MQTT_Broker", 21, 25},
    {"Btn_Modbus_Set_Access", 27, 28},
    {"Btn_SDO_Server_CANopen", 37, 38},
    {"Btn_SDO_Client_CANopen", 39, 40},
    {"Btn_PDO_CANopen", 41, 42},
    {"Btn_CANopen_EDS", 43, 44},
    {"Btn_DNet_Net", 45, 46},
    {"Btn_DNet_Offset", 47, 48},
    {"Btn_DMX_Default", 49, 50},
    {"Btn_KNX_Access", 51, 52},
    {"Btn_MQTT_Set_Topic", 53, 54},
    {"Btn_PROFINET_XML", 55, 56},
    {"Btn_SNMP_Trap", 57, 58},
    {"Btn_SNMP_MIB", 59, 60},
    {"Btn_SNMP_Manager_Access", 61, 62},
    {"Btn_BACnet_SetAccess", 63, 64},
    {"Btn_BACnet_EDE_File", 65, 66},
    {"Btn_HTTP_REST", 67, 68},
    {"Btn_PROFIBUS_GSD", 69, 70},
    {"Btn_ScanDecode", 71, 72},
    {"Btn_MBus", 73, 74},
    {"Btn_FTP_Client", 75, 76},
};

// Buttons whose captions do not change with the language.
constexpr std::pair<const char *, const char *> kFixedCaptions[] = {
    {"Btn_MQTT_Set_Bridges", "MQTT Set Bridges"},
    {"Btn_PROFINET_Master_Access", "PROFINET Access"},
    {"BtnChangeUserPass", "User / Password"},
    {"Btn_DALI_Access", "DALI Access"},
};

QString fromLatin1(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

TFTessaraneFirmWare::TFTessaraneFirmWare()
{
    setObjectName(QStringLiteral("FTessaraneFirmWare"));
    // The product type must already be in the state, since the layout and some of the commands are
    // chosen from it during this call.
    FormCreate();
}

TFTessaraneFirmWare::~TFTessaraneFirmWare()
{
    // The loader is a child of this window, and Qt does not allow a QThread to be destroyed while
    // it runs. It is asked to stop and then waited for. The pointer is null if the window was
    // never shown.
    if (m_catLoad) {
        m_catLoad->requestInterruption();
        m_catLoad->wait();
    }
}

void TFTessaraneFirmWare::setWindows(const Windows *windows)
{
    // Only the pointer is kept, so the Windows object must outlive its use here.
    m_windows = windows;
}

void TFTessaraneFirmWare::FormCreate()
{
    ProgramState &st = state();
    // The controls come first because the steps below write into the labels and may start the
    // timer.
    placeControls();

    // The folders are needed further down: reopenLastProject looks for the project under
    // Projects_Dir.
    createProgramFolders(st);
    st.Project_Name.clear();
    st.Update_Read_Back = true;
    st.Settings = ProgramSettings::load(st.Program_Dir);
    // A damage report is only stored here, because the message texts are not loaded yet; FormShow
    // presents it.
    readSettingsFile(st, &m_settingsFault);
    if (st.Enable_Internet && st.Enable_Update)
        Timer_Update.start();

    setProductIdentity(st);
    setWindowTitle(st.Main_Caption);
    L_SW_Code->setText(st.SW_Code);
    L_SW_Desc->setText(st.SW_Description);
    L_Brivex->setText(st.Settings.makerWebHost());

    // The language name comes from the settings file, so this follows readSettingsFile, and
    // Set_Lang needs the loaded table.
    st.Load_Language();
    // The project is settled before Set_Lang, which writes its name into the project frame.
    reopenLastProject(st);
    Set_Lang();
    st.Set_Files();
    st.Copied_Row.clear();
    st.Event_Download_Confirm =
        std::make_unique<ManualResetEvent>(QStringLiteral("BrivexWaitUserConfirmationDownloadNewVersion"));
    st.Event_Download_Confirm->reset();
}

// Creates the controls, connects them and fills the two command maps. The commands look up their
// windows when they run and not here, since setWindows can be called only after the constructor
// has ended.
void TFTessaraneFirmWare::placeControls()
{
    L_SW_Code = placeControl<QLabel>(this, "L_SW_Code", 16, 8);
    setSoftwareCodeStyle(L_SW_Code);
    L_SW_Desc = placeControl<QLabel>(this, "L_SW_Desc", 16, 42);
    LL_Update = placeControl<QLabel>(this, "LL_Update", 208, 19);
    LL_Update->setTextFormat(Qt::RichText);
    // Stays hidden until a version check finds something to download.
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [](const QString &link) { platform().openUrl(QUrl(link)); });
    L_Begin = placeControl<QLabel>(this, "L_Begin", 16, 84);
    Shape2 = placeControl<QFrame>(this, "Shape2", 80, 70);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->resize(348, 36);
    L_Name_Conf = placeControl<QLabel>(this, "L_Name_Conf", 87, 75);
    L_Name_Conf_L2 = placeControl<QLabel>(this, "L_Name_Conf_L2", 87, 88);
    ILoadCat = placeControl<BusyIndicator>(this, "ILoadCat", 525, 72);
    LLoadCat = placeControl<QLabel>(this, "LLoadCat", 564, 81);
    LLoadCat->setText(QStringLiteral("Loading Catalog..."));
    LLoadCat->adjustSize();

    const std::pair<const char *, QIcon> pictureButtons[] = {
        {"Btn_Info", informationPicture()},
        {"Btn_Opz", optionsPicture()},
        {"Btn_Close", closePicture()},
    };
    // The three picture buttons are 50 wide with 8 between them, so they stand at 516, 574 and
    // 632.
    int left = 516;
    for (const auto &[name, picture] : pictureButtons) {
        auto *pictureButton = placeControl<QPushButton>(this, name, left, 8);
        pictureButton->resize(50, 50);
        pictureButton->setIcon(picture);
        pictureButton->setIconSize(QSize(32, 32));
        nameByToolTip(pictureButton);
        m_buttons.insert(fromLatin1(name), pictureButton);
        left += 58;
    }

    // There must be as many labels as entries in StepLabelTops, because both are indexed by the
    // same step.
    for (int step = 0; step < 8; ++step) {
        const QByteArray name = "L_Step_" + QByteArray::number(step + 1);
        L_Step.append(placeControl<QLabel>(this, name.constData(), 16, StepLabelTops[step]));
        L_Step.last()->hide();
    }
    // Places a step button and registers it in m_buttons, from which the click connections and the
    // lookups by name are served. The caption is set later.
    const auto stepButton = [this](const QString &name, int left, int top) {
        auto *stepButton = placeControl<QPushButton>(this, name.toLatin1().constData(), left, top);
        stepButton->resize(StepButtonWidth, StepButtonHeight);
        m_buttons.insert(name, stepButton);
    };
    stepButton(QStringLiteral("Btn_New"), 80, 112);
    stepButton(QStringLiteral("Btn_Open"), 258, 112);
    stepButton(QStringLiteral("Btn_Prm_Gen"), 80, 156);
    stepButton(QStringLiteral("Btn_CreateBin"), 80, 332);
    stepButton(QStringLiteral("BtnChangeUserPass"), 80, 0);
    // The optional buttons start on top of one another; applyStepLayout moves those that it shows.
    for (const QString &name : optionalStepButtons())
        stepButton(name, 80, FirstProtocolTop);
    // The scan button has its own place and size, and the layout code changes only whether it is
    // visible. This follows the loop because the loop creates the button.
    button(QStringLiteral("Btn_ScanDecode"))->setGeometry(516, 70, 166, 36);
    // Connects the buttons registered so far, so a button added to m_buttons after this loop would
    // not react to clicks.
    for (QPushButton *each : std::as_const(m_buttons))
        connect(each, &QPushButton::clicked, this, [this, each] { Btn_Click(each); });

    L_Brivex = placeControl<ClickableLabel>(this, "L_Brivex", 565, 0);
    L_Brivex->hide();
    connect(L_Brivex, &ClickableLabel::clicked, this, &TFTessaraneFirmWare::L_BrivexClick);
    Shape1 = placeControl<QFrame>(this, "Shape1", 16, 488);
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->resize(809, 9);
    L_Tools = placeControl<QLabel>(this, "L_Tools", 16, 0);
    L_Tools->setText(QStringLiteral("Tools"));
    Shape3 = placeControl<QFrame>(this, "Shape3", 10, 0);
    Shape3->setFrameShape(QFrame::HLine);
    for (const auto &[name, caption] : kFixedCaptions)
        button(fromLatin1(name))->setText(fromLatin1(caption));

    Timer_Update.setObjectName(QStringLiteral("Timer_Update"));
    // The first check comes a minute after the start; Timer_UpdateTimer then sets a longer
    // interval.
    Timer_Update.setInterval(60000);
    connect(&Timer_Update, &QTimer::timeout, this, &TFTessaraneFirmWare::Timer_UpdateTimer);

    // The design-time size, which the models without a step layout keep.
    setFixedSize(1678, 974);
    HideBtn();
    // For a type without a layout, only the new, open, parameter and update buttons remain of the
    // step buttons, at the places given above. Type 300 gets its basic layout here and the one for
    // its protocol in CheckConfBtn.
    if (const std::optional<StepLayout> layout = stepLayoutOf(state().Product_Type))
        applyStepLayout(*layout);

    // These commands work with no project open, and Btn_Click looks here first. The keys are the
    // object names of the buttons.
    m_withoutProject = {
        {QStringLiteral("Btn_New"), [this] { Create_New_Project(); }},
        {QStringLiteral("Btn_Open"), [this] { Open_Project(); }},
        {QStringLiteral("Btn_Close"), [this] { close(); }},
        {QStringLiteral("Btn_Info"), [this] { m_windows->FAbout->showModal(); }},
        {QStringLiteral("Btn_Opz"), [this] { showOptions(); }},
    };
    // Takes a pointer to a member of Windows and returns a command that opens that window. The
    // member is read at the click, so m_windows may still be null at this point.
    const auto show = [this]<typename Window>(Window *Windows::*window) {
        return [this, window] { (m_windows->*window)->showModal(); };
    };
    // A step that shows one of two windows by the product type.
    const auto showEither = [this]<typename First, typename Second>(bool first, First *Windows::*one,
                                                                     Second *Windows::*other) {
        return [this, first, one, other] {
            // The cast gives both branches the common type AppWindow, as they point to different
            // window classes.
            AppWindow *window = first ? static_cast<AppWindow *>(m_windows->*one) : m_windows->*other;
            window->showModal();
        };
    };
    // The type is read once and copied into the commands, so a later change of Product_Type would
    // not change which window they open.
    const int type = state().Product_Type;
    m_withProject = {
        {QStringLiteral("Btn_Prm_Gen"),
         [this] {
             // The general parameters hold the protocol of the programmable unit, so the step
             // buttons are worked out again once this window closes.
             m_windows->FParGen->showModal();
             CheckConfBtn();
         }},
        {QStringLiteral("Btn_Set_MQTT_Broker"), show(&Windows::FMQTT_Broker)},
        {QStringLiteral("Btn_MQTT_Set_Topic"), show(&Windows::FMQTT_Set_Topic)},
        {QStringLiteral("Btn_MQTT_Set_Bridges"), show(&Windows::FMQTT_Bridges)},
        {QStringLiteral("Btn_PROFINET_Master_Access"),
         [this] {
             // The catalogue is filled by another thread, so the access window is not opened until
             // that has ended.
             if (catalogueLoading())
                 showText(MessageKind::Information, 78);
             else
                 m_windows->FPROFINET_Network_Access->showModal();
         }},
        {QStringLiteral("Btn_Modbus_Set_Access"),
         showEither(type == 4 || type == 101, &Windows::FSetAccess, &Windows::FModbus_TCP_Master_Set_Access)},
        {QStringLiteral("Btn_BACnet_SetAccess"),
         showEither(type == 9 || type == 106, &Windows::FBACnetSlaveSetAccess, &Windows::FBACnetAccess)},
        {QStringLiteral("Btn_BACnet_EDE_File"), [this] { BACnet_EDE_File(); }},
        {QStringLiteral("Btn_HTTP_REST"),
         showEither(type >= 100 && type <= 199, &Windows::FHTTPREST_Server, &Windows::FHTTPREST_Client)},
        {QStringLiteral("Btn_MBus"), show(&Windows::FMeter_Bus)},
        {QStringLiteral("Btn_FTP_Client"), show(&Windows::FFtp_Client)},
        {QStringLiteral("Btn_PROFINET_XML"), [this] { PROFINET_XML(); }},
        {QStringLiteral("BtnChangeUserPass"), show(&Windows::FChangeUserPassword)},
        {QStringLiteral("Btn_CreateBin"), [this] { Update_Device(); }},
        {QStringLiteral("Btn_ScanDecode"), [this] { scanMeters(); }},
    };
}

void TFTessaraneFirmWare::HideBtn()
{
    // The scan button is hidden by this loop too, as it is one of the optional buttons. The new,
    // open, parameter and update buttons are left as they are.
    for (const QString &name : optionalStepButtons())
        button(name)->hide();
    button(QStringLiteral("BtnChangeUserPass"))->hide();
    for (QLabel *label : std::as_const(L_Step))
        label->hide();
    L_Tools->hide();
    Shape3->hide();
}

// Shows and places what a layout asks for but hides no protocol button, so HideBtn must run first.
// For three buttons and updateTop 332 the protocol buttons stand at 200, 244 and 288, the line at
// 383 and the account button at 398, and the window is 398 + 152 = 550 high.
void TFTessaraneFirmWare::applyStepLayout(const StepLayout &layout)
{
    for (int step = 0; step < L_Step.size(); ++step)
        L_Step[step]->setVisible(step < layout.lastStep);
    // lastStep must lie between 1 and 8 to index the table. The web address stands level with the
    // last step shown, at 348 for step 6.
    L_Brivex->move(565, StepLabelTops[layout.lastStep - 1]);
    L_Brivex->show();
    int top = FirstProtocolTop;
    for (const QString &name : layout.buttons) {
        button(name)->move(80, top);
        button(name)->show();
        top += StepPitch;
    }
    button(QStringLiteral("Btn_ScanDecode"))->setVisible(layout.scanButton);
    button(QStringLiteral("Btn_CreateBin"))->move(80, layout.updateTop);

    const int accountTop = layout.updateTop + 66;
    Shape1->setGeometry(10, layout.updateTop + 51, 674, 1);
    L_Tools->move(16, layout.updateTop + 72);
    L_Tools->show();
    button(QStringLiteral("BtnChangeUserPass"))->move(80, accountTop);
    button(QStringLiteral("BtnChangeUserPass"))->show();
    Shape3->setGeometry(10, accountTop + 51, 674, 1);
    Shape3->show();
    setFixedSize(694, accountTop + 152);
    // This comes last, when the buttons have reached their final places, because the tab order
    // follows what is seen.
    orderTabsVisually(*this);
}

void TFTessaraneFirmWare::CheckConfBtn()
{
    // The layout depends on the project only for type 300; other types keep the one set in
    // placeControls.
    if (state().Product_Type != 300)
        return;
    // The former protocol may have shown buttons that the new one lacks, so everything optional is
    // hidden before the new layout.
    HideBtn();
    XmlRead read = XmlRead::Missing;
    TextWith fault;
    const QString protocol = Get_Protocol_Name(&read, &fault);
    // A damaged parameter file brings a warning, and the layout is still applied afterwards, so
    // the window is not left without its tools row.
    if (read == XmlRead::Damaged)
        showTextWith(MessageKind::Warning, 82, {QDir::toNativeSeparators(state().File_ParGen), composedText(fault)});
    applyStepLayout(programmableUnitLayout(protocol));
}

void TFTessaraneFirmWare::Set_Lang()
{
    const LangStrings &texts = state().Lang_Strings;
    L_Begin->setText(texts.text(0));
    // Text 0 belongs to the start label, so the steps use the texts 1 to 8.
    for (int step = 0; step < L_Step.size(); ++step)
        L_Step[step]->setText(texts.text(step + 1));
    button(QStringLiteral("Btn_Info"))->setToolTip(plainToolTip(texts.text(12)));
    button(QStringLiteral("Btn_Opz"))->setToolTip(plainToolTip(texts.text(13)));
    button(QStringLiteral("Btn_Close"))->setToolTip(plainToolTip(texts.text(14)));
    for (const ButtonTexts &entry : kButtonTexts) {
        QPushButton *each = button(fromLatin1(entry.button));
        each->setText(texts.text(entry.caption));
        each->setToolTip(plainToolTip(texts.text(entry.hint)));
    }
    // The frame buttons name the CAN bus of the model: J1939, NMEA2000 or plain CAN.
    const int type = state().Product_Type;
    // The hints come in pairs, receive and then send: 33 and 34 for types 17 and 115, 35 and 36
    // for 20 and 118, otherwise 31 and 32.
    const int firstHint = (type == 17 || type == 115) ? 33 : (type == 20 || type == 118) ? 35 : 31;
    button(QStringLiteral("Btn_CAN_Rec_Frame"))->setText(texts.text(29));
    button(QStringLiteral("Btn_CAN_Rec_Frame"))->setToolTip(plainToolTip(texts.text(firstHint)));
    button(QStringLiteral("Btn_CAN_Send_Frame"))->setText(texts.text(30));
    button(QStringLiteral("Btn_CAN_Send_Frame"))->setToolTip(plainToolTip(texts.text(firstHint + 1)));
    updateProjectLabels();
    // Texts differ in length between languages, so the labels are sized again after the last of
    // them is set, including those of the project frame.
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();
}

void TFTessaraneFirmWare::updateProjectLabels()
{
    // Run after whatever opens a project or switches the language, because the labels hold copies
    // of the name and texts.
    const ProgramState &st = state();
    const LangStrings &texts = st.Lang_Strings;
    L_Name_Conf->setText(st.projectOpen() ? texts.text(11) : texts.text(9));
    L_Name_Conf_L2->setText(st.projectOpen() ? st.Project_Name : texts.text(10));
    L_Name_Conf->adjustSize();
    L_Name_Conf_L2->adjustSize();
}

void TFTessaraneFirmWare::Change_Language()
{
    // The text table must already be reloaded; this only passes it on to the controls here and in
    // the windows that follow the language.
    Set_Lang();
    for (AppWindow *window : m_windows->followingLanguage())
        window->Set_Lang();
}

SaveResult TFTessaraneFirmWare::Save_Setting()
{
    return writeSettingsFile(state());
}

bool TFTessaraneFirmWare::catalogueLoading() const
{
    // isHidden looks at the indicator's own flag and, unlike isVisible, does not change when the
    // main window itself is hidden.
    return !ILoadCat->isHidden();
}

TCatalogRoot *TFTessaraneFirmWare::catalogue()
{
    // Gives null until the loader has finished, so no caller reads the catalogue while the thread
    // still fills it. The loader owns the catalogue, and callers only borrow it.
    return m_catLoad && m_catLoad->isFinished() ? &m_catLoad->catalogue() : nullptr;
}

int TFTessaraneFirmWare::skippedCatalogueFiles() const
{
    // Zero can also mean that the loading has not ended yet.
    return m_catLoad && m_catLoad->isFinished() ? m_catLoad->load().skipped : 0;
}

void TFTessaraneFirmWare::Btn_Click(QPushButton *sender)
{
    const QString name = sender->objectName();
    // The commands that need no project are tried first; were the project test in front of them,
    // no project could be created or opened.
    if (const auto command = m_withoutProject.find(name); command != m_withoutProject.end()) {
        command.value()();
        return;
    }
    if (!state().projectOpen()) {
        showText(MessageKind::Error, 18);
        return;
    }
    // The buttons of steps that this program does not offer (CAN, CANopen, DALI, ...) do nothing.
    if (const auto command = m_withProject.find(name); command != m_withProject.end())
        command.value()();
}

void TFTessaraneFirmWare::Create_New_Project()
{
    if (m_windows->FNew_Project->showModal() != QDialog::Accepted)
        return;
    // The new-project window has already put the project in the state, so only the labels and the
    // step buttons need to catch up.
    updateProjectLabels();
    CheckConfBtn();
}

void TFTessaraneFirmWare::Open_Project()
{
    if (m_windows->FOpenConf->showModal() != QDialog::Accepted)
        return;
    // The window only supplies a name, and the project is opened here. The labels and the step
    // buttons read the state and therefore come after it.
    openProject(state(), m_windows->FOpenConf->Name_Conf());
    updateProjectLabels();
    CheckConfBtn();
}

void TFTessaraneFirmWare::showOptions()
{
    if (m_windows->FSoftOptions->showModal() != QDialog::Accepted)
        return;
    // The options are saved at once and do not wait for the program to close. Cancel leaves both
    // the file and the timer alone.
    saveSettingsOrSay();
    const ProgramState &st = state();
    // Both options must be on for the automatic check. Starting a running timer begins its
    // interval again, so the next check is a full interval away: one minute before the first check
    // has been made, two hours afterwards.
    if (st.Enable_Internet && st.Enable_Update)
        Timer_Update.start();
    else
        Timer_Update.stop();
}

void TFTessaraneFirmWare::Timer_UpdateTimer()
{
    // The timer rests during the check and starts again at the end, so the interval counts from
    // the end of one check to the start of the next.
    Timer_Update.stop();
    const ProgramState &st = state();
    if (Check_Version(st)) {
        LL_Update->setText(downloadPageLink(st, st.Lang_Strings.text(19)));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        // Takes away a link that an earlier check may have shown.
        LL_Update->hide();
    }
    // 7200000 milliseconds are two hours. The interval stays set, so a later start from
    // showOptions uses it as well.
    Timer_Update.setInterval(7200000);
    Timer_Update.start();
}

// Builds the converter files and then opens the update window. A product without such files, an
// update still running or a failed build ends the method before that window appears.
void TFTessaraneFirmWare::Update_Device()
{
    const int productType = state().Product_Type;
    if (!makesConverterFiles(productType)) {
        const ProductRow &product = Product_Table(productType);
        showTextWith(MessageKind::Information, 95, {product.description, product.softwareCode});
        return;
    }
    TFBoot &boot = *m_windows->FBoot;
    // The converter files are not rewritten under an update program that still runs.
    if (boot.refuseWhileUpdating())
        return;
    try {
        // Create_Bin reports failure by throwing, so the update window is not reached with files
        // that could not be completed.
        Create_Bin(m_outputBuffers);
    } catch (const OutputError &error) {
        showOutputError(error);
        return;
    }
    boot.Form_Type = 1;
    // The BACnet type is worked out only for these four products and must be set before the window
    // is shown, since showModal returns only after it closes.
    if (productType == 8 || productType == 9 || productType == 105 || productType == 106)
        boot.BACnetType = GetBacknetType();
    boot.showModal();
}

void TFTessaraneFirmWare::BACnet_EDE_File()
{
    const QString chosen =
        platform().getSaveFileName({QString(), state().Project_Dir, QString(), QStringLiteral("CSV (MS-DOS) (*.csv)")});
    // An empty name means that the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // edeFileName may give a name other than the one chosen, so the question about overwriting is
    // asked for the name that is really written.
    const QString path = edeFileName(chosen);
    if (QFileInfo::exists(path)
        && showText(MessageKind::Confirmation, 1303, MessageButton::Yes | MessageButton::No | MessageButton::Cancel)
               != MessageButton::Yes)
        return;
    try {
        // Failure can arrive in two ways: as a SaveResult, which savedOrTold reports with the
        // path, or as an OutputError, which is caught below.
        savedOrTold(Create_EDE_File(path, currentDateTime()), 80, {QDir::toNativeSeparators(path)});
    } catch (const OutputError &error) {
        showOutputError(error);
    }
}

void TFTessaraneFirmWare::PROFINET_XML()
{
    if (m_windows->FProfinetFileName->showModal() != QDialog::Accepted)
        return;
    // The name is read from the window after it has closed with OK; the window object lives on
    // between showings.
    Export_Slave_GSDML(m_windows->FProfinetFileName->Name_File_XML);
}

void TFTessaraneFirmWare::scanMeters()
{
    // The question comes only when an M-Bus file is already there, and No leaves that file and the
    // scan window untouched.
    if (QFileInfo(state().File_M_Bus).isFile()
        && showText(MessageKind::Warning, 77, MessageButton::Yes | MessageButton::No) == MessageButton::No)
        return;
    m_windows->FScanDecode->XML_Code_Dev = 22;
    // The target file is handed over before the window opens and follows the project that is open
    // at this moment.
    m_windows->FScanDecode->FileName_MBus = state().File_M_Bus;
    m_windows->FScanDecode->showModal();
}

void TFTessaraneFirmWare::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends show events again after a hide or when the window system restores the window. The
    // flag and the spontaneous test let FormShow run only once, so a second loader is not started.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
}

void TFTessaraneFirmWare::FormShow()
{
    // The indicator shows before the loader starts, so the PROFINET step can never slip in before it.
    ILoadCat->show();
    LLoadCat->show();
    ILoadCat->start();
    m_catLoad = new TPROFINETCatLoad(state().Catalog_Dir, this);
    // The connection is made before the start, so that even a very short run is not missed. The
    // window belongs to the main thread, so Qt queues the call and the controls are touched only
    // there.
    connect(m_catLoad, &QThread::finished, this, &TFTessaraneFirmWare::catalogueLoaderDone);
    m_catLoad->start();

    if (m_settingsFault)
        showTextWith(MessageKind::Warning, 83, {QString::fromLatin1(SettingsFileName), composedText(m_settingsFault)});
    // Gives the programmable unit the buttons for the project that was reopened during start-up.
    CheckConfBtn();
}

void TFTessaraneFirmWare::catalogueLoaderDone()
{
    // Runs however the loading ended. The indicator is hidden before the signal goes out, so a
    // receiver that asks catalogueLoading gets false.
    ILoadCat->stop();
    ILoadCat->hide();
    LLoadCat->hide();
    Q_EMIT catalogueLoaded();
}

void TFTessaraneFirmWare::closeEvent(QCloseEvent *event)
{
    // The settings are saved before the window closes. A failed save is reported but does not stop
    // the closing.
    FormClose();
    QWidget::closeEvent(event);
}

void TFTessaraneFirmWare::keyPressEvent(QKeyEvent *event)
{
    // Only a key that the helper did not use goes on to Qt's normal handling.
    if (!clickFocusedButtonOnEnter(*this, *event))
        QWidget::keyPressEvent(event);
}

void TFTessaraneFirmWare::FormClose()
{
    saveSettingsOrSay();
}

void TFTessaraneFirmWare::saveSettingsOrSay()
{
    // Shared by closing and by the options window; the full path is passed along so that the
    // message can name the file.
    savedOrTold(Save_Setting(), 84,
        {QDir::toNativeSeparators(QDir(state().Program_Dir).filePath(QString::fromLatin1(SettingsFileName)))});
}

void TFTessaraneFirmWare::L_BrivexClick()
{
    const ProgramState &st = state();
    // SW_Code was copied from the product table by setProductIdentity, so this opens the same page
    // as the About window.
    platform().openUrl(QUrl(productPageUrl(st.Settings.makerWebServer, st.SW_Code)));
}
