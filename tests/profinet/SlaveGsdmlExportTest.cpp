/*
 * Checks the export of a GSDML device description at several levels. The lowest compare the
 * generated bytes, the parameters read from the project and the composed file name with expected
 * values; the highest press the main window's button and let queued answers stand in for the user.
 * Type23Defaults is the reference: asWritten turns it into the bytes of a file, while linesOf goes
 * the other way and cuts a generated file into bare lines for checks on single elements. Tests
 * that need a project build a ProgramFixture first, and dialog answers are queued before the call
 * that opens the dialogs.
 */
#include "profinet/SlaveGsdmlExport.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "app/TFTessaraneFirmWare.h"
#include "common/ProgramState.h"
#include "profinet/gsdml/TGSDML.h"
#include "support/FixedClock.h"
#include "support/ProgramFixture.h"
#include "support/TempProgramDir.h"

namespace {

// The description of type 23 with the default parameters, one line per element; the test adds the byte-order mark
// and the CR LF line ends.
constexpr char Type23Defaults[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!--A fieldbus integration example.-->
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\xsd\GSDML-DeviceProfile-v2.31.xsd">
	<ProfileHeader>
		<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
		<ProfileRevision>1.00</ProfileRevision>
		<ProfileName>Device Profile for PROFINET Devices</ProfileName>
		<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>
		<ProfileClassID>Device</ProfileClassID>
		<ISO15745Reference>
			<ISO15745Part>4</ISO15745Part>
			<ISO15745Edition>1</ISO15745Edition>
			<ProfileTechnology>GSDML</ProfileTechnology>
		</ISO15745Reference>
	</ProfileHeader>
	<ProfileBody>
		<DeviceIdentity VendorID="0x0B7E" DeviceID="0x0023">
			<InfoText TextId="IDT_INFO_Device"/>
			<VendorName Value="Brivex"/>
		</DeviceIdentity>
		<DeviceFunction>
			<Family MainFamily="Gateway" ProductFamily="QXH023"/>
		</DeviceFunction>
		<ApplicationProcess>
			<DeviceAccessPointList>
				<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..4" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="SERIAL" DNS_CompatibleName="SERIAL" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">
					<ModuleInfo>
						<Name TextId="IDT_NAME_DAP1"/>
						<InfoText TextId="IDT_INFO_DAP1"/>
						<VendorName Value="Brivex"/>
						<OrderNumber Value="QXH023"/>
					</ModuleInfo>
					<SubslotList>
						<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>
						<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>
						<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>
						<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>
					</SubslotList>
					<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>
					<UseableModules>
						<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>
					</UseableModules>
					<VirtualSubmoduleList>
						<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000">
							<IOData IOPS_Length="1" IOCS_Length="1"/>
							<ModuleInfo>
								<Name TextId="IDT_NAME_VS1"/>
								<InfoText TextId="IDT_INFO_VS1"/>
							</ModuleInfo>
						</VirtualSubmoduleItem>
					</VirtualSubmoduleList>
					<SystemDefinedSubmoduleList>
						<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">
							<ApplicationRelations>
								<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>
							</ApplicationRelations>
						</InterfaceSubmoduleItem>
						<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
						<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
					</SystemDefinedSubmoduleList>
					<!--This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters).-->
					<!--<FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/>-->
				</DeviceAccessPointItem>
			</DeviceAccessPointList>
			<ModuleList>
				<!--The "normal" module carrying the FAP.-->
				<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">
					<ModuleInfo>
						<Name TextId="IDT_NAME_M1"/>
						<InfoText TextId="IDT_INFO_M1"/>
						<OrderNumber Value="12345-0040-M"/>
					</ModuleInfo>
					<VirtualSubmoduleList>
						<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001">
							<IOData IOPS_Length="1" IOCS_Length="1">
								<Input><DataItem DataType="OctetString" Length="1438" TextId="IDT_Input_1"/></Input>
								<Output><DataItem DataType="OctetString" Length="1438" TextId="IDT_Output_1"/></Output>
							</IOData>
							<RecordDataList>
								<ParameterRecordDataItem Index="128" Length="2">
									<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
									<Const ByteOffset="0" Data="0x00,0x00"/>
									<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>
									<MenuList>
										<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">
											<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
											<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>
										</MenuItem>
										<MenuItem ID="IDT_NAME_M1_Base_Parameters">
											<Name TextId="IDT_NAME_M1_Base_Parameters"/>
											<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
										</MenuItem>
									</MenuList>
								</ParameterRecordDataItem>
							</RecordDataList>
							<ModuleInfo>
								<Name TextId="IDT_NAME_M1"/>
								<InfoText TextId="IDT_INFO_M1"/>
							</ModuleInfo>
						</VirtualSubmoduleItem>
					</VirtualSubmoduleList>
				</ModuleItem>
			</ModuleList>
			<ValueList>
				<ValueItem ID="IDV_reaction_to_cpu_stop">
					<Assignments>
						<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>
						<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>
						<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>
					</Assignments>
				</ValueItem>
			</ValueList>
			<CategoryList>
				<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">
					<InfoText TextId="IDT_INFO_DI"/>
				</CategoryItem>
				<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">
					<InfoText TextId="IDT_INFO_DO"/>
				</CategoryItem>
			</CategoryList>
			<ExternalTextList>
				<PrimaryLanguage>
					<Text TextId="IDT_INFO_Device" Value="Brivex Gateways"/>
					<Text TextId="IDT_NAME_DAP1" Value="MQTTBrokerDevice"/>
					<Text TextId="IDT_INFO_DAP1" Value="Profinet MQTT Broker Adapter"/>
					<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>
					<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>
					<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>
					<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>
					<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>
					<Text TextId="IDT_REF_Power" Value="Percent power"/>
					<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>
					<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>
					<Text TextId="IDT_NAME_IS" Value="I"/>
					<Text TextId="IDT_NAME_PS1" Value="P1"/>
					<Text TextId="IDT_NAME_PS2" Value="P2"/>
					<Text TextId="IDT_NAME_M1" Value="Module"/>
					<Text TextId="IDT_INFO_M1" Value="device MQTT Broker"/>
					<Text TextId="IDT_NAME_FAP" Value="FAP for MQTT Broker"/>
					<Text TextId="IDT_INFO_FAP" Value="Description of FAP for MQTT Broker"/>
					<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>
					<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>
					<Text TextId="IDT_NAME_M_PB1" Value="MQTT Broker Device "/>
					<Text TextId="IDT_INFO_M_PB1" Value="Description of MQTT Broker"/>
					<Text TextId="IDT_NAME_S_PB1" Value="Module of a MQTT Broker"/>
					<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a MQTT Broker"/>
					<Text TextId="IDT_PB_Input" Value="Digital input MQTT Broker"/>
					<Text TextId="IDT_PB_InputBit0" Value="Digital input bit MQTT Broker"/>
					<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>
					<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>
					<Text TextId="IDT_Input_1" Value="Input byte"/>
					<Text TextId="IDT_Output_1" Value="Output word"/>
					<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>
					<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>
					<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>
					<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>
					<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>
					<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>
					<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>
					<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>
					<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>
					<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>
				</PrimaryLanguage>
			</ExternalTextList>
		</ApplicationProcess>
	</ProfileBody>
</ISO15745Profile>
)";

// The parameter is a copy, so replacing in place leaves the caller's text alone. The literal ends
// with a line feed, so the result ends with CR LF: "a\n" becomes EF BB BF 61 0D 0A.
QByteArray asWritten(QByteArray lines)
{
    return "\xEF\xBB\xBF" + lines.replace("\n", "\r\n");
}

// The file's lines without the byte-order mark and their CR LF.
QList<QByteArray> linesOf(const QByteArray &file)
{
    // The first three bytes are the byte-order mark, so the input must hold at least that many.
    // Splitting "a\r\nb\r\n" at the line feeds gives "a\r", "b\r" and an empty piece after the
    // last one.
    QList<QByteArray> lines = file.sliced(3).split('\n');
    // Drops that empty piece, so that the size of the list is the number of lines in the file.
    lines.removeLast();
    for (QByteArray &line : lines) {
        // Has to come before the chop, which takes off the last byte whatever it is. A line with a
        // bare line feed is reported here, and the loop goes on.
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        line.chop(1);
        // Takes off the tabs of the indentation, so that a test can look for an element without
        // knowing how deep it is nested. Indentation itself is covered where whole files are
        // compared.
        line = line.trimmed();
    }
    return lines;
}

// The keys are raw XML put under the root element as they are, so a caller can pass empty elements
// or blanks. The path belongs to project P, the name that the fixtures in these tests are built
// with.
void writeParGen(ProgramFixture &fixture, const QByteArray &keys)
{
    fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen>" + keys + "</Par_Gen>");
}

} // namespace

// Compares whole files, so the byte-order mark, the tabs and the line ends count as well as the
// elements. Any change to the generated text has to be made in Type23Defaults too.
TEST(SlaveGsdmlExport, TypeTwentyThreeWithDefaultsIsTheTemplateByteByByte)
{
    ProgramFixture fixture(23, QStringLiteral("P"));
    const QString path = fixture.dir.filePath(QStringLiteral("out.xml"));
    Write_Slave_GSDML(path);
    EXPECT_EQ(fixture.dir.read(QStringLiteral("out.xml")), asWritten(Type23Defaults));

    // The keys present but empty or not numbers give the same file.
    writeParGen(
        fixture, "<PROFINET_NB_IN>many</PROFINET_NB_IN><PROFINET_NB_OUT/><PROFINET_NAME_STA> \t</PROFINET_NAME_STA>");
    // Writes to the same path a second time. The three keys stand for three unusable values: a
    // word, an empty element and one with nothing but white space. They are expected to give 1438,
    // 1438 and SERIAL.
    Write_Slave_GSDML(path);
    EXPECT_EQ(fixture.dir.read(QStringLiteral("out.xml")), asWritten(Type23Defaults));
}

// Goes in two halves: first the way from the project's keys to SlaveParams, then the way from
// SlaveParams to the two DataItem lines. The names of the keys and of the fields cross over, so
// both halves are needed to pin down which number ends up where.
TEST(SlaveGsdmlExport, ParametersFromTheGeneralParameters)
{
    const struct {
        QByteArray keys;
        // The expected output length comes first, as in the braces passed to slaveGsdml below. In
        // the second case PROFINET_NB_IN is 100 and PROFINET_NB_OUT is 200, which gives output 100
        // and input 200. "1x" gives 1438: a number followed by other characters is not read as 1.
        int output, input;
        // A name of nothing but blanks falls back to SERIAL, but " plc-1 " keeps its blanks at
        // both ends. The blanks decide whether there is a name; they are not trimmed from it.
        const char *station;
    } cases[] = {
        {"", 1438, 1438, "SERIAL"},
        {"<PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>200</PROFINET_NB_OUT>", 100, 200, "SERIAL"},
        // No range check: the lengths go in as read.
        {"<PROFINET_NB_IN>5000</PROFINET_NB_IN><PROFINET_NB_OUT>-1</PROFINET_NB_OUT>", 5000, -1, "SERIAL"},
        {"<PROFINET_NB_IN>1x</PROFINET_NB_IN><PROFINET_NAME_STA>   </PROFINET_NAME_STA>", 1438, 1438, "SERIAL"},
        {"<PROFINET_NAME_STA> plc-1 </PROFINET_NAME_STA>", 1438, 1438, " plc-1 "},
    };
    for (const auto &c : cases) {
        // Read_Slave_Params takes no argument and reads from the program that the fixture has set
        // up, so the fixture must exist before the call. A new one for each case keeps the keys of
        // one case out of the next.
        ProgramFixture fixture(23, QStringLiteral("P"));
        // The first case writes no keys, so it shows what is read from the project as the fixture
        // leaves it.
        if (!c.keys.isEmpty())
            writeParGen(fixture, c.keys);
        const SlaveParams params = Read_Slave_Params();
        // The keys are put into the failure text because they are what tells the cases apart.
        EXPECT_EQ(params.outputLength, c.output) << c.keys.constData();
        EXPECT_EQ(params.inputLength, c.input) << c.keys.constData();
        EXPECT_EQ(params.stationName, QString::fromUtf8(c.station)) << c.keys.constData();
    }

    // PROFINET_NB_IN is the length of the Output item, PROFINET_NB_OUT that of the Input item.
    const QList<QByteArray> lines = linesOf(slaveGsdml(23, {100, 200, QStringLiteral("SERIAL")}));
    // The direction and its length stand on one line of the description, so finding the whole line
    // proves that 200 went to Input and not merely somewhere into the file.
    EXPECT_TRUE(
        lines.contains(R"(<Input><DataItem DataType="OctetString" Length="200" TextId="IDT_Input_1"/></Input>)"));
    EXPECT_TRUE(
        lines.contains(R"(<Output><DataItem DataType="OctetString" Length="100" TextId="IDT_Output_1"/></Output>)"));
}

// What differs by product type; a type without a description of its own is described as type 23.
TEST(SlaveGsdmlExport, ProductTypes)
{
    // The strings are complete lines without indentation, because the list is searched for equal
    // elements and not for parts of lines. The field names are a loose guide: the row for 300 has
    // IDT_NAME_DAP1 under dapName and IDT_INFO_M1 under fapInfo, where the other rows have
    // IDT_INFO_DAP1 and IDT_INFO_FAP.
    const struct {
        int type;
        const char *identity;
        const char *family;
        const char *dapName;
        const char *moduleName;
        const char *fapInfo;
    } cases[] = {
        {122, R"(<DeviceIdentity VendorID="0x0B7E" DeviceID="0x0122">)",
            R"(<Family MainFamily="Gateway" ProductFamily="QXH122"/>)",
            R"(<Text TextId="IDT_INFO_DAP1" Value="Profinet HTTP/REST Server Adapter"/>)",
            R"(<Text TextId="IDT_NAME_M_PB1" Value="HTTP/REST Server Device "/>)",
            R"(<Text TextId="IDT_INFO_FAP" Value="Description of FAP for HTTP/REST Server"/>)"},
        {222, R"(<DeviceIdentity VendorID="0x0B7E" DeviceID="0x0222">)",
            R"(<Family MainFamily="Gateway" ProductFamily="QXH222"/>)",
            R"(<Text TextId="IDT_INFO_DAP1" Value="Profinet HTTP/REST Client Adapter"/>)",
            R"(<Text TextId="IDT_NAME_M_PB1" Value="HTTP/REST Client Device "/>)",
            R"(<Text TextId="IDT_INFO_FAP" Value="Description of FAP for HTTP/REST Client"/>)"},
        {300, R"(<DeviceIdentity VendorID="0x0B7E" DeviceID="0x0300">)",
            R"(<Family MainFamily="Gateway" ProductFamily="QXH300"/>)",
            R"(<Text TextId="IDT_NAME_DAP1" Value="SandBox"/>)",
            R"(<Text TextId="IDT_NAME_M_PB1" Value="Programmable unit with PROFINET Slave Interface "/>)",
            R"(<Text TextId="IDT_INFO_M1" Value="device Programmable unit with PROFINET Slave Interface"/>)"},
    };
    for (const auto &c : cases) {
        // The empty braces leave SlaveParams at its default values. The comparison with
        // Type23Defaults further down depends on these being 1438, 1438 and SERIAL, so changing a
        // default breaks that check as well.
        const QList<QByteArray> lines = linesOf(slaveGsdml(c.type, {}));
        for (const char *line : {c.identity, c.family, c.dapName, c.moduleName, c.fapInfo})
            EXPECT_TRUE(lines.contains(line)) << c.type << ' ' << line;
        // The order number is put together from the digits of the type, for example QXH122. This
        // suits the three-digit types of the table; type 23 is written QXH023 and would need the
        // leading zero.
        EXPECT_TRUE(lines.contains(QByteArray(R"(<OrderNumber Value="QXH)") + QByteArray::number(c.type) + "\"/>"))
            << c.type;
    }
    // None of these numbers has a row above or is 23. The whole file is compared, so the identity
    // stays DeviceID 0x0023 and the family QXH023 instead of taking up the number asked for.
    for (int type : {0, 27, 205, 400})
        EXPECT_EQ(slaveGsdml(type, {}), asWritten(Type23Defaults)) << type;
}

// A station name with the characters that XML reserves still gives a well-formed file that holds the name.
TEST(SlaveGsdmlExport, StationNameIsEscaped)
{
    // Holds both kinds of quote, both angle brackets, an ampersand and a tab. Inside an attribute
    // in double quotes the ampersand, the opening bracket and the double quote must be escaped,
    // while the closing bracket and the apostrophe may stand as they are.
    const QString name = QStringLiteral("A&B <\"plant\"> 'x'\tz");
    const QByteArray file = slaveGsdml(23, {1438, 1438, name});
    const QList<QByteArray> lines = linesOf(file);
    // The literal has one line feed per line and linesOf drops the piece after the last one, so
    // the two counts match as long as the name adds no line of its own.
    EXPECT_EQ(lines.size(), QByteArray(Type23Defaults).count('\n'));
    // The tab is expected as a character reference. An XML parser turns a raw tab in an attribute
    // value into a space, so the name would not come back as it was given.
    EXPECT_TRUE(file.contains(
        R"(ImplementationType="A&amp;B &lt;&quot;plant&quot;> 'x'&#9;z" DNS_CompatibleName="A&amp;B &lt;&quot;plant&quot;> 'x'&#9;z")"));

    pugi::xml_document document;
    // Asserted, because the lookups below say nothing about the name if the file was not parsed.
    ASSERT_TRUE(document.load_buffer(file.constData(), size_t(file.size())));
    // pugixml does not resolve namespaces, so the path uses the plain element names in spite of
    // the default namespace on the root. An element that is not found gives a null node with empty
    // attribute values, and the comparisons then fail without a crash.
    const pugi::xml_node item = document.first_element_by_path(
        "ISO15745Profile/ProfileBody/ApplicationProcess/DeviceAccessPointList/DeviceAccessPointItem");
    EXPECT_EQ(QString::fromUtf8(item.attribute("ImplementationType").value()), name);
    EXPECT_EQ(QString::fromUtf8(item.attribute("DNS_CompatibleName").value()), name);
}

// Characters that XML 1.0 allows in no form are left out of the values, so that the file is well-formed for any
// project: a strict parser and the program's own description reader both read it, and see the name without them.
TEST(SlaveGsdmlExport, CharactersThatXmlForbidsAreLeftOut)
{
    const struct {
        const char *what;
        // Has to be a QString: the first name contains a null character, at which a plain C string
        // would end. QStringLiteral takes its length from the literal and keeps what follows.
        QString name;
        QString written;
    } cases[] = {
        {"control characters", QStringLiteral("a\u0001b\u001Fc\u0000d\u000Be"), QStringLiteral("abcde")},
        {"tab, line feed, carriage return", QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        {"the two non-characters", QStringLiteral("x\uFFFEy\uFFFFz\uFFFD"), QStringLiteral("xyz\uFFFD")},
        {"nothing left", QStringLiteral("\u0002\u0003"), QString()},
    };
    for (const auto &c : cases) {
        const QByteArray file = slaveGsdml(23, {1438, 1438, c.name});

        // QXmlStreamReader notices a fault only when it gets there, so the loop reads to the end
        // even after the element has been found. It also stops at a fault, since atEnd is then
        // true.
        QXmlStreamReader strict(file);
        QString implementationType;
        while (!strict.atEnd()) {
            if (strict.readNext() == QXmlStreamReader::StartElement && strict.name() == u"DeviceAccessPointItem")
                implementationType = strict.attributes().value(QStringLiteral("ImplementationType")).toString();
        }
        // Asked after the loop, because only then does the answer cover the whole file.
        EXPECT_FALSE(strict.hasError()) << c.what << ": " << strict.errorString().toStdString();
        // In the second case the tab, line feed and carriage return come back unchanged, which
        // needs them to be written as character references. In the last case a null QString is
        // expected, which compares equal to an empty one.
        EXPECT_EQ(implementationType, c.written) << c.what;

        // A new object for each case, so that nothing decoded from the previous file can satisfy
        // the checks.
        TGSDML gsdml;
        ASSERT_TRUE(gsdml.Decode_GSDML(file)) << c.what;
        // This check and the one on the size guard the dereference and the index 0 below. Being
        // assertions, they end the whole test, including the cases still to come.
        ASSERT_TRUE(gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList) << c.what;
        // Refers into gsdml and is valid only within this pass of the loop.
        const auto &accessPoints = gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList;
        ASSERT_EQ(accessPoints.size(), 1u) << c.what;
        EXPECT_EQ(QString::fromStdString(accessPoints[0].ImplementationType), c.written) << c.what;
    }
}

TEST(SlaveGsdmlExport, FileNames)
{
    // The day is passed in, so this test needs no fixed clock. The date is written as year, month
    // and day without separators, with zeros filled in: 5 March 2027 becomes 20270305.
    const QDate day(2026, 12, 14);
    const struct {
        int type;
        QDate date;
        // A user part that is empty or blank adds nothing. Any other gets an underscore in front
        // unless it starts with one, so "A" and "_A" give the same name. A leading blank is kept:
        // " Hall 2" gives "QXH023_ Hall 2".
        const char *user;
        const char *name;
    } cases[] = {
        {23, day, "Plant1", "GSDML-V2.31-Brivex-QXH023_Plant1-20261214.xml"},
        {122, day, "", "GSDML-V2.31-Brivex-QXH122-20261214.xml"},
        {222, QDate(2027, 3, 5), "  ", "GSDML-V2.31-Brivex-QXH222-20270305.xml"},
        {300, day, "_A", "GSDML-V2.31-Brivex-QXH300_A-20261214.xml"},
        {300, day, "A", "GSDML-V2.31-Brivex-QXH300_A-20261214.xml"},
        {23, day, " Hall 2", "GSDML-V2.31-Brivex-QXH023_ Hall 2-20261214.xml"},
        {205, day, "x", "GSDML-V2.31-Brivex-QXH023_x-20261214.xml"},
    };
    // The name is joined from three pieces: the part fixed by the type, the user's part and the
    // part fixed by the date. Type 205 takes its first part from type 23, as its description does.
    for (const auto &c : cases)
        EXPECT_EQ(
            composeGsdmlFileName(gsdmlNameFixedPart1(c.type), QString::fromUtf8(c.user), gsdmlNameFixedPart2(c.date)),
            QString::fromUtf8(c.name))
            << c.type << ' ' << c.user;
}

// The step of the main window: the name from the file-name window, the folder from the save dialog.
TEST(SlaveGsdmlExport, TheMainWindowStepWritesUnderTheComposedNameInTheChosenFolder)
{
    // The export puts the current day into the name, so the clock is held at the day that the
    // expected names contain. It is declared before the fixture and therefore outlives it.
    const FixedClock day(QDate(2026, 12, 14).startOfDay());
    ProgramFixture fixture(23, QStringLiteral("P"));
    const QString name = QStringLiteral("GSDML-V2.31-Brivex-QXH023_Plant1-20261214.xml");
    const QString target = QStringLiteral("exports/") + name;
    // Writing this file brings the folder into being, since an export into a missing folder is
    // refused. On Unix a listing without QDir::Hidden leaves out names that start with a dot, so
    // the file does not show up in the listing at the end.
    fixture.dir.write(QStringLiteral("exports/.keep"), {});
    // Returns the handler that plays the user in the file-name window. The handler runs later,
    // inside the click, and keeps just the pointer; this works because the callers pass string
    // literals, which live as long as the program.
    const auto typeUserPart = [](const char *user) {
        return [user](QDialog &window) {
            window.findChild<QLineEdit *>(QStringLiteral("E_XML_User"))->setText(QString::fromUtf8(user));
            clickButton(window, "Btn_OK");
        };
    };

    // Both answers are queued before the click, which opens the two dialogs in turn and comes back
    // when they are done.
    fixture.desktop.answerModal(QStringLiteral("FProfinetFileName"), typeUserPart("Plant1"));
    fixture.desktop.answerSaveFile(fixture.dir.filePath(QStringLiteral("exports/typed-in-the-dialog.xml")));
    clickButton(fixture.mainWindow(), "Btn_PROFINET_XML");
    ASSERT_EQ(fixture.desktop.fileDialogs().size(), 1);
    // Used up before the next click, because later exports add their own requests to this list.
    const FileDialogRequest &dialog = fixture.desktop.fileDialogs()[0];
    EXPECT_EQ(dialog.folder, fixture.program().programState().Project_Dir);
    EXPECT_EQ(dialog.fileName, name);
    // The proposed name is repeated in the filter text, after the pattern.
    EXPECT_EQ(dialog.filter, QStringLiteral("PROFINET XML (*.xml) (") + name + u')');
    // Of the path chosen in the save dialog only the folder counts. The answer was
    // exports/typed-in-the-dialog.xml, yet the file is found under the composed name and none
    // exists under the typed one.
    EXPECT_EQ(fixture.dir.read(target), asWritten(Type23Defaults));
    EXPECT_FALSE(fixture.dir.exists(QStringLiteral("exports/typed-in-the-dialog.xml")));
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    // The user part stays for the next showing; an existing file is replaced only on Yes.
    fixture.dir.write(target, "old");
    fixture.desktop.answerModal(QStringLiteral("FProfinetFileName"), [](QDialog &window) {
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("E_XML_User"))->text(), QStringLiteral("Plant1"));
        clickButton(window, "Btn_OK");
    });
    // The chosen path is now the target itself, which holds "old". Those bytes tell a file that
    // was kept from one that was written again.
    fixture.desktop.answerSaveFile(fixture.dir.filePath(target));
    fixture.desktop.answerMessage(MessageButton::No);
    clickButton(fixture.mainWindow(), "Btn_PROFINET_XML");
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    // The first message of the test, since the export before it found no file in its way.
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 2811);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(fixture.dir.read(target), QByteArray("old"));

    // The same export as before, this time answered with Yes, so that the answer alone makes the
    // difference.
    fixture.desktop.answerModal(QStringLiteral("FProfinetFileName"), typeUserPart("Plant1"));
    fixture.desktop.answerSaveFile(fixture.dir.filePath(target));
    fixture.desktop.answerMessage(MessageButton::Yes);
    clickButton(fixture.mainWindow(), "Btn_PROFINET_XML");
    EXPECT_EQ(fixture.dir.read(target), asWritten(Type23Defaults));

    // Cancel in either dialog writes nothing.
    fixture.desktop.answerModal(
        QStringLiteral("FProfinetFileName"), [](QDialog &window) { clickButton(window, "Btn_Cancel"); });
    // Cancel in the file-name window ends the step before the save dialog, so no answer for a file
    // is queued here.
    clickButton(fixture.mainWindow(), "Btn_PROFINET_XML");
    fixture.desktop.answerModal(QStringLiteral("FProfinetFileName"), typeUserPart(""));
    // An empty path stands for Cancel in the save dialog.
    fixture.desktop.answerSaveFile(QString());
    clickButton(fixture.mainWindow(), "Btn_PROFINET_XML");
    // Five clicks, but four save dialogs, as the fourth click ended in the file-name window. Index
    // 3 is therefore the fifth click, whose empty user part gives a name without an underscore.
    EXPECT_EQ(fixture.desktop.fileDialogs().size(), 4);
    EXPECT_EQ(fixture.desktop.fileDialogs()[3].fileName, QStringLiteral("GSDML-V2.31-Brivex-QXH023-20261214.xml"));
    EXPECT_EQ(QDir(fixture.dir.filePath(QStringLiteral("exports"))).entryList(QDir::Files), QStringList {name});
    // The two messages are the questions answered with No and Yes; neither Cancel added one.
    EXPECT_EQ(fixture.desktop.messages().size(), 2);
}

// Calls Export_Slave_GSDML directly with a ready name, so no file-name window comes up and just
// the save dialog and the message need answers.
TEST(SlaveGsdmlExport, FaultsAreShownAndWriteNothing)
{
    ProgramFixture fixture(222, QStringLiteral("P"));
    const QString name = QStringLiteral("GSDML.xml");

    fixture.desktop.answerSaveFile(fixture.dir.filePath(QStringLiteral("missing-folder/x.xml")));
    fixture.desktop.answerMessage(MessageButton::Ok);
    Export_Slave_GSDML(name);
    // Asserted, because the lines below take the message at index 0.
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 2812);
    // The message names missing-folder/GSDML.xml, so the name passed in has already replaced the
    // x.xml of the dialog. Passing both paths to one arg call fills %1 and %2 in a single pass, so
    // a percent sign in a path is not taken for a place marker.
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QStringLiteral("The GSDML file %1 cannot be written. The folder %2 does not exist.")
            .arg(QDir::toNativeSeparators(fixture.dir.filePath(QStringLiteral("missing-folder/GSDML.xml"))),
                QDir::toNativeSeparators(fixture.dir.filePath(QStringLiteral("missing-folder")))));

    // Damaged general parameters: the file is not written with made-up values.
    fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><PROFINET_NB_IN>");
    // Both elements of the general parameters are left open, so the file as a whole cannot be
    // parsed. That differs from a readable file with an unusable value, where the default is
    // taken.
    fixture.desktop.answerSaveFile(fixture.dir.filePath(QStringLiteral("x.xml")));
    fixture.desktop.answerMessage(MessageButton::Ok);
    Export_Slave_GSDML(name);
    ASSERT_EQ(fixture.desktop.messages().size(), 2);
    EXPECT_EQ(fixture.desktop.messages()[1].textId, 87);
    // The chosen folder is the fixture's own directory, so an export would have put GSDML.xml
    // there.
    EXPECT_FALSE(fixture.dir.exists(name));
}
