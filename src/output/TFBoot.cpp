/*
 * Takes a converter's address from four octet edits, checks that something answers there, and
 * hands the update over to a separate program. A click on the update button runs the stages in a
 * fixed order: refuse while an earlier program still runs, read the address, send echo requests,
 * write the job files, start the program and wait. A stage that fails shows its message and ends
 * the click, so later stages can rely on the earlier ones. The address and the options live on in
 * the shared program state, from which FormShow refills the window. Send_Ping reports through its
 * result, ping_res and m_cannotCheck together, and the click handler chooses its message from
 * them.
 */
#include "output/TFBoot.h"

#include <chrono>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include "common/AddressOctets.h"
#include "common/BusyWait.h"
#include "common/CommonChecks.h"
#include "common/FieldFocus.h"
#include "common/Messages.h"
#include "common/OutputError.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "output/UpdateJobs.h"
#include "platform/Clock.h"
#include "platform/IcmpEcho.h"
#include "platform/Platform.h"

namespace {

constexpr int ClientWidth = 449;
constexpr int AddressPanelHeight = 49;
constexpr int OptionsPanelHeight = 72;
constexpr int ButtonPanelHeight = 40;
// The 28-pixel buttons stand 6 pixels below the address panel, which leaves 6 more to the bottom
// of the 40-pixel button row.
constexpr int ButtonTop = TitlePanel::Height + AddressPanelHeight + 6;

constexpr std::chrono::milliseconds EchoWait{400};
// The check ends after this many answered requests, or when this much time has passed since it began.
constexpr int AnswersNeeded = 2;
constexpr qint64 CheckLimitMs = 5000;
constexpr unsigned long ProgramPollMs = 10;

QString dottedAddress(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// No single converter answers at these: the unspecified address, the broadcast address, multicast (224.0.0.0/4).
bool isConverterAddress(quint32 address)
{
    // The top four bits are 1110 for first octets 224 to 239, so one shift covers the whole
    // multicast range.
    return address != 0 && address != 0xFFFFFFFF && (address >> 28) != 0xE;
}

QString updateProgramPath()
{
    const ProgramState &st = state();
    // A path from the settings takes precedence over the program in Program_Dir. Start and
    // messages both use this result, so the path shown is the one that was tried.
    return st.Settings.updateProgramPath.isEmpty()
        ? QDir(st.Program_Dir).filePath(QStringLiteral("Net_Update_Tls"))
        : st.Settings.updateProgramPath;
}

bool canTakeFocus(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}

} // namespace

// The window height counts the title, address and button panels but not the options panel, which
// build() hides.
TFBoot::TFBoot(QWidget *parent)
    : TitledDialog(parent, "FBoot",
        {ClientWidth, TitlePanel::Height + AddressPanelHeight + ButtonPanelHeight, QRect(248, ButtonTop, 185, 28),
            QRect(16, ButtonTop, 145, 28)},
        {1202, 1203, 1220, 1219, 1235, 1234})
{
    // This window's OK button is the update command.
    Btn_OK->setObjectName(QStringLiteral("Btn_Update"));
    connect(Btn_OK, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    // The texts are read when the window is made and again each time it is shown (FormShow).
    applyTextsOnFirstShowing();
}

void TFBoot::build()
{
    // The control pointers are null until this has run, which is why Set_Lang tests isBuilt()
    // before touching them.
    P_IP_Address = placeControl<QFrame>(this, "P_IP_Address", 0, TitlePanel::Height);
    L_IP_Address = placeControl<QLabel>(P_IP_Address, "L_IP_Address", 16, 16);
    P_Options = placeControl<QFrame>(this, "P_Options", 0, TitlePanel::Height + AddressPanelHeight);
    L_Update_Option = placeControl<QLabel>(P_Options, "L_Update_Option", 16, 8);
    CB_Update_Options = placeControl<QComboBox>(P_Options, "CB_Update_Options", 16, 28);
    CB_Update_Option_Read_Back = placeControl<QCheckBox>(P_Options, "CB_Update_Option_Read_Back", 260, 32);
    P_IP_Address->resize(ClientWidth, AddressPanelHeight);
    for (int k = 0; k < 4; ++k) {
        // The edits start at 232, 284, 336 and 388. Each is 41 wide in a step of 52, so the dot at
        // left + 44 falls in the gap before the next edit.
        const int left = 232 + k * 52;
        E_IP[k] = placeControl<QLineEdit>(P_IP_Address, QStringLiteral("E_IP%1").arg(k + 1).toLatin1().constData(),
                                          left, 12);
        E_IP[k]->resize(41, 24);
        E_IP[k]->setText(QStringLiteral("0"));
        if (k < 3) {
            placeControl<QLabel>(P_IP_Address, QStringLiteral("L_Dot%1").arg(k + 1).toLatin1().constData(),
                                 left + 44, 16)
                ->setText(QStringLiteral("."));
        }
    }
    new AddressOctets(E_IP);
    // The update always runs as the options' defaults; the panel only carries them into the jobs.
    P_Options->resize(ClientWidth, OptionsPanelHeight);
    // It starts where the button row does, just below the address panel, so showing it would also
    // need a taller window and lower buttons.
    P_Options->hide();
    CB_Update_Options->resize(220, 24);
}

// Defined here because the header merely declares DetachedProgram, and unique_ptr needs the
// complete type to delete it.
TFBoot::~TFBoot() = default;

void TFBoot::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    L_IP_Address->setText(texts.text(1206));
    L_IP_Address->adjustSize();
    for (int k = 0; k < 4; ++k)
        E_IP[k]->setToolTip(plainToolTip(texts.text(1221 + k)));
    L_Update_Option->setText(texts.text(1214));
    L_Update_Option->adjustSize();
    // Refilling the list loses the selection and index 0 is set in its place, so a caller that
    // wants another choice must set it after this method.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({texts.text(1215), texts.text(1216), texts.text(1217)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Options->setToolTip(plainToolTip(texts.text(1232)));
    CB_Update_Option_Read_Back->setText(texts.text(1218));
    CB_Update_Option_Read_Back->adjustSize();
    CB_Update_Option_Read_Back->setToolTip(plainToolTip(texts.text(1233)));
}

void TFBoot::FormShow()
{
    // Has to come first: it resets the option index to 0, and the remembered index is put back
    // further down.
    Set_Lang();
    const ProgramState &st = state();
    QString parts[4];
    if (!st.Last_IP_Address.isEmpty() && Is_Valid_IP(st.Last_IP_Address, parts[0], parts[1], parts[2], parts[3])) {
        for (int k = 0; k < 4; ++k)
            E_IP[k]->setText(parts[k]);
    }
    CB_Update_Options->setCurrentIndex(st.Update_Option_Index);
    CB_Update_Option_Read_Back->setChecked(st.Update_Read_Back);
    // Typing replaces the remembered address.
    if (canTakeFocus(E_IP[0]))
        focusField(*E_IP[0]);
}

std::optional<quint32> TFBoot::enteredAddress() const
{
    quint32 address = 0;
    for (const QLineEdit *edit : E_IP) {
        const std::optional<int> octet = toInt32(edit->text());
        if (!octet || *octet < 0 || *octet > 255)
            return std::nullopt;
        // Shifts the octets in from the left, so E_IP1 ends up in the highest byte: 192, 168, 2,
        // 205 become 0xC0A802CD. The range check above keeps an octet from spilling into its
        // neighbour.
        address = address << 8 | quint32(*octet);
    }
    if (!isConverterAddress(address))
        return std::nullopt;
    return address;
}

bool TFBoot::Send_Ping(quint32 address)
{
    // Both results are cleared first, so that the message after a failed check cannot come from an
    // earlier click.
    ping_res = 0;
    m_cannotCheck.clear();
    const qint64 started = steadyMilliseconds();
    int answers = 0;
    do {
        // The echo client keeps the window painting while it waits.
        const EchoResult result = echoClient().echo(address, EchoWait);
        // An error ends the check at once, without further tries. Its text is kept only when the
        // check itself was impossible; otherwise the caller goes by ping_res, which still holds
        // the last completed echo, or 0 if there was none.
        if (!result.error.isEmpty()) {
            if (result.cannotCheck)
                m_cannotCheck = result.error;
            return false;
        }
        ping_res = result.answered ? 1 : 2;
        // Answers add up and need not follow one another: answered, missed, answered ends the loop
        // with two. A miss does not reset the count.
        answers += result.answered;
    } while (answers < AnswersNeeded && steadyMilliseconds() - started <= CheckLimitMs);
    // The last echo decides. After two answers it is 1 by necessity; when time runs out, a single
    // answer is enough if it came last, while an answer followed by a miss fails.
    return ping_res == 1;
}

void TFBoot::Btn_UpdateClick()
{
    if (refuseWhileUpdating())
        return;
    // Comes before enteredAddress so that text 1243 takes precedence over the general refusal
    // 1237.
    if (isPartlyEmpty(E_IP)) {
        showText(MessageKind::Error, 1243);
        return;
    }

    const std::optional<quint32> address = enteredAddress();
    if (!address) {
        showText(MessageKind::Error, 1237);
        return;
    }
    bool reachable = false;
    {
        // The inner block ends the busy wait before a message is shown, since user input is
        // dropped while it lasts.
        const BusyWait busy;
        reachable = Send_Ping(*address);
    }
    if (!reachable) {
        // The order matters: a check that could not be made may leave ping_res at 2 from an
        // earlier round, and its reason must win over the warning about a missing answer.
        if (!m_cannotCheck.isEmpty())
            showTextWith(MessageKind::Error, 1240, {m_cannotCheck});
        else if (ping_res == 2)
            showText(MessageKind::Warning, 1236);
        else
            showText(MessageKind::Error, 1237);
        return;
    }

    ProgramState &st = state();
    const QString ipAddress = dottedAddress(*address);
    // Stored once the converter has answered, so a mistyped address does not replace the last good
    // one. The values stay remembered even if writing the jobs fails below.
    st.Last_IP_Address = ipAddress;
    st.Update_Option_Index = CB_Update_Options->currentIndex();
    st.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();

    // The programmable unit needs its bootloader job only for the PROFINET slave protocol.
    const QString protocol = st.Product_Type == 300 ? Get_Protocol_Name() : QString();
    // Product type 9, for example, gives true with an empty protocol. Type 300 with another
    // protocol than this one gives false, which skips the first job and is also passed on to the
    // second.
    const bool Need_Kinetis = st.Product_Type != 300 || protocol == u"PROFINET Slave";
    try {
        if (Need_Kinetis)
            Compile_XML_Parameter_New_Boot(ipAddress, BACnetType, st.Update_Read_Back);
        // Both jobs must be complete before the program starts. An OutputError from either one
        // leaves the method here; a first job already written is not taken back.
        Compile_XML_Ethernet_Update_Sitara(ipAddress, protocol, Need_Kinetis);
    } catch (const OutputError &error) {
        showOutputError(error);
        return;
    }

    const QString program = updateProgramPath();
    bool started = false;
    {
        const BusyWait busy;
        started = Start_Program(program);
    }
    if (!started) {
        showTextWith(MessageKind::Error, 1239, {QDir::toNativeSeparators(program)});
    }
}

bool TFBoot::refuseWhileUpdating()
{
    if (m_updateProgram && m_updateProgram->isRunning()) {
        showTextWith(MessageKind::Warning, 1238, {QDir::toNativeSeparators(updateProgramPath())});
        return true;
    }
    // Reached with no program or with one that has ended; dropping the handle clears the way for
    // the next start.
    m_updateProgram.reset();
    return false;
}

bool TFBoot::Start_Program(const QString &NomeSW)
{
    // A null handle means that the start failed. Assigning here replaces the previous handle, so
    // refuseWhileUpdating must have been asked first.
    m_updateProgram = platform().startDetached(NomeSW, {}, state().Program_Dir);
    if (!m_updateProgram)
        return false;
    QElapsedTimer started;
    started.start();
    // Polls every 10 ms. A true result says that the program was started, not that its update
    // succeeded; the caller shows nothing in either case.
    while (m_updateProgram->isRunning()) {
        // Past the limit the program is left running, and its handle kept, so that no update starts under it.
        if (started.elapsed() >= m_programWait.count())
            return true;
        QThread::msleep(ProgramPollMs);
        // The window keeps painting; the busy wait around this drops the user's input.
        QCoreApplication::processEvents();
    }
    m_updateProgram.reset();
    return true;
}
