/*
 * Clicks through the main window and checks which steps it lays out, which windows and messages
 * they bring up, and what they leave in the project folder. The tests with a window build a
 * ProgramFixture for a product type, some with an open project, and queue the answers for modal
 * windows, messages or file dialogs on its desktop before the click that needs them. Afterwards
 * they read the desktop's messages and modal windows, which pile up over the life of a fixture, so
 * a later count includes earlier clicks. The helpers compare a step layout by button names,
 * positions and label count.
 */
#include "app/TFTessaraneFirmWare.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/MainWindowRules.h"
#include "app/StepLayout.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "output/OutputDriver.h"
#include "support/FixedClock.h"
#include "support/TempProgramDir.h"
#include "support/ProgramFixture.h"
#include "support/Wait.h"

namespace {

// The name has to exist in the window: findChild gives null for an unknown one, and the callers
// use the result without checking it.
QWidget *control(QWidget &window, const QString &name)
{
    return window.findChild<QWidget *>(name);
}

// The buttons of the window that the user can see, by name.
QStringList visibleButtons(TFTessaraneFirmWare &main)
{
    QStringList names;
    for (QPushButton *button : main.findChildren<QPushButton *>()) {
        // isVisibleTo asks whether the button would show if the main window did, so the list is
        // also right in tests that do not show the window first.
        if (button->isVisibleTo(&main))
            names.append(button->objectName());
    }
    // findChildren follows the object tree, not the screen, so the names are sorted; an expected
    // list must be in sorted order too.
    names.sort();
    return names;
}

int visibleStepLabels(TFTessaraneFirmWare &main)
{
    int count = 0;
    for (int step = 1; step <= 8; ++step)
        count += control(main, QStringLiteral("L_Step_%1").arg(step))->isVisibleTo(&main);
    return count;
}

// What varies between the step layouts: the number of numbered steps, the protocol buttons between
// the general parameters and the update step, the top of the update button and the height of the
// window. The width is the same for all and is checked in expectLayout.
struct Layout {
    int steps;
    QList<std::pair<const char *, int>> protocolButtons;  // name and top
    int updateTop;
    int height;
};

// Compares the whole window with the expected layout. The full list of visible buttons is
// compared, not just the expected ones looked up, so a button left over from an earlier layout
// fails the check as a missing one does.
void expectLayout(TFTessaraneFirmWare &main, const Layout &expected, const std::string &what)
{
    EXPECT_EQ(visibleStepLabels(main), expected.steps) << what;
    // These eight buttons show in every step layout; the protocol buttons of the model are added
    // to them.
    QStringList shown = {QStringLiteral("BtnChangeUserPass"), QStringLiteral("Btn_Close"),
                         QStringLiteral("Btn_CreateBin"), QStringLiteral("Btn_Info"), QStringLiteral("Btn_New"),
                         QStringLiteral("Btn_Open"), QStringLiteral("Btn_Opz"), QStringLiteral("Btn_Prm_Gen")};
    for (const auto &[name, top] : expected.protocolButtons) {
        shown.append(QString::fromLatin1(name));
        QWidget *button = control(main, QString::fromLatin1(name));
        // The scan button stands apart at the left edge 516, the others in the column at 80. The
        // std::string makes the comparison one of text; two plain char pointers would be compared
        // by address.
        EXPECT_EQ(button->pos(), QPoint(name == std::string("Btn_ScanDecode") ? 516 : 80, top)) << what << name;
    }
    shown.sort();
    EXPECT_EQ(visibleButtons(main), shown) << what;
    // Everything below the protocol buttons moves with the update button. With its top at 288, the
    // user password button is at 354 and the dividing line at 339.
    EXPECT_EQ(control(main, QStringLiteral("Btn_CreateBin"))->pos(), QPoint(80, expected.updateTop)) << what;
    EXPECT_EQ(control(main, QStringLiteral("BtnChangeUserPass"))->pos(), QPoint(80, expected.updateTop + 66)) << what;
    EXPECT_EQ(control(main, QStringLiteral("Shape1"))->geometry(), QRect(10, expected.updateTop + 51, 674, 1)) << what;
    // The brand label stands level with the last visible step: with five steps it has the top of
    // L_Step_5.
    EXPECT_EQ(control(main, QStringLiteral("L_Brivex"))->pos().y(),
              control(main, QStringLiteral("L_Step_%1").arg(expected.steps))->pos().y())
        << what;
    EXPECT_EQ(main.size(), QSize(694, expected.height)) << what;
}

// Replaces the general parameters with a file that holds the protocol alone. The file is closed
// when the function returns, so the text is on disk before the main window reads it. A failed
// ASSERT here leaves only this function, not the test that called it.
void writeProtocol(const QString &parGen, const char *protocol)
{
    QFile file(parGen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("<ParGen><Select_Protocol_Name>") + protocol + "</Select_Protocol_Name></ParGen>");
}

} // namespace

TEST(MainWindow, StepLayoutByProductType)
{
    struct Case {
        int type;
        Layout layout;
    };
    // The numbers hang together: protocol buttons in the left column start at 200 and are 44
    // apart, the update button takes the next place, and the window ends 218 below that. Type 9
    // has five of them, so the update button is at 200 + 5 * 44 = 420, the height is 638 and there
    // are 3 + 5 = 8 steps. The scan button of type 400 takes no place in the column and adds no
    // step.
    const Case cases[] = {
        {205, {5, {{"Btn_HTTP_REST", 200}, {"Btn_BACnet_SetAccess", 244}}, 288, 506}},
        {9,
         {8,
          {{"Btn_Set_MQTT_Broker", 200}, {"Btn_MQTT_Set_Topic", 244}, {"Btn_MQTT_Set_Bridges", 288},
           {"Btn_BACnet_SetAccess", 332}, {"Btn_BACnet_EDE_File", 376}},
          420, 638}},
        {400, {5, {{"Btn_FTP_Client", 200}, {"Btn_MBus", 244}, {"Btn_ScanDecode", 70}}, 288, 506}},
        {100, {4, {{"Btn_HTTP_REST", 200}}, 244, 462}},
        {300, {3, {}, 200, 418}},
    };
    for (const Case &c : cases) {
        // A new fixture for each type, so that no layout starts from what the previous one left.
        ProgramFixture fixture(c.type);
        fixture.showMainWindow();
        expectLayout(fixture.mainWindow(), c.layout, "type " + std::to_string(c.type));
    }
}

TEST(MainWindow, TabFollowsTheStepsFromTopToBottom)
{
    ProgramFixture fixture(205);
    fixture.showMainWindow();
    TFTessaraneFirmWare &main = fixture.mainWindow();
    QStringList order;
    // The focus chain is a ring that also holds labels and hidden buttons, so the walk ends on
    // coming back to the main window and keeps only the push buttons that can be seen.
    for (QWidget *widget = main.nextInFocusChain(); widget != &main; widget = widget->nextInFocusChain()) {
        if (qobject_cast<QPushButton *>(widget) && widget->isVisibleTo(&main))
            order.append(widget->objectName());
    }
    // The three buttons that belong to no step come first, then the steps by their top, with the
    // protocol buttons of type 205 between the general parameters and the update step.
    EXPECT_EQ(order, (QStringList{"Btn_Info", "Btn_Opz", "Btn_Close", "Btn_New", "Btn_Open", "Btn_Prm_Gen",
                                  "Btn_HTTP_REST", "Btn_BACnet_SetAccess", "Btn_CreateBin", "BtnChangeUserPass"}));
}

// Type 1 has no step layout, so sizes and positions stay as designed, and the step, brand and
// tools labels are hidden.
TEST(MainWindow, ModelsWithoutAStepLayoutKeepTheDesignTimeGeometry)
{
    ProgramFixture fixture(1);
    TFTessaraneFirmWare &main = fixture.mainWindow();
    EXPECT_EQ(main.size(), QSize(1678, 974));
    EXPECT_EQ(visibleStepLabels(main), 0);
    EXPECT_FALSE(control(main, QStringLiteral("L_Brivex"))->isVisibleTo(&main));
    EXPECT_FALSE(control(main, QStringLiteral("L_Tools"))->isVisibleTo(&main));
    EXPECT_EQ(control(main, QStringLiteral("Btn_CreateBin"))->pos(), QPoint(80, 332));
    EXPECT_EQ(control(main, QStringLiteral("Shape1"))->geometry(), QRect(16, 488, 809, 9));
    // Seven buttons, one fewer than in a step layout: the user password button is not shown here.
    EXPECT_EQ(visibleButtons(main),
              (QStringList{QStringLiteral("Btn_Close"), QStringLiteral("Btn_CreateBin"), QStringLiteral("Btn_Info"),
                           QStringLiteral("Btn_New"), QStringLiteral("Btn_Open"), QStringLiteral("Btn_Opz"),
                           QStringLiteral("Btn_Prm_Gen")}));
}

// For type 300 the protocol steps come from the protocol name in the project's ParGen.xml, not
// from the type alone. One window goes through four states of that file, so the test also proves
// that steps of the former protocol disappear.
TEST(MainWindow, TheProgrammableUnitFollowsItsProtocol)
{
    ProgramFixture fixture(300, QStringLiteral("Unit"));
    const QString parGen = fixture.projectFile(QStringLiteral("ParGen.xml"));
    // Written before the window is shown, so that the first layout already finds the protocol.
    writeProtocol(parGen, "MQTT Broker");
    fixture.showMainWindow();
    TFTessaraneFirmWare &main = fixture.mainWindow();
    expectLayout(main, {5, {{"Btn_Set_MQTT_Broker", 200}, {"Btn_MQTT_Set_Bridges", 244}}, 288, 506}, "MQTT Broker");

    // Choosing another protocol in the general parameters lays the steps out again as soon as they close.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &) { writeProtocol(parGen, "PROFINET Slave"); });
    clickButton(main, "Btn_Prm_Gen");
    expectLayout(main, {4, {{"Btn_PROFINET_XML", 200}}, 244, 462}, "PROFINET Slave");

    // A protocol without steps of its own gives the bare layout of three steps, the same as type
    // 300 has without a project.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &) { writeProtocol(parGen, "None"); });
    clickButton(main, "Btn_Prm_Gen");
    expectLayout(main, {3, {}, 200, 418}, "None");

    // A damaged file lays out as a missing one, and the user is told.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &) {
        QFile file(parGen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The closing tags are missing. The protocol name could still be made out in the text, yet
        // the layout expected is the bare one and not that of the MQTT broker.
        file.write("<ParGen><Select_Protocol_Name>MQTT Broker");
    });
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(main, "Btn_Prm_Gen");
    expectLayout(main, {3, {}, 200, 418}, "damaged");
    // The text is compared in full, with the path in the separators of the platform, as the user
    // sees it.
    EXPECT_EQ(fixture.desktop.messages().last().kind, MessageKind::Warning);
    EXPECT_EQ(fixture.desktop.messages().last().text,
        QStringLiteral("The general parameters of the project (%1) cannot be read: it is not well-formed XML.")
            .arg(QDir::toNativeSeparators(parGen)));
}

// No project name is given to the fixture, so none is open. The buttons are taken from the window
// itself, which brings a step added to one of these models into the check without a change here.
TEST(MainWindow, StepsNeedAnOpenProject)
{
    for (int type : {9, 205, 400, 107}) {
        ProgramFixture fixture(type);
        TFTessaraneFirmWare &main = fixture.mainWindow();
        for (const QString &name : visibleButtons(main)) {
            // These five work without a project and are passed over; clicking them would open
            // windows or close the program instead of giving the message.
            if (QStringList{QStringLiteral("Btn_New"), QStringLiteral("Btn_Open"), QStringLiteral("Btn_Info"),
                            QStringLiteral("Btn_Opz"), QStringLiteral("Btn_Close")}
                    .contains(name))
                continue;
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(main, name.toLatin1().constData());
            // An ASSERT, because last() on an empty list is not allowed.
            ASSERT_FALSE(fixture.desktop.messages().isEmpty());
            EXPECT_EQ(fixture.desktop.messages().last().textId, 18) << type << " " << name.toStdString();
            EXPECT_EQ(fixture.desktop.messages().last().kind, MessageKind::Error);
        }
        // Checked once after all the clicks: none of the refused steps may have opened its window
        // before or after the message.
        EXPECT_TRUE(fixture.desktop.modalWindows().isEmpty());
    }
}

TEST(MainWindow, StepsOpenTheWindowsOfTheModel)
{
    struct Case {
        int type;
        const char *button;
        const char *window;
    };
    // The same button can lead to different windows: the BACnet step opens FBACnetAccess for type
    // 205 but FBACnetSlaveSetAccess for 9 and 106, and the Modbus step of 103 differs from that of
    // 4 and 101.
    const Case cases[] = {
        {205, "Btn_BACnet_SetAccess", "FBACnetAccess"},
        {205, "Btn_HTTP_REST", "FHTTPREST_Client"},
        {205, "BtnChangeUserPass", "FChangeUserPassword"},
        {9, "Btn_BACnet_SetAccess", "FBACnetSlaveSetAccess"},
        {9, "Btn_Set_MQTT_Broker", "FMQTT_Broker"},
        {9, "Btn_MQTT_Set_Topic", "FMQTT_Set_Topic"},
        {9, "Btn_MQTT_Set_Bridges", "FMQTT_Bridges"},
        {106, "Btn_BACnet_SetAccess", "FBACnetSlaveSetAccess"},
        {106, "Btn_HTTP_REST", "FHTTPREST_Server"},
        {4, "Btn_Modbus_Set_Access", "FSetAccess"},
        {101, "Btn_Modbus_Set_Access", "FSetAccess"},
        {103, "Btn_Modbus_Set_Access", "FModbus_TCP_Master_Set_Access"},
        {400, "Btn_MBus", "FMeter_Bus"},
        {400, "Btn_FTP_Client", "FFtp_Client"},
        {205, "Btn_Info", "FAbout"},
        {205, "Btn_CreateBin", "FBoot"},
    };
    for (const Case &c : cases) {
        ProgramFixture fixture(c.type, QStringLiteral("P"));
        // The empty handler works nothing in the window; that it was opened is all the case needs.
        fixture.desktop.answerModal(QString::fromLatin1(c.window), [](QDialog &) {});
        // The BACnet master window tells that the project has no product code yet.
        if (QByteArray(c.window) == "FBACnetAccess")
            fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(fixture.mainWindow(), c.button);
        // The fixture is new for each case, so the list must hold exactly this one window; a
        // second one opened by the same click would fail.
        EXPECT_EQ(fixture.desktop.modalWindows(), QStringList{QString::fromLatin1(c.window)}) << c.type << c.button;
    }

    // A step that the program does not offer does nothing with a project open.
    ProgramFixture fixture(107, QStringLiteral("P"));
    // With a project open, message 18 is not due either, so the click must pass in silence.
    clickButton(fixture.mainWindow(), "Btn_CAN_Send_Frame");
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
}

TEST(MainWindow, TheUpdateStepOpensTheUpdateWindowOnlyWhenTheFilesAreWritten)
{
    // A model without converter files says so, writes nothing and opens no update window.
    for (const auto &[type, model] : {std::pair{1, "Ethernet / MQTT Broker - Converter (QXS001)"},
                                      {231, "MQTT Broker / HTTP/REST Client - Converter (QXS231)"}}) {
        ProgramFixture other(type, QStringLiteral("P"));
        other.desktop.answerMessage(MessageButton::Ok);
        clickButton(other.mainWindow(), "Btn_CreateBin");
        ASSERT_EQ(other.desktop.messages().size(), 1) << type;
        EXPECT_EQ(other.desktop.messages()[0].kind, MessageKind::Information) << type;
        EXPECT_EQ(other.desktop.messages()[0].text,
                  QStringLiteral("This program makes no converter files for the %1: the update step has nothing to "
                                 "send to it.")
                      .arg(QLatin1StringView(model)))
            << type;
        EXPECT_TRUE(other.desktop.modalWindows().isEmpty()) << type;
        // The bin folder of the new project must still hold no files, which shows that the step
        // stopped before writing anything.
        EXPECT_EQ(QDir(other.projectFile(QStringLiteral("bin"))).entryList(QDir::Files), QStringList()) << type;
    }
    // Exactly the twelve models of the output driver's branches make converter files.
    const QList<int> withFiles = {0, 4, 5, 7, 9, 23, 103, 122, 205, 222, 300, 400};
    // Runs through every product type and checks both answers, so a model that starts or stops
    // making files has to be changed in the list above too.
    for (const int type : productTypes())
        EXPECT_EQ(makesConverterFiles(type), withFiles.contains(type)) << type;

    // The models with a protocol table hand their whole set to the update program, the table as bank2.bin of the
    // table's size (the M-Bus image is as long as the network it holds).
    for (const auto &[type, tableSize] : {std::pair{4, 32768}, {9, 67584}, {103, 32768}, {400, -1}}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FBoot"), [](QDialog &) {});
        clickButton(fixture.mainWindow(), "Btn_CreateBin");
        EXPECT_TRUE(fixture.desktop.messages().isEmpty()) << type;
        EXPECT_EQ(fixture.desktop.modalWindows(), QStringList{QStringLiteral("FBoot")}) << type;
        const QByteArray table = fixture.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
        EXPECT_TRUE(fixture.dir.exists(QStringLiteral("PROJECTS/P/bin/bank2.bin"))) << type;
        if (tableSize > 0) {
            EXPECT_EQ(table.size(), tableSize) << type;
        }
    }

    // A file that cannot be written is reported, naming it, and the update window stays closed.
    ProgramFixture fixture(205, QStringLiteral("P"));
    // Without its folder no file can be created, so the first write fails and the message names
    // network.json.
    QDir(fixture.projectFile(QStringLiteral("bin"))).removeRecursively();
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_CreateBin");
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("network.json")));
    EXPECT_TRUE(fixture.desktop.modalWindows().isEmpty());
}

// A client with TLS that names a certificate the project's Certificates folder does not hold stops the update step
// with the message naming it, and nothing is written; once the file is copied in, the step goes on.
TEST(MainWindow, TheUpdateStepWaitsForTheCertificatesItSends)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    // Only the server certificate is named; the client certificate, key and password are blank, so
    // server.pem is the one file the step can miss.
    fixture.dir.write(QStringLiteral("PROJECTS/P/HTTP_REST_Client.xml"),
        "<HTTP_REST_Client><Clients_List><Client Enable=\"Y\" URL=\"https://a.example\" EnableTLS=\"Y\""
        " ServerCert=\"server.pem\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\" Mnemonic=\"\"><Rules_List/>"
        "</Client></Clients_List></HTTP_REST_Client>");
    // The listing is taken before the click, so the later comparison holds whatever the project
    // had in the folder to begin with.
    const QStringList before = QDir(fixture.projectFile(QStringLiteral("bin"))).entryList(QDir::Files);
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_CreateBin");
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 116);
    // The message leads the user to the place: the file, the client counted from 1, the attribute
    // and the name it holds.
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral(
        "HTTP_REST_Client.xml, client 1 names as ServerCert the certificate or key file \"server.pem\"")))
        << fixture.desktop.messages()[0].text.toStdString();
    EXPECT_TRUE(fixture.desktop.modalWindows().isEmpty());
    EXPECT_EQ(QDir(fixture.projectFile(QStringLiteral("bin"))).entryList(QDir::Files), before);

    fixture.dir.write(QStringLiteral("PROJECTS/P/Certificates/server.pem"), "PEM\n");
    fixture.desktop.answerModal(QStringLiteral("FBoot"), [](QDialog &) {});
    clickButton(fixture.mainWindow(), "Btn_CreateBin");
    // Still the one message from the first click: the second click adds none and no answer is
    // queued for it.
    EXPECT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.modalWindows(), QStringList {QStringLiteral("FBoot")});
    // In a raw string both backslashes are literal. The line feed at the end of the certificate is
    // thus expected as an escaped backslash and an n, which a JSON reader turns into the two
    // characters \n and not into a line feed.
    EXPECT_TRUE(fixture.dir.read(QStringLiteral("PROJECTS/P/bin/httpClientConverter.json"))
                    .contains(R"("tls":{"server_certificate":"PEM\\n"})"));
}

// Opening the PROFINET window needs the catalogue, which is still loading while the main window
// has not been shown. The same click is made before and after, first for the message, then for the
// window.
TEST(MainWindow, ThePROFINETStepWaitsForTheCatalogue)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    // Makes sure of the starting point: with the catalogue already loaded, the first click would
    // open the window and the queued message would stay unused.
    ASSERT_TRUE(fixture.mainWindow().catalogueLoading());
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_PROFINET_Master_Access");
    EXPECT_EQ(fixture.desktop.messages().last().textId, 78);

    fixture.showMainWindow();
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Network_Access"), [](QDialog &) {});
    clickButton(fixture.mainWindow(), "Btn_PROFINET_Master_Access");
    // One entry for two clicks, so the refused first click opened nothing.
    EXPECT_EQ(fixture.desktop.modalWindows(), QStringList{QStringLiteral("FPROFINET_Network_Access")});
}

TEST(MainWindow, EdeFileNames)
{
    // An ending .csv is recognised in any case and kept as typed. Any other ending is part of the
    // name and gets .csv added, not exchanged: plant.txt becomes plant.txt.csv. A name that is
    // just "csv" has no dot and so no ending.
    const std::pair<const char *, const char *> cases[] = {
        {"/p/plant", "/p/plant.csv"},         {"/p/plant.csv", "/p/plant.csv"}, {"/p/plant.CsV", "/p/plant.CsV"},
        {"/p/plant.txt", "/p/plant.txt.csv"}, {"/p/csv", "/p/csv.csv"},
    };
    for (const auto &[chosen, file] : cases)
        EXPECT_EQ(edeFileName(QString::fromLatin1(chosen)), QString::fromLatin1(file)) << chosen;
}

TEST(MainWindow, TheEdeExportAsksBeforeOverwriting)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    const QString existing = fixture.projectFile(QStringLiteral("plant.csv"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/plant.csv"), "old");

    fixture.desktop.answerSaveFile(QString());  // cancelled
    clickButton(fixture.mainWindow(), "Btn_BACnet_EDE_File");
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    for (MessageButton answer : {MessageButton::No, MessageButton::Cancel}) {
        // Without its last four characters the name is "plant", which does not exist. The question
        // must therefore be asked about the completed name plant.csv, or the old file would be
        // overwritten unasked.
        fixture.desktop.answerSaveFile(existing.chopped(4));
        fixture.desktop.answerMessage(answer);
        clickButton(fixture.mainWindow(), "Btn_BACnet_EDE_File");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1303);
    }
    // Checked after both answers: No and Cancel alike leave the old content.
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/plant.csv")), QByteArray("old"));
}

// The step writes the project's EDE file at the main window's time; a damaged list file or a file that cannot be
// written is told, and nothing is written.
TEST(MainWindow, TheEdeExportWritesTheProjectsObjects)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    // Holds the program's time as long as it is in scope, so that the time stamp in the exported
    // file can be compared as text.
    const FixedClock now(QDateTime(QDate(2026, 12, 17), QTime(8, 7, 6)));
    fixture.dir.write(QStringLiteral("PROJECTS/P/BACnet_Slave.xml"),
                      "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
                      "Mnemonic=\"T\"/></BACnet_in_Read></BACnet_to_Modbus>");
    fixture.desktop.answerSaveFile(fixture.projectFile(QStringLiteral("plant")));
    clickButton(fixture.mainWindow(), "Btn_BACnet_EDE_File");
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    const QByteArray file = fixture.dir.read(QStringLiteral("PROJECTS/P/plant.csv"));
    // The time comes before the date, the date has the day first, and the lines end with CR LF: 17
    // December 2026, 08:07:06 is written as 08:07:06 17/12/2026.
    EXPECT_TRUE(file.startsWith("PROJECT_NAME; Brivex-QXH009-P;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                                "TIMESTAMP_OF_LAST_CHANGE;08:07:06 17/12/2026;;;;;;\r\n"))
        << file.constData();
    // The mnemonic T and the unit 62 of the one row come back in the last line, and this line too
    // is closed by CR LF.
    EXPECT_TRUE(file.endsWith("\r\n_T_0;;T;0;0;T;62;\r\n")) << file.constData();

    // The root element is not closed, so the list file is damaged. The file chosen does not exist
    // yet, so no overwrite question comes first and message 87 is the only one.
    fixture.dir.write(QStringLiteral("PROJECTS/P/BACnet_Slave.xml"), "<BACnet_to_Modbus>");
    fixture.desktop.answerSaveFile(fixture.projectFile(QStringLiteral("other.CSV")));
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_BACnet_EDE_File");
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 87);
    EXPECT_FALSE(fixture.dir.exists(QStringLiteral("PROJECTS/P/other.CSV")));

    // With the damaged list gone, the export gets as far as writing; left in place, it would stop
    // the step with message 87 again.
    QFile::remove(fixture.dir.filePath(QStringLiteral("PROJECTS/P/BACnet_Slave.xml")));
    // A folder with the name of the export file counts as existing, so the question comes first,
    // and it cannot be opened for writing even after Yes.
    QDir().mkpath(fixture.dir.filePath(QStringLiteral("PROJECTS/P/folder.csv")));
    fixture.desktop.answerSaveFile(fixture.projectFile(QStringLiteral("folder.csv")));
    fixture.desktop.answerMessage(MessageButton::Yes);
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_BACnet_EDE_File");
    // One message from the damaged list, then the overwrite question and the failed write.
    ASSERT_EQ(fixture.desktop.messages().size(), 3);
    EXPECT_EQ(fixture.desktop.messages()[2].textId, 80);
}

TEST(MainWindow, TheScanAsksWhenTheProjectHasMeters)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FScanDecode"), [](QDialog &) {});
    clickButton(fixture.mainWindow(), "Btn_ScanDecode");
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    // An empty root element is enough: the question depends on the project having the M-Bus file,
    // not on meters listed in it.
    fixture.dir.write(QStringLiteral("PROJECTS/P/M_Bus.xml"), "<M_Bus/>");
    fixture.desktop.answerMessage(MessageButton::No);
    clickButton(fixture.mainWindow(), "Btn_ScanDecode");
    EXPECT_EQ(fixture.desktop.messages().last().textId, 77);
    fixture.desktop.answerMessage(MessageButton::Yes);
    fixture.desktop.answerModal(QStringLiteral("FScanDecode"), [](QDialog &) {});
    clickButton(fixture.mainWindow(), "Btn_ScanDecode");
    // The scan without the file and the one after Yes; the click answered with No opened no
    // window.
    EXPECT_EQ(fixture.desktop.modalWindows().size(), 2);
}

TEST(MainWindow, NewProject)
{
    ProgramFixture fixture(205);
    // Creates the project folder Plant, which the first name typed below differs from only in
    // case.
    fixture.dir.write(QStringLiteral("PROJECTS/Plant/bin/.keep"), {});
    TFTessaraneFirmWare &main = fixture.mainWindow();

    // A refused name keeps the window open; Enter in the name works like OK.
    fixture.desktop.answerModal(QStringLiteral("FNew_Project"), [&](QDialog &window) {
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("E_New_Proj"));
        EXPECT_TRUE(name->text().isEmpty());
        // Three refused names in a row, each with its own message: one already taken apart from
        // its case, one that would lead out of the projects folder, and one of blanks only. The
        // field is reused, so the window must stay workable after each refusal.
        name->setText(QStringLiteral("plant"));
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        name->setText(QStringLiteral("../x"));
        clickButton(window, "Btn_OK");
        name->setText(QStringLiteral("   "));
        clickButton(window, "Btn_OK");
        name->setText(QStringLiteral("Second Plant"));
        // Raises the signal directly, so the test of Enter does not depend on the window being
        // active or the field having the focus.
        QMetaObject::invokeMethod(name, "returnPressed");
        EXPECT_FALSE(window.isVisible());
    });
    // Queued after the handler is set but before the click, since the handler, and with it the
    // messages, runs only inside the click.
    for (int refused = 0; refused < 3; ++refused)
        fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(main, "Btn_New");

    ASSERT_EQ(fixture.desktop.messages().size(), 3);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 106);
    EXPECT_EQ(fixture.desktop.messages()[1].textId, 111);
    // A blank name is refused with its reason, as the other refused names are.
    EXPECT_EQ(fixture.desktop.messages()[2].textId, 113);
    EXPECT_EQ(fixture.desktop.messages()[2].text,
        QStringLiteral("Error! Name project is not valid: it is empty or holds only blanks"));
    // The project is made with its bin folder, where the update step later writes its files.
    EXPECT_TRUE(fixture.dir.exists(QStringLiteral("PROJECTS/Second Plant/bin")));
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("L_Name_Conf_L2"))->text(), QStringLiteral("Second Plant"));

    // Cancel changes nothing.
    fixture.desktop.answerModal(QStringLiteral("FNew_Project"), [](QDialog &window) {
        window.findChild<QLineEdit *>(QStringLiteral("E_New_Proj"))->setText(QStringLiteral("Third"));
        clickButton(window, "Btn_Cancel");
    });
    clickButton(main, "Btn_New");
    // Both the disk and the program state are checked: the typed name makes no folder, and the
    // project opened before stays open.
    EXPECT_FALSE(fixture.dir.exists(QStringLiteral("PROJECTS/Third")));
    EXPECT_EQ(fixture.program().programState().Project_Name, QStringLiteral("Second Plant"));
}

TEST(MainWindow, OpenProject)
{
    ProgramFixture fixture(205, QStringLiteral("beta"));
    // The folder with the leading dot must not be offered, so the list below has three entries,
    // the open project beta included.
    for (const char *name : {"Alpha", "gamma", ".hidden"})
        fixture.dir.write(QStringLiteral("PROJECTS/") + QString::fromLatin1(name) + QStringLiteral("/bin/.keep"), {});
    TFTessaraneFirmWare &main = fixture.mainWindow();

    fixture.desktop.answerModal(QStringLiteral("FOpenConf"), [](QDialog &window) {
        auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox1"));
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Alpha"));
        EXPECT_EQ(list->currentRow(), 1);  // the open project
        list->setCurrentRow(2);
        clickButton(window, "Btn_OK");
    });
    clickButton(main, "Btn_Open");
    // A reference, so the checks further down see the state as it is after each click.
    const ProgramState &st = fixture.program().programState();
    EXPECT_EQ(st.Project_Name, QStringLiteral("gamma"));
    // The paths of the project's files must move along with its name, or the steps would go on
    // working in beta.
    EXPECT_EQ(st.File_M_Bus, fixture.dir.filePath(QStringLiteral("PROJECTS/gamma/M_Bus.xml")));
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("L_Name_Conf_L2"))->text(), QStringLiteral("gamma"));

    // With no project left, OK leaves none open.
    for (const char *name : {"Alpha", "beta", "gamma"})
        QDir(fixture.dir.filePath(QStringLiteral("PROJECTS/") + QString::fromLatin1(name))).removeRecursively();
    fixture.desktop.answerModal(QStringLiteral("FOpenConf"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
    clickButton(main, "Btn_Open");
    EXPECT_FALSE(st.projectOpen());
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("L_Name_Conf"))->text(), st.Lang_Strings.text(9));
    fixture.desktop.answerMessage(MessageButton::Ok);
    // The step now answers as it does when the program starts without a project.
    clickButton(main, "Btn_Prm_Gen");
    EXPECT_EQ(fixture.desktop.messages().last().textId, 18);
}

TEST(MainWindow, AProjectOpensOnEnterOrADoubleClickAndThroughALink)
{
    ProgramFixture fixture(205);
    fixture.dir.write(QStringLiteral("PROJECTS/Alpha/bin/.keep"), {});
    fixture.dir.write(QStringLiteral("elsewhere/Linked/bin/.keep"), {});
    // The project lies outside the projects folder and is reached by a link in it alone.
    ASSERT_TRUE(QFile::link(fixture.dir.filePath(QStringLiteral("elsewhere/Linked")),
                            fixture.dir.filePath(QStringLiteral("PROJECTS/Linked"))));
    TFTessaraneFirmWare &main = fixture.mainWindow();
    const ProgramState &st = fixture.program().programState();

    // Opens a project by name in the way asked for and checks that the window closed by itself, as
    // OK is not clicked. The name must occur exactly once in the list; a failed ASSERT leaves only
    // the handler, and the name check after the click then reports the failure.
    const auto open = [&](const QString &name, bool doubleClick) {
        fixture.desktop.answerModal(QStringLiteral("FOpenConf"), [&](QDialog &window) {
            // The window has to be active before keys and clicks are sent, so the test waits for
            // it up to the limit.
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
            auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox1"));
            const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            if (doubleClick) {
                // The first click of the two, then the second (QTest's double-click is the second one alone).
                const QPoint at = list->visualItemRect(items[0]).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            } else {
                list->setCurrentItem(items[0]);
                QTest::keyClick(list, Qt::Key_Return);
            }
            EXPECT_FALSE(window.isVisible()) << name.toStdString();
        });
        clickButton(main, "Btn_Open");
        EXPECT_EQ(st.Project_Name, name);
    };

    // A linked project opens in the link's place, as it does at start, and its files are saved where it leads.
    open(QStringLiteral("Linked"), true);
    // The directory keeps the path through the link instead of the place the link resolves to.
    EXPECT_EQ(st.Project_Dir, fixture.dir.filePath(QStringLiteral("PROJECTS/Linked")));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
    clickButton(main, "Btn_Prm_Gen");
    // OK in the parameter window saves the file, which must turn up in the linked folder.
    EXPECT_TRUE(fixture.dir.exists(QStringLiteral("elsewhere/Linked/ParGen.xml")));
    // Saving has to go through the link and leave it a link, not put a real folder in its place.
    EXPECT_TRUE(QFileInfo(fixture.dir.filePath(QStringLiteral("PROJECTS/Linked"))).isSymLink());
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    open(QStringLiteral("Alpha"), false);
    EXPECT_EQ(st.Project_Dir, fixture.dir.filePath(QStringLiteral("PROJECTS/Alpha")));
}

TEST(MainWindow, BacnetTypeOfTheProductCode)
{
    TempProgramDir dir;
    // GetBacknetType is given no state and works on the current one, so this object must live
    // through all the calls. No project is set yet.
    ProgramState st(205, dir.path());
    // Starts with a value other than the one expected, so that Missing can come only from the
    // call.
    XmlRead read = XmlRead::Loaded;
    EXPECT_EQ(GetBacknetType(&read), 0) << "no project";
    EXPECT_EQ(read, XmlRead::Missing);

    st.Project_Dir = dir.filePath(QStringLiteral("PROJECTS/P"));
    // Must follow the change of Project_Dir, because it sets the file paths for that directory.
    st.Set_Files();
    struct Case {
        const char *file;
        int type;
        XmlRead read;
    };
    // A product code with -IP- gives 0, one without gives 1, and so does an empty code. Without
    // the element the type is 0, whatever other elements hold. The last text has the code of the
    // second, which gave 1, but its root is not closed: it is read as damaged and gives 0, so only
    // the read result tells it from a real 0.
    const Case cases[] = {
        {"<ParGen><Select_Product_Code>QXH205-IP-L4M</Select_Product_Code></ParGen>", 0, XmlRead::Loaded},
        {"<ParGen><Select_Product_Code>QXH205-5</Select_Product_Code></ParGen>", 1, XmlRead::Loaded},
        {"<ParGen><Select_Product_Code></Select_Product_Code></ParGen>", 1, XmlRead::Loaded},
        {"<ParGen><Other>-IP-</Other></ParGen>", 0, XmlRead::Loaded},
        {"<ParGen><Select_Product_Code>QXH205-5</Select_Product_Code>", 0, XmlRead::Damaged},
    };
    for (const Case &c : cases) {
        dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), c.file);
        EXPECT_EQ(GetBacknetType(&read), c.type) << c.file;
        EXPECT_EQ(read, c.read) << c.file;
    }
}
