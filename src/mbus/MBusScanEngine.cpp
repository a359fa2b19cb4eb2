#include "mbus/MBusScanEngine.h"

#include <QMetaObject>

#include "mbus/MBusScanWriter.h"
#include "mbus/MBusSerialPort.h"
#include "mbus/MBusUdpChannel.h"

namespace {

// The steps of the wired machine.
enum Step {
    stStart = 0,
    stAnalyzerWait = 1,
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
    stLevelH = 122,
    stSecondaryRead = 124,
    stSecondaryReadWait = 125,
    stEnd = 200,
    stLeaveAnalyzer = 201,
    stLeaveAnalyzerWait = 202,
    stFinished = 203,
};

constexpr int kFirstPrimaryAddress = 0;
constexpr int kLastPrimaryAddress = 250;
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

TMBusScanDecode::TMBusScanDecode(std::unique_ptr<MBusScanClock> clock, TransportFactory transports)
    : m_clock(std::move(clock)), m_transports(transports ? std::move(transports) : TransportFactory(defaultTransport))
{
    m_thread = std::thread([this] { Execute(); });
}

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
    if (m_inScan.load())
        return false;
    m_receiver = receiver;
    Update_Slave_List = std::move(Proc_Slave_List);
    ScanType = ScanT;
    Select_Hardware = SelHard;
    ComPort = SelHard == shSerial ? IP_COM : QString();
    IP_Address = SelHard == shSerial ? QString() : IP_COM;
    // The time-outs divide by the baud rate.
    Baudrate = std::max(Baud, 1);
    Parity = Par;
    App_Reset = AppReset;
    App_Reset_Byte = AppResetByte;
    SND_NKE = SNDNKE;
    Cut_After = CutAfter;
    Fix_C_Field = FixCField;
    Fix_C_Field_Value = FixCFieldValue;
    Add_TimeOut = RemoteTimeout ? kRemoteTimeoutMs : 0;

    std::unique_ptr<MBusScanTransport> transport = m_transports(SelHard, IP_COM);
    if (!transport->open(m_lastError))
        return false;
    m_lastError.clear();
    m_transport = std::move(transport);
    Step_Scan = stStart;
    m_stopScan.store(false);
    m_abortScan.store(false);
    m_inScan.store(true);
    Event_Run.set();
    return true;
}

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
            Scan_Decode();
            m_clock->pause(kPassPauseMs);
            continue;
        }
        m_clock->pause(kIdlePauseMs);
        while (!m_exit.load() && !Event_Run.wait(100)) { }
    }
}

void TMBusScanDecode::report(int kind, int id, int found, int scanType)
{
    if (!Update_Slave_List)
        return;
    QObject *receiver = m_receiver.data();
    const auto deliver = [callback = Update_Slave_List, kind, id, found, scanType] {
        // What the receiver does with a report is its own business; nothing it throws may end the scan.
        try {
            callback(kind, id, found, scanType);
        } catch (...) {
        }
    };
    if (receiver)
        QMetaObject::invokeMethod(receiver, deliver, Qt::QueuedConnection);
    else
        deliver();
}

void TMBusScanDecode::sendText(int command)
{
    m_transport->clearAnswer();
    m_transport->send(Gateway_Command_Table()[command]);
    Start_Send = m_clock->tickCount();
}

void TMBusScanDecode::sendTelegram(const QByteArray &telegram, int waitStep)
{
    Step_Scan = waitStep;
    m_transport->clearAnswer();
    m_transport->send(telegram);
    Start_Send = m_clock->tickCount();
}

bool TMBusScanDecode::expired()
{
    return TimeOut_Expired(Start_Send, TimeOut_Calc, m_clock->tickCount());
}

bool TMBusScanDecode::decodeFrame(const QByteArray &frame)
{
    bool lastFrame = true;
    const auto bytes = std::span(reinterpret_cast<const quint8 *>(frame.constData()), size_t(frame.size()));
    Index_Device
        = m_decoder.Add_Slave_RSP_UD(MBus_Slave_List, Num_Frame_Read == 0 ? -1 : Index_Device, bytes, lastFrame);
    ++Num_Frame_Read;
    return lastFrame || Num_Frame_Read >= Cut_After;
}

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

bool TMBusScanDecode::acknowledgedOrExpired()
{
    return (replied() && isAcknowledge(m_transport->answer())) || expired();
}

void TMBusScanDecode::Scan_Decode()
{
    if (m_abortScan.load())
        Step_Scan = stEnd;
    if (Step_Scan >= stEnd && Step_Scan <= stFinished)
        endStep();
    else if (Step_Scan >= stSecondaryStart && Step_Scan < stEnd)
        secondaryStep();
    else
        primaryStep();
}

void TMBusScanDecode::primaryStep()
{
    const bool serial = Select_Hardware == shSerial;
    const int firstScanStep = ScanType == saSecondaryAddress ? stSecondaryStart : stPrimaryStart;
    const quint8 address = quint8(ID_Dev_Primary);
    switch (Step_Scan) {
    case stStart:
        Enable_Send_In_Last_Step = false;
        m_result.store(1);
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
        ID_Dev_Primary = kFirstPrimaryAddress - 1;
        report(1, 0, 0, 1);
        m_clock->pause(kPrimaryPauseMs);
        sendTelegram(Build_SND_NKE(kBroadcastAddress), stBroadcastWait);
        break;
    case stBroadcastWait:
        if (replied() || expired())
            Step_Scan = stNextAddress;
        break;
    case stNextAddress:
        TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
        Num_Frame_Read = 0;
        ++ID_Dev_Primary;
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
                ID_Dev_Found = true;
                report(2, ID_Dev_Primary, 1, 1);
                Step_Scan = stNextAddress;
            } else {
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

void TMBusScanDecode::secondaryStep()
{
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
        m_digits.fill(-1);
        Step_Scan = stLevelA;
        break;
    case stSecondaryRead:
        TimeOut_Calc = reqUd2Timeout(Baudrate, Add_TimeOut);
        m_clock->pause(kSecondaryPauseMs);
        sendTelegram(Build_REQ_UD2(kSelectedSlaveAddress, Num_Frame_Read, cField()), stSecondaryReadWait);
        break;
    case stSecondaryReadWait:
        readSecondarySlave();
        break;
    default:
        if (Step_Scan >= stLevelA && Step_Scan <= stLevelH + 1) {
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

void TMBusScanDecode::searchLevel(int level)
{
    if (m_stopScan.load()) {
        Step_Scan = stEnd;
        return;
    }
    ++m_digits[level];
    std::fill(m_digits.begin() + level + 1, m_digits.end(), -1);
    if (m_digits[level] > 9) {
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

void TMBusScanDecode::searchWait(int level)
{
    const int ownLevel = stLevelA + 2 * level;
    if (expired())
        Step_Scan = ownLevel;
    if (!replied())
        return;
    const QByteArray reply = m_transport->answer();
    if (isAcknowledge(reply)) {
        // Exactly one slave answered the select: read it.
        Num_Frame_Read = 0;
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
        TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
        Step_Scan = Sec_Add_Next_Step;
    }
    if (!replied())
        return;
    const QByteArray reply = m_transport->answer();
    TimeOut_Calc = shortTelegramTimeout(Baudrate, Add_TimeOut);
    if (!isValidLongFrame(reply)) {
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

void TMBusScanDecode::endStep()
{
    const bool serial = Select_Hardware == shSerial;
    switch (Step_Scan) {
    case stEnd:
        Count_Disable_Analyzer = 0;
        m_abortScan.store(false);
        Step_Scan = stLeaveAnalyzer;
        break;
    case stLeaveAnalyzer:
        if (serial || Count_Disable_Analyzer == kLeaveAttempts) {
            Step_Scan = stFinished;
            break;
        }
        ++Count_Disable_Analyzer;
        TimeOut_Calc = textTimeout(Add_TimeOut);
        Step_Scan = stLeaveAnalyzerWait;
        sendText(gcDisableAnalyzer);
        break;
    case stLeaveAnalyzerWait:
        if (replied())
            Step_Scan
                = m_transport->answer() == Gateway_Command_Table()[gcAnalyzerDisabled] ? stFinished : stLeaveAnalyzer;
        if (expired())
            Step_Scan = stLeaveAnalyzer;
        break;
    case stFinished:
        if (!m_inScan.load())
            break;
        m_transport->close();
        if (!SaveXMLFile.isEmpty())
            Save_XML_File_DLL(MBus_Slave_List, SaveXMLFile);
        if (Enable_Send_In_Last_Step)
            report(3, 0, 0, Type_To_Send_In_Last_Step);
        // Last, so that the window empties or reads the list only once the scan has let go of it.
        m_inScan.store(false);
        break;
    default:
        Step_Scan = stEnd;
        break;
    }
}
