/*
 * Runs wired and wireless M-Bus scans as step machines on a worker thread. A Start method, called
 * from another thread, fills in the parameters, opens the transport and then raises m_inScan; from
 * there Execute runs one step per pass with a short pause after it. A sending step stores its
 * time-out and moves to a wait step, which looks for the answer on later passes. Both machines
 * finish in endStep, which closes the transport and lowers m_inScan, so that the next scan can
 * start. Results reach the caller through callbacks, queued to a receiver object if there is one.
 */
#include "mbus/MBusScanEngine.h"

#include <QMetaObject>

#include "mbus/MBusScanWriter.h"
#include "mbus/MBusSerialPort.h"
#include "mbus/MBusUdpChannel.h"
#include "platform/Clock.h"

namespace {

// The steps of the wired machine.
enum Step {
    stStart = 0,
    stAnalyzerWait = 1,
    // The two converter set-up steps lie above stFinished: Scan_Decode hands everything outside
    // 100 to 203 to primaryStep, which handles them for both kinds of wired scan.
    stBusParam = 300,
    stBusParamWait = 301,
    stPrimaryStart = 2,
    stBroadcastWait = 3,
    stNextAddress = 4,
    stAppReset = 5,
    stAppResetWait = 6,
    stSndNke = 7,
    stSndNkeWait = 8,
    stReqUd2 = 9,
    stReqUd2Wait = 10,
    stSecondaryStart = 100,
    stSecondarySndNke = 101,
    stSecondarySndNkeWait = 102,
    stSecondaryAppReset = 103,
    stSecondaryAppResetWait = 104,
    stSecondaryBroadcast = 105,
    stSecondaryBroadcastWait = 106,
    stSearchStart = 107,
    stLevelA = 108, // level k at 108 + 2k, its wait step one above
    // Level 7, the eighth digit: 108 + 2 * 7 = 122, with its wait step at 123, right below
    // stSecondaryRead.
    stLevelH = 122,
    stSecondaryRead = 124,
    stSecondaryReadWait = 125,
    stEnd = 200,
    // Has to equal stEnd + esFinished, because endStep works with offsets from stEnd and
    // Scan_Decode routes steps up to this value to it.
    stFinished = 203,
};

// The end steps of both machines, counted from their first: the converter is asked up to three times to leave its
// mode, then the way is closed.
enum EndStep { esStart, esLeave, esLeaveWait, esFinished };

// The steps of the wireless machine. The set-up and key-loading steps each run a list of exchanges with the module.
enum WirelessStep {
    swConfigurationMode = 0,
    swModuleQuery = 1,
    swModuleQueryWait = 2,
    swTelitSetUp = 100,
    swTelitListening = 134,
    swTelitKeyLoading = 200,
    swRadiocraftsSetUp = 300,
    swRadiocraftsListening = 320,
    swRadiocraftsKeyLoading = 400,
    swEnd = 500,
};

// The wireless modes in the order of the window's list S, T, N1, N2, C.
constexpr std::array<int, 5> kWirelessModes = {wmS, wmT, wmN1, wmN2, wmC};
constexpr int kRadiocraftsKeyPlaces = 64;

constexpr int kFirstPrimaryAddress = 0;
// Addresses 251 to 255 are reserved or special in M-Bus, so the primary scan ends at 250.
constexpr int kLastPrimaryAddress = 250;
// One level for each digit of the identification number that the secondary search narrows down.
constexpr int kLevels = 8;
constexpr int kLeaveAttempts = 3;
constexpr int kPassPauseMs = 40;
constexpr int kIdlePauseMs = 10;
constexpr int kPrimaryPauseMs = 500;
constexpr int kSecondaryPauseMs = 800;
constexpr int kRemoteTimeoutMs = 10000;

std::unique_ptr<MBusScanTransport> defaultTransport(TSelectHard hardware, const QString &addressOrPort)
{
    if (hardware == shSerial)
        return std::make_unique<MBusSerialPort>(addressOrPort);
    return std::make_unique<MBusUdpChannel>(addressOrPort, Analyzer_Port);
}

} // namespace

// An empty factory falls back to defaultTransport. The thread starts in the body, when the members
// are already built, because Execute uses them at once.
TMBusScanDecode::TMBusScanDecode(std::unique_ptr<MBusScanClock> clock, TransportFactory transports)
    : m_clock(std::move(clock)), m_transports(transports ? std::move(transports) : TransportFactory(defaultTransport))
{
    m_thread = std::thread([this] { Execute(); });
}

// A running scan is not cut off: the abort flag sends it to its end steps, and Execute returns
// after those. Setting Event_Run wakes an idle thread, so that join does not wait for a scan that
// will not come.
TMBusScanDecode::~TMBusScanDecode()
{
    m_abortScan.store(true);
    m_exit.store(true);
    Event_Run.set();
    m_thread.join();
}

bool TMBusScanDecode::Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString &IP_COM, qint32 Baud, qint32 Par,
    bool AppReset, bool SNDNKE, qint32 CutAfter, bool FixCField, quint8 FixCFieldValue, bool RemoteTimeout,
    qint32 AppResetByte, QObject *receiver, ScanProgress Proc_Slave_List)
{
    // Checked before any field is written, because the worker reads these fields without a lock
    // while m_inScan is set.
    if (m_inScan.load())
        return false;
    setWay(SelHard, IP_COM, RemoteTimeout, receiver);
    MBusType = mtWired;
    Update_Slave_List = std::move(Proc_Slave_List);
    ScanType = ScanT;
    // The time-outs divide by the baud rate.
    Baudrate = std::max(Baud, 1);
    Parity = Par;
    App_Reset = AppReset;
    App_Reset_Byte = AppResetByte;
    SND_NKE = SNDNKE;
    Cut_After = CutAfter;
    Fix_C_Field = FixCField;
    Fix_C_Field_Value = FixCFieldValue;
    return begin(m_transports(SelHard, IP_COM), stStart);
}

bool TMBusScanDecode::Start_Scan_Wireless(TSelectHard SelHard, const QString &IP_COM, quint16 Port, qint32 wMBus_Mode,
    qint32 wMBus_Radio_Channel, bool RemoteTimeout, QObject *receiver, WirelessListUpdate Proc_Wireless, bool FromDLL)
{
    if (m_inScan.load())
        return false;
    if (wMBus_Mode < 0 || wMBus_Mode >= int(kWirelessModes.size())) {
        m_lastError = QStringLiteral("no wireless mode %1").arg(wMBus_Mode);
        return false;
    }
    setWay(SelHard, IP_COM, RemoteTimeout, receiver);
    MBusType = mtWireless;
    UpdateListWirelessSlave = std::move(Proc_Wireless);
    From_DLL = FromDLL;
    Port_Wireless = Port;
    // The caller passes a position in the window's list, not a mode value: 2 selects wmN1.
    wMBusMode = kWirelessModes[size_t(wMBus_Mode)];
    wMBusRadioChannel = wMBus_Radio_Channel;
    Wireless_Receive_Message.store(false);
    m_lostTelegrams.store(0);
    {
        // The set-up empties the Radiocrafts module's key table: no meter keeps a place in it.
        std::lock_guard lock(m_keyMutex);
        m_keysToLoad.clear();
        Index_RadioCrafts_Position_Used = 0;
        wMBus_Slave_List.access([](WirelessSlaveList &meters) {
            for (auto &meter : meters)
                meter->RadioCrafts_Ind_Tab_Decript = -1;
        });
    }
    // Prepared before begin, since the worker may run the first exchange as soon as begin raises
    // m_inScan. The step given to begin below must be the same one.
    startExchanges(swConfigurationMode, enterConfigurationMode(), swModuleQuery);
    std::unique_ptr<MBusScanTransport> transport = SelHard == shSerial
        ? m_transports(SelHard, IP_COM)
        : std::make_unique<MBusUdpChannel>(IP_COM, Port_Wireless, Port_Wireless);
    return begin(std::move(transport), swConfigurationMode);
}

void TMBusScanDecode::setWay(TSelectHard SelHard, const QString &IP_COM, bool RemoteTimeout, QObject *receiver)
{
    m_receiver = receiver;
    Select_Hardware = SelHard;
    ComPort = SelHard == shSerial ? IP_COM : QString();
    IP_Address = SelHard == shSerial ? QString() : IP_COM;
    // A remote converter gets 10000 ms on top; the value enters each time-out that the steps
    // calculate.
    Add_TimeOut = RemoteTimeout ? kRemoteTimeoutMs : 0;
}

// Takes over the transport and releases the worker. When the transport does not open, it returns
// false with m_inScan still down, and the previous transport stays in place.
bool TMBusScanDecode::begin(std::unique_ptr<MBusScanTransport> transport, int firstStep)
{
    if (!transport->open(m_lastError))
        return false;
    m_lastError.clear();
    m_transport = std::move(transport);
    Enable_Send_In_Last_Step = false;
    Step_Scan = firstStep;
    m_result.store(1);
    m_stopScan.store(false);
    m_abortScan.store(false);
    // Raised after the step, the result and the flags are set: from this store on, the worker acts
    // on them.
    m_inScan.store(true);
    Event_Run.set();
    return true;
}

// Stores the key with the meter and queues the meter's index; listen later takes it from the queue
// and loads the key into the module. True therefore means stored and queued, not accepted by the
// module. m_keyMutex guards the queue and the place counter against the scan thread.
bool TMBusScanDecode::Insert_Wireless_Key(qint32 Index, const WirelessKey &Key)
{
    // The flag is down during set-up and while another key is being loaded, so a call at those
    // times is refused too.
    if (!Wireless_Receive_Message.load())
        return false;
    const bool radiocrafts = RadioModule.load() == rmRadioCrafts;
    std::lock_guard lock(m_keyMutex);
    const bool stored = wMBus_Slave_List.access([&](WirelessSlaveList &meters) {
        if (Index < 0 || Index >= int(meters.size()))
            return false;
        TSlave_wMBus &meter = *meters[size_t(Index)];
        // A meter that already has a place keeps it, so a changed key goes to the same place and
        // uses up no further one.
        if (radiocrafts && meter.RadioCrafts_Ind_Tab_Decript < 1) {
            if (Index_RadioCrafts_Position_Used >= kRadiocraftsKeyPlaces)
                return false;
            // Counted up before use, so places run from 1 to 64; -1 marks a meter without one.
            meter.RadioCrafts_Ind_Tab_Decript = ++Index_RadioCrafts_Position_Used;
        }
        meter.Key = Key;
        meter.Enable_Key = true;
        return true;
    });
    if (stored)
        m_keysToLoad.push_back(Index);
    return stored;
}

// The scan itself does not look at Event_Run, so resetting it leaves the end steps free to run;
// afterwards the thread waits for the next start.
void TMBusScanDecode::windowClosed()
{
    if (m_inScan.load())
        m_abortScan.store(true);
    Event_Run.reset();
}

void TMBusScanDecode::Execute()
{
    // A scan that runs keeps the thread going, even once the window has closed or the engine is ending, until its
    // end steps have left the analyzer mode.
    while (!m_exit.load() || m_inScan.load()) {
        if (m_inScan.load()) {
            if (MBusType == mtWireless)
                Scan_Decode_Wireless();
            else
                Scan_Decode();
            m_clock->pause(kPassPauseMs);
            continue;
        }
        m_clock->pause(kIdlePauseMs);
        // The wait is limited so that m_exit is looked at again even when no event comes.
        while (!m_exit.load() && !Event_Run.wait(100)) { }
    }
}

// Kind 1 announces the start of a search, kind 2 an address with found 1 or 0, and kind 3 its end;
// scanType is 1 for primary and 2 for secondary. The callback is copied into the call, so a queued
// report still works after the next scan has replaced Update_Slave_List.
void TMBusScanDecode::report(int kind, int id, int found, int scanType)
{
    if (Update_Slave_List)
        deliver([callback = Update_Slave_List, kind, id, found, scanType] { callback(kind, id, found, scanType); });
}

// For a DLL caller the meter pointer is null and just the index is passed on. Otherwise the
// captured shared pointer keeps the meter alive until a queued call has run, even if the list is
// emptied before.
void TMBusScanDecode::notifyWireless(const HeardMeter &heard)
{
    if (!UpdateListWirelessSlave)
        return;
    std::shared_ptr<const TSlave_wMBus> meter = From_DLL ? nullptr : heard.meter;
    deliver([callback = UpdateListWirelessSlave, index = heard.index, meter] { callback(index, meter.get()); });
}

// With a receiver the call is queued to the event loop of the receiver's thread and the scan goes
// on without waiting for it. Without one it runs right here on the scan thread, so a slow callback
// holds up the scan.
void TMBusScanDecode::deliver(std::function<void()> call)
{
    // What the receiver does with a report is its own business; nothing it throws may end the scan.
    auto guarded = [call = std::move(call)] {
        try {
            call();
        } catch (...) {
        }
    };
    if (QObject *receiver = m_receiver.data())
        QMetaObject::invokeMethod(receiver, std::move(guarded), Qt::QueuedConnection);
    else
        guarded();
}

void TMBusScanDecode::sendText(int command)
{
    sendBytes(Gateway_Command_Table()[command]);
}

void TMBusScanDecode::sendTelegram(const QByteArray &telegram, int waitStep)
{
    Step_Scan = waitStep;
    sendBytes(telegram);
}

void TMBusScanDecode::sendBytes(const QByteArray &bytes)
{
    // Drops an answer that came late for the previous request, which the next wait step would
    // otherwise take for the reply to this one.
    m_transport->clearAnswer();
    m_transport->send(bytes);
    // The time-out counts from here. TimeOut_Calc is not touched, so a sending step must have set
    // it or rely on the value of an earlier step.
    Start_Send = m_clock->tickCount();
}

bool TMBusScanDecode::expired()
{
    return TimeOut_Expired(Start_Send, TimeOut_Calc, m_clock->tickCount());
}

// Decodes one frame and tells whether the slave is read completely. The first frame passes -1 and
// makes a new slave, later ones add to Index_Device, so Num_Frame_Read must be 0 before each new
// slave. With Cut_After 3, the third frame returns true even if it announces more; with 0 or less,
// reading still ends after one frame.
bool TMBusScanDecode::decodeFrame(const QByteArray &frame)
{
    bool lastFrame = true;
    const auto bytes = std::span(reinterpret_cast<const quint8 *>(frame.constData()), size_t(frame.size()));
    Index_Device
        = m_decoder.Add_Slave_RSP_UD(MBus_Slave_List, Num_Frame_Read == 0 ? -1 : Index_Device, bytes, lastFrame);
    ++Num_Frame_Read;
    return lastFrame || Num_Frame_Read >= Cut_After;
}

// Waits for the exact confirmation text of the converter. Any other answer, or silence, sets
// result 2 and goes to the end steps, which still try to leave the analyzer mode.
void TMBusScanDecode::awaitConverter(int reply, int nextStep)
{
    if (replied()) {
        const bool confirmed = m_transport->answer() == Gateway_Command_Table()[reply];
        Step_Scan = confirmed ? nextStep : int(stEnd);
        if (!confirmed)
            m_result.store(2);
    }
    if (expired()) {
        m_result.store(2);
        Step_Scan = stEnd;
    }
}

// A reply other than an acknowledge does not end the wait. Silence is no error here: callers go on
// to the next step either way, since a slave may ignore a reset and still answer a read.
bool TMBusScanDecode::acknowledgedOrExpired()
{
    return (replied() && isAcknowledge(m_transport->answer())) || expired();
}

void TMBusScanDecode::Scan_Decode()
{
    // Jumping to stEnd skips setting Enable_Send_In_Last_Step, so an abort in mid-search ends
    // without the kind 3 report.
    if (m_abortScan.load())
        Step_Scan = stEnd;
    if (Step_Scan >= stEnd && Step_Scan <= stFinished)
        endStep();
    else if (Step_Scan >= stSecondaryStart && Step_Scan < stEnd)
        secondaryStep();
    else
        primaryStep();
}

// Sets up the converter for both wired scans, then walks through the primary addresses. For each
// address stNextAddress picks the first enabled step of application reset, SND_NKE and REQ_UD2,
// and the read repeats until decodeFrame says the slave is complete.
void TMBusScanDecode::primaryStep()
{
    const bool serial = Select_Hardware == shSerial;
    const int firstScanStep = ScanType == saSecondaryAddress ? stSecondaryStart : stPrimaryStart;
    // While ID_Dev_Primary is -1 this gives 255, but the steps that use it come after
    // stNextAddress has raised it to at least 0.
    const quint8 address = quint8(ID_Dev_Primary);
    switch (Step_Scan) {
    case stStart:
        Enable_Send_In_Last_Step = false;
        m_result.store(1);
        // The serial way has no converter to switch over, so it goes straight to the chosen scan.
        if (serial) {
            Step_Scan = firstScanStep;
            break;
        }
        TimeOut_Calc = textTimeout(Add_TimeOut);
        Step_Scan = stAnalyzerWait;
        sendText(gcEnableAnalyzer);
        break;
    case stAnalyzerWait:
        ID_Dev_Primary = kFirstPrimaryAddress - 1;
        awaitConverter(gcAnalyzerEnabled, stBusParam);
        break;
    case stBusParam:
        m_result.store(1);
        TimeOut_Calc = textTimeout(Add_TimeOut);
        sendTelegram(Build_Bus_Param(Baudrate, Parity), stBusParamWait);
        break;
    case stBusParamWait: awaitConverter(gcBusParamDone, firstScanStep); break;
    case stPrimaryStart:
        TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
        // One below the first address, because stNextAddress counts up before it uses the value.
        ID_Dev_Primary = kFirstPrimaryAddress - 1;
        report(1, 0, 0, 1);
        m_clock->pause(kPrimaryPauseMs);
        sendTelegram(Build_SND_NKE(kBroadcastAddress), stBroadcastWait);
        break;
    case stBroadcastWait:
        // What a broadcast brings back does not matter, as several slaves may answer together; any
        // reply or the time-out moves the scan on.
        if (replied() || expired())
            Step_Scan = stNextAddress;
        break;
    case stNextAddress:
        // Set anew for each address, because stReqUd2 of the previous one left its own time-out
        // behind.
        TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
        Num_Frame_Read = 0;
        ++ID_Dev_Primary;
        // A stop takes effect between addresses, so the slave being read is finished first. It
        // ends like a complete scan, with the kind 3 report.
        if (ID_Dev_Primary > kLastPrimaryAddress || m_stopScan.load()) {
            Enable_Send_In_Last_Step = true;
            Type_To_Send_In_Last_Step = 1;
            m_result.store(1);
            Step_Scan = stEnd;
        } else {
            Step_Scan = App_Reset ? stAppReset : SND_NKE ? stSndNke : stReqUd2;
        }
        break;
    case stAppReset:
        m_clock->pause(kPrimaryPauseMs);
        sendTelegram(Build_App_Reset(address, App_Reset_Byte, cField()), stAppResetWait);
        break;
    case stAppResetWait:
        if (acknowledgedOrExpired())
            Step_Scan = SND_NKE ? stSndNke : stReqUd2;
        break;
    case stSndNke:
        m_clock->pause(kPrimaryPauseMs);
        sendTelegram(Build_SND_NKE(address), stSndNkeWait);
        break;
    case stSndNkeWait:
        if (acknowledgedOrExpired())
            Step_Scan = stReqUd2;
        break;
    case stReqUd2:
        TimeOut_Calc = reqUd2Timeout(Baudrate, Add_TimeOut);
        m_clock->pause(kPrimaryPauseMs);
        sendTelegram(Build_REQ_UD2(address, Num_Frame_Read, cField()), stReqUd2Wait);
        break;
    case stReqUd2Wait:
        ID_Dev_Found = false;
        if (replied()) {
            const QByteArray reply = m_transport->answer();
            if (!isValidLongFrame(reply)) {
                report(2, ID_Dev_Primary, 0, 1);
                Step_Scan = stNextAddress;
            } else if (decodeFrame(reply)) {
                // Keeps the time-out check below from reporting an address that was just found as
                // missing.
                ID_Dev_Found = true;
                report(2, ID_Dev_Primary, 1, 1);
                Step_Scan = stNextAddress;
            } else {
                // More records follow: ask the same address again, with Num_Frame_Read now one
                // higher.
                Step_Scan = stReqUd2;
            }
        }
        if (expired() && !ID_Dev_Found) {
            report(2, ID_Dev_Primary, 0, 1);
            Step_Scan = stNextAddress;
        }
        break;
    default:
        Step_Scan = stEnd;
        break;
    }
}

// Resets the slaves as configured, then searches the identification digits as a tree. searchLevel
// sends a select, searchWait judges the answer, and readSecondarySlave reads a slave that was
// singled out and returns to the search.
void TMBusScanDecode::secondaryStep()
{
    // Picks the first enabled preparation step; false leaves out SND_NKE once it is done. With
    // SND_NKE on and App_Reset off, true gives stSecondarySndNke and false gives
    // stSecondaryBroadcast.
    const auto firstAfter = [this](bool sndNke) {
        return sndNke && SND_NKE ? stSecondarySndNke : App_Reset ? stSecondaryAppReset : stSecondaryBroadcast;
    };
    switch (Step_Scan) {
    case stSecondaryStart:
        TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
        report(1, 0, 0, 2);
        Step_Scan = firstAfter(true);
        break;
    case stSecondarySndNke:
        m_clock->pause(kSecondaryPauseMs);
        sendTelegram(Build_SND_NKE(kSelectedSlaveAddress), stSecondarySndNkeWait);
        break;
    case stSecondarySndNkeWait:
        if (acknowledgedOrExpired())
            Step_Scan = firstAfter(false);
        break;
    case stSecondaryAppReset:
        m_clock->pause(kSecondaryPauseMs);
        sendTelegram(Build_App_Reset(kBroadcastAddress, App_Reset_Byte, cField()), stSecondaryAppResetWait);
        break;
    case stSecondaryAppResetWait:
        if (acknowledgedOrExpired())
            Step_Scan = stSecondaryBroadcast;
        break;
    case stSecondaryBroadcast:
        m_clock->pause(kSecondaryPauseMs);
        sendTelegram(Build_SND_NKE(kBroadcastAddress), stSecondaryBroadcastWait);
        break;
    case stSecondaryBroadcastWait:
        if (replied() || expired())
            Step_Scan = stSearchStart;
        break;
    case stSearchStart:
        // -1 marks a digit that is not chosen yet; the first increment in searchLevel turns it
        // into 0.
        m_digits.fill(-1);
        Step_Scan = stLevelA;
        break;
    case stSecondaryRead:
        TimeOut_Calc = reqUd2Timeout(Baudrate, Add_TimeOut);
        m_clock->pause(kSecondaryPauseMs);
        // The slave that acknowledged the select answers at this shared address, so its own
        // primary address need not be known.
        sendTelegram(Build_REQ_UD2(kSelectedSlaveAddress, Num_Frame_Read, cField()), stSecondaryReadWait);
        break;
    case stSecondaryReadWait:
        readSecondarySlave();
        break;
    default:
        if (Step_Scan >= stLevelA && Step_Scan <= stLevelH + 1) {
            // Even offsets send, odd ones wait: step 113 has offset 5, which is the wait step of
            // level 2.
            const int level = (Step_Scan - stLevelA) / 2;
            if ((Step_Scan - stLevelA) % 2 == 0)
                searchLevel(level);
            else
                searchWait(level);
        } else {
            Step_Scan = stEnd;
        }
        break;
    }
}

// Each entry tries the next digit at this level. If digits 1, 2 collide, level 2 tries 1, 2, 0 to
// 1, 2, 9; its next increment gives 10, so the search returns to level 1, which goes on with 1, 3.
void TMBusScanDecode::searchLevel(int level)
{
    if (m_stopScan.load()) {
        Step_Scan = stEnd;
        return;
    }
    ++m_digits[level];
    // Opens the deeper digits again, including a 10 left by a level that ran out, so that each of
    // them restarts at 0 under the new prefix.
    std::fill(m_digits.begin() + level + 1, m_digits.end(), -1);
    if (m_digits[level] > 9) {
        // The first digit has gone through 0 to 9, so the whole tree is searched.
        if (level == 0) {
            Enable_Send_In_Last_Step = true;
            Type_To_Send_In_Last_Step = 2;
            Step_Scan = stEnd;
        } else {
            Step_Scan = stLevelA + 2 * (level - 1);
        }
        return;
    }
    m_clock->pause(kSecondaryPauseMs);
    sendTelegram(Build_Select_Secondary(m_digits, cField()), stLevelA + 2 * level + 1);
}

// Returning to ownLevel means trying the next digit there. After a collision the search goes one
// level deeper, except at the last level, where no digit is left to split by.
void TMBusScanDecode::searchWait(int level)
{
    const int ownLevel = stLevelA + 2 * level;
    // Silence counts as no slave under this prefix. A reply found in the same pass still decides,
    // since the code below overwrites the step.
    if (expired())
        Step_Scan = ownLevel;
    if (!replied())
        return;
    const QByteArray reply = m_transport->answer();
    if (isAcknowledge(reply)) {
        // Exactly one slave answered the select: read it.
        Num_Frame_Read = 0;
        // Where readSecondarySlave resumes once the slave is read: the same level, with its next
        // digit.
        Sec_Add_Next_Step = ownLevel;
        Step_Scan = stSecondaryRead;
    } else if (isNoSlave(reply)) {
        Step_Scan = ownLevel;
    } else {
        // Several slaves answered at once: split them by the next digit.
        Step_Scan = level + 1 < kLevels ? ownLevel + 2 : ownLevel;
    }
}

void TMBusScanDecode::readSecondarySlave()
{
    ID_Dev_Found = false;
    if (expired()) {
        // The reading used the REQ_UD2 time-out; the selects that follow need the short one again.
        TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
        Step_Scan = Sec_Add_Next_Step;
    }
    if (!replied())
        return;
    const QByteArray reply = m_transport->answer();
    TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
    if (!isValidLongFrame(reply)) {
        // An invalid frame is treated like a collision, and the search goes one digit deeper: step
        // 110 becomes 112. At stLevelH there is no deeper level, so it continues with the next
        // digit there.
        if (Sec_Add_Next_Step < stLevelH)
            Sec_Add_Next_Step += 2;
        Step_Scan = Sec_Add_Next_Step;
    } else if (decodeFrame(reply)) {
        ID_Dev_Found = true;
        // The identification's BCD digits read as a hexadecimal number show as the decimal identification.
        report(2, int(MBus_Slave_List.back()->Secondary_Addresss.toUInt(nullptr, 16)), 1, 2);
        Step_Scan = Sec_Add_Next_Step;
    } else {
        Step_Scan = stSecondaryRead;
    }
}

// Shared by both machines through offsets from their first end step: 201 when wired and 501 when
// wireless are both esLeave. Failed, stopped and aborted scans come through here as well, so the
// converter is asked to leave its mode in those cases too.
void TMBusScanDecode::endStep()
{
    const bool serial = Select_Hardware == shSerial;
    const bool wireless = MBusType == mtWireless;
    const int end = wireless ? int(swEnd) : int(stEnd);
    switch (Step_Scan - end) {
    case esStart:
        Count_Disable_Analyzer = 0;
        // While this flag is set, Scan_Decode puts the step back to stEnd on each pass, so the end
        // steps could not advance without clearing it.
        m_abortScan.store(false);
        Wireless_Receive_Message.store(false);
        if (wireless)
            m_lostTelegrams.store(m_transport->lost());
        m_transport->setListening(false);
        Step_Scan = end + esLeave;
        break;
    case esLeave:
        // After three requests the scan finishes even without a confirmation, so a dead converter
        // cannot keep it running.
        if (serial || Count_Disable_Analyzer == kLeaveAttempts) {
            Step_Scan = end + esFinished;
            break;
        }
        ++Count_Disable_Analyzer;
        TimeOut_Calc = textTimeout(Add_TimeOut);
        Step_Scan = end + esLeaveWait;
        sendText(wireless ? gcDisableConfiguration : gcDisableAnalyzer);
        break;
    case esLeaveWait:
        if (replied()) {
            const GatewayCommand left = wireless ? gcConfigurationDisabled : gcAnalyzerDisabled;
            // A wrong answer leads back to esLeave, which asks again as long as attempts are left.
            Step_Scan = end + (m_transport->answer() == Gateway_Command_Table()[left] ? esFinished : esLeave);
        }
        if (expired())
            Step_Scan = end + esLeave;
        break;
    case esFinished:
        if (!m_inScan.load())
            break;
        m_transport->close();
        if (!SaveXMLFile.isEmpty())
            saveEndOfScanFile();
        if (Enable_Send_In_Last_Step)
            report(3, 0, 0, Type_To_Send_In_Last_Step);
        // Last, so that the window empties or reads the list only once the scan has let go of it.
        m_inScan.store(false);
        break;
    default:
        Step_Scan = end;
        break;
    }
}

void TMBusScanDecode::saveEndOfScanFile()
{
    if (MBusType == mtWired) {
        Save_XML_File_DLL(MBus_Slave_List, SaveXMLFile);
        return;
    }
    wMBus_Slave_List.access(
        [this](const WirelessSlaveList &meters) { Save_Wireless_XML_File_DLL(meters, SaveXMLFile); });
}

// Enters the configuration mode, asks which radio module is present, sets it up and then listens
// until stopped. Loading a key interrupts the listening and returns to it.
void TMBusScanDecode::Scan_Decode_Wireless()
{
    // Stop and Abort both end a wireless scan at once.
    if ((m_abortScan.load() || m_stopScan.load()) && Step_Scan < swEnd)
        Step_Scan = swEnd;
    if (Step_Scan >= swEnd) {
        endStep();
        return;
    }
    // The radio module is reached only through the converter: on the serial way the scan waits for its end.
    if (Select_Hardware == shSerial)
        return;
    switch (Step_Scan) {
    case swModuleQuery:
        TimeOut_Calc = textTimeout(Add_TimeOut);
        Step_Scan = swModuleQueryWait;
        sendBytes(radioModuleQuery().request);
        break;
    case swModuleQueryWait:
        if (replied()) {
            // No recognised module means no known set-up commands, so the scan fails here.
            const std::optional<TRadioModule> module = radioModuleOf(m_transport->answer());
            if (!module) {
                failWireless();
                break;
            }
            RadioModule.store(*module);
            if (*module == rmTelit)
                startExchanges(swTelitSetUp, telitSetUp(wMBusMode, wMBusRadioChannel), swTelitListening);
            else
                startExchanges(swRadiocraftsSetUp, radiocraftsSetUp(wMBusMode), swRadiocraftsListening);
        } else if (expired()) {
            failWireless();
        }
        break;
    case swTelitListening:
    case swRadiocraftsListening:
        listen();
        break;
    default:
        // Configuration, set-up and key-loading steps all land here; they differ just in the list
        // and the following step that startExchanges stored.
        runExchanges();
        break;
    }
}

void TMBusScanDecode::failWireless()
{
    m_result.store(2);
    Step_Scan = swEnd;
}

void TMBusScanDecode::startExchanges(int step, std::vector<WirelessExchange> exchanges, int stepAfter)
{
    Step_Scan = step;
    m_exchanges = std::move(exchanges);
    m_exchange = 0;
    m_exchangeSent = false;
    m_stepAfterExchanges = stepAfter;
}

// Sends a request in one pass and looks for its reply in later ones. A request marked NotAwaited
// moves on at once, and the next request goes out on the following pass.
void TMBusScanDecode::runExchanges()
{
    // Reached when a list was empty from the start, since nextExchange leaves this step after the
    // last entry.
    if (m_exchange >= m_exchanges.size()) {
        failWireless();
        return;
    }
    const WirelessExchange &exchange = m_exchanges[m_exchange];
    if (!m_exchangeSent) {
        TimeOut_Calc = quint32(exchange.waitMs + Add_TimeOut);
        sendBytes(exchange.request);
        m_exchangeSent = exchange.reply != WirelessExchange::Reply::NotAwaited;
        if (!m_exchangeSent)
            nextExchange();
        return;
    }
    if (replied()) {
        if (!exchange.accepts(m_transport->answer())) {
            failWireless();
            return;
        }
    } else if (!expired()) {
        return;
    } else if (exchange.reply != WirelessExchange::Reply::AnyOrTimeout) {
        // Silence fails the scan, except for an AnyOrTimeout exchange, which then counts as done.
        failWireless();
        return;
    }
    nextExchange();
}

void TMBusScanDecode::nextExchange()
{
    m_exchangeSent = false;
    if (++m_exchange < m_exchanges.size())
        return;
    // Listening starts when the last exchange leads to a listening step, after set-up as well as
    // after a key; the change to the module query leaves it off.
    if (m_stepAfterExchanges == swTelitListening || m_stepAfterExchanges == swRadiocraftsListening) {
        m_transport->setListening(true);
        Wireless_Receive_Message.store(true);
    }
    Step_Scan = m_stepAfterExchanges;
}

// Passes the received datagrams to the meter list, then starts loading at most one key. Further
// keys stay queued until listening has resumed.
void TMBusScanDecode::listen()
{
    for (const QByteArray &datagram : m_transport->takeHeard()) {
        if (const std::optional<HeardMeter> heard
            = wMBus_Slave_List.takeDatagram(datagram, RadioModule.load(), currentDateTime()))
            notifyWireless(*heard);
    }
    m_lostTelegrams.store(m_transport->lost());
    int index = -1;
    {
        // Held just to take the index, so Insert_Wireless_Key is not blocked while the key is
        // loaded.
        std::lock_guard lock(m_keyMutex);
        if (m_keysToLoad.empty())
            return;
        index = m_keysToLoad.front();
        m_keysToLoad.pop_front();
    }
    // Works on a copy, so changes to the list do not affect the exchanges being built.
    const std::optional<TSlave_wMBus> meter = wMBus_Slave_List.meter(index);
    if (!meter)
        return; // the list was emptied meanwhile
    // Listening stops while the key is loaded, and starts again after it.
    Wireless_Receive_Message.store(false);
    m_transport->setListening(false);
    if (RadioModule.load() == rmTelit)
        startExchanges(swTelitKeyLoading, telitKeyLoading(*meter), swTelitListening);
    else
        startExchanges(swRadiocraftsKeyLoading, radiocraftsKeyLoading(*meter, meter->RadioCrafts_Ind_Tab_Decript),
            swRadiocraftsListening);
}
