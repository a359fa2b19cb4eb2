#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "mbus/MBusRecordDecoder.h"
#include "mbus/MBusScanClock.h"
#include "mbus/MBusScanTelegrams.h"
#include "mbus/MBusScanTransport.h"
#include "mbus/MBusSlaves.h"
#include "mbus/WirelessMeters.h"
#include "mbus/WirelessModuleCommands.h"
#include "platform/ManualResetEvent.h"

enum TScanType { saPrimaryAddress, saSecondaryAddress };
enum TSelectHard { shEthernet, shSerial };
enum TMBusType { mtWired, mtWireless };

// The progress of a scan: kind 1 started, 2 a slave done, 3 finished; the slave's address or identification; 1 when
// it was read; the scan type, 1 primary or 2 secondary.
using ScanProgress = std::function<void(int kind, int id, int found, int scanType)>;
// After every telegram a wireless scan takes: the meter's index in wMBus_Slave_List and a copy of the meter as the
// telegram left it, valid during the call (null for a scan started for the library, which gets the index alone).
using WirelessListUpdate = std::function<void(int index, const TSlave_wMBus *meter)>;

// The scan of the wired M-Bus through the converter. A thread of its own advances a step machine by one step per
// pass: each step sends one command or telegram, or looks at the reply (or the end of its wait) and chooses the next
// step, so no step blocks for longer than one pause. What the meters answer is decoded into MBus_Slave_List.
//
// A wireless scan runs on the same thread: it sets up the radio module that the converter carries, lists the meters
// it hears by radio into wMBus_Slave_List and loads the keys the user enters into the module.
//
// The thread lives as long as the engine and waits on Event_Run while no scan runs and no window shows it. Every
// scan over the converter ends with the command that leaves the analyzer mode (the configuration mode of a
// wireless scan), whatever ended it.
class TMBusScanDecode {
public:
    // Makes the transport of a scan: the converter's UDP channel, or the serial port.
    using TransportFactory = std::function<std::unique_ptr<MBusScanTransport>(TSelectHard, const QString &)>;

    explicit TMBusScanDecode(
        std::unique_ptr<MBusScanClock> clock = std::make_unique<SystemScanClock>(), TransportFactory transports = {});
    // Ends the thread; a scan still running first runs its end steps.
    ~TMBusScanDecode();
    TMBusScanDecode(const TMBusScanDecode &) = delete;
    TMBusScanDecode &operator=(const TMBusScanDecode &) = delete;

    // Starts a scan unless one runs. The progress is delivered on the thread of the receiver (the window) through
    // its event loop. False, with lastError(), when the converter's channel or the serial port cannot be opened.
    bool Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString &IP_COM, qint32 Baud, qint32 Par, bool AppReset,
        bool SNDNKE, qint32 CutAfter, bool FixCField, quint8 FixCFieldValue, bool RemoteTimeout, qint32 AppResetByte,
        QObject *receiver, ScanProgress Proc_Slave_List);
    // Starts a wireless scan unless a scan runs: the converter's radio module is set up through the converter at
    // IP_COM, and the telegrams it hears are taken into wMBus_Slave_List until Stop_Scan or Abort_Scan. Commands go
    // to the converter's Port, and telegrams are heard on the same local port. wMBus_Mode is the index in the list
    // S, T, N1, N2, C; wMBus_Radio_Channel the index in the channel list. Proc_Wireless is called after every
    // telegram taken, on the receiver's thread. False, with lastError(), when the channel cannot be opened or the
    // mode is none of the list.
    bool Start_Scan_Wireless(TSelectHard SelHard, const QString &IP_COM, quint16 Port, qint32 wMBus_Mode,
        qint32 wMBus_Radio_Channel, bool RemoteTimeout, QObject *receiver, WirelessListUpdate Proc_Wireless,
        bool FromDLL = false);
    // The user's key for the meter at Index of wMBus_Slave_List: stored in the meter and loaded into the radio
    // module, after which the scan listens again. False while the scan is not listening, for an index of no meter,
    // and with a Radiocrafts module when the 64 places of its key table are used up.
    bool Insert_Wireless_Key(qint32 Index, const WirelessKey &Key);
    // A wireless scan has set up its module and takes the telegrams it hears.
    bool listening() const { return Wireless_Receive_Message.load(); }
    // The telegrams of the last wireless scan that arrived while it listened but were lost on this computer, taken
    // neither from the socket nor from the queue between two passes in time; what the network lost is not known.
    quint64 lostTelegrams() const { return m_lostTelegrams.load(); }

    // The scan ends where the next address or search value would be tried; a slave being read is read to the end.
    // A wireless scan goes at once to its end steps.
    void Stop_Scan() { m_stopScan.store(true); }
    // The next step goes to the end steps.
    void Abort_Scan() { m_abortScan.store(true); }
    // The scan window shows: the thread runs.
    void windowShown() { Event_Run.set(); }
    // The scan window closes: a running scan is aborted and still runs its end steps (leaving the analyzer mode);
    // then the thread waits until the window shows again.
    void windowClosed();

    bool inScan() const { return m_inScan.load(); }
    // -1 before the first scan; 1 while a scan runs and when it ended normally; 2 when the converter did not take
    // the analyzer mode or the bus parameters.
    int result() const { return m_result.load(); }
    QString lastError() const { return m_lastError; }
    // When not empty, the end of a scan writes every slave and record found into this file.
    void setSaveXMLFile(const QString &path) { SaveXMLFile = path; }

    // The wired slaves found; appended to by the scan, read and emptied by the window while no scan runs.
    MBusSlaveList MBus_Slave_List;
    // The meters a wireless scan heard; they stay until the window empties the list.
    WirelessMeterList wMBus_Slave_List;

    ManualResetEvent Event_Run {QStringLiteral("EVENT_SCAN_DECODE_MBUS")};

private:
    // The options both kinds of scan share.
    void setWay(TSelectHard SelHard, const QString &IP_COM, bool RemoteTimeout, QObject *receiver);
    // Opens the way to the converter and lets the thread run the scan from its first step.
    bool begin(std::unique_ptr<MBusScanTransport> transport, int firstStep);

    void Execute();
    void Scan_Decode();
    void Scan_Decode_Wireless();
    // The exchanges with the radio module: one step sends the next request, the following ones look at its reply.
    void startExchanges(int step, std::vector<WirelessExchange> exchanges, int stepAfter);
    void runExchanges();
    void nextExchange();
    // Takes the telegrams heard since the last pass, then starts loading a key the user entered, if any.
    void listen();
    void failWireless();
    void saveEndOfScanFile();
    void primaryStep();
    void secondaryStep();
    void endStep();
    void searchLevel(int level);
    void searchWait(int level);
    void readSecondarySlave();

    void sendText(int command);
    void sendTelegram(const QByteArray &telegram, int waitStep);
    void sendBytes(const QByteArray &bytes);
    bool expired();
    // The wait for the converter's confirmation of a text command or the bus parameters: the step after it, or the
    // end steps with result 2 for any other reply or none in time.
    void awaitConverter(int reply, int nextStep);
    // The wait of a telegram that a slave acknowledges: any other reply is ignored until the time-out.
    bool acknowledgedOrExpired();
    bool replied() const { return m_transport->answerArrived(); }
    // Hands a long frame to the decoder; true when the slave has been read (no further frames, or the cut).
    bool decodeFrame(const QByteArray &frame);
    void report(int kind, int id, int found, int scanType);
    void notifyWireless(const HeardMeter &heard);
    // Calls the receiver's callback on its thread (or on the scan's, without a receiver).
    void deliver(std::function<void()> call);
    CField cField() const { return {Fix_C_Field, Fix_C_Field_Value}; }

    std::unique_ptr<MBusScanClock> m_clock;
    TransportFactory m_transports;
    std::unique_ptr<MBusScanTransport> m_transport;
    MBusRecordDecoder m_decoder;
    QString m_lastError;

    std::atomic<bool> m_exit {false};
    std::atomic<bool> m_inScan {false};
    std::atomic<int> m_result {-1};
    std::atomic<bool> m_stopScan {false};
    std::atomic<bool> m_abortScan {false};

    // Set by Start_Scan before the scan starts; read by the scan thread only.
    TMBusType MBusType = mtWired;
    TScanType ScanType = saPrimaryAddress;
    TSelectHard Select_Hardware = shEthernet;
    QString IP_Address;
    QString ComPort;
    qint32 Baudrate = 2400;
    qint32 Parity = 1;
    bool App_Reset = false;
    qint32 App_Reset_Byte = -1;
    bool SND_NKE = false;
    qint32 Cut_After = 0;
    bool Fix_C_Field = false;
    quint8 Fix_C_Field_Value = 0;
    qint32 Add_TimeOut = 0;
    QPointer<QObject> m_receiver;
    ScanProgress Update_Slave_List;
    QString SaveXMLFile;

    // The step machine's own state.
    int Step_Scan = 0;
    quint32 TimeOut_Calc = 0;
    quint32 Start_Send = 0;
    int ID_Dev_Primary = 0;
    bool ID_Dev_Found = false;
    int Num_Frame_Read = 0;
    int Index_Device = -1;
    std::array<int, 8> m_digits {}; // Index_A (most significant) to Index_H; -1 the wildcard
    int Sec_Add_Next_Step = 0;
    int Count_Disable_Analyzer = 0;
    bool Enable_Send_In_Last_Step = false;
    int Type_To_Send_In_Last_Step = 0;

    // The wireless scan. The module is found by the scan thread before it listens, and read by Insert_Wireless_Key.
    std::atomic<TRadioModule> RadioModule {rmTelit};
    int wMBusMode = wmS;
    int wMBusRadioChannel = 0;
    quint16 Port_Wireless = 0;
    bool From_DLL = false;
    WirelessListUpdate UpdateListWirelessSlave;
    std::atomic<bool> Wireless_Receive_Message {false};
    std::atomic<quint64> m_lostTelegrams {0};
    // The exchanges with the module that the current steps run, and the step that follows them.
    std::vector<WirelessExchange> m_exchanges;
    size_t m_exchange = 0;
    bool m_exchangeSent = false;
    int m_stepAfterExchanges = 0;
    // Meters whose keys wait to be loaded into the module, and the Radiocrafts key-table places given so far.
    std::mutex m_keyMutex;
    std::deque<int> m_keysToLoad;
    int Index_RadioCrafts_Position_Used = 0;

    std::thread m_thread;
};
