/*
 * Saves networks of devices to the network file, reads them back and compares both the XML and the
 * restored choices. The fixture keeps one small description as the copy in a temporary GSDML
 * folder; devices are built from it, and loading decodes it again from there. Most tests start
 * from edited(), save it, then look at the file, change it or change the copy before they load. A
 * load ends as loaded, missing or damaged; single devices can drop out of a loaded network, while
 * a damaged file yields none.
 */
#include "profinet/network/ProfinetNetworkFile.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/NetworkFixture.h"
#include "support/TempProgramDir.h"

namespace {

using gsdmltest::minimalGsdml;
using gsdmltest::replaced;

// The name under which the copy lies in the GSDML folder, and which the saved devices must carry
// in GSDML_FileName.
const QString CopyName = QStringLiteral("GSDML-V2.3-Test.xml");
const QString NetworkName = QStringLiteral("PROFINET_Master_Network.xml");

// M1 fixed in slot 1 (with an ident number above 2^31), M2 allowed in slots 2 and 3.
std::string description(const char *physicalSlots = "0..4")
{
    // M2 brings the submodule S1, so slots 2 and 3 offer choices down to a parameter, while slot 1
    // is filled by the rebuild.
    std::string xml = networktest::withTexts(minimalGsdml(networktest::Sections,
        R"(<UseableModules><ModuleItemRef ModuleItemTarget="M1" FixedInSlots="1"/>
           <ModuleItemRef ModuleItemTarget="M2" AllowedInSlots="2..3"/></UseableModules>)"));
    // As a signed 32-bit number 0x80000001 is 2147483649 - 4294967296 = -2147483647, the form in
    // which the file is expected to hold it.
    xml = replaced(std::move(xml), R"(ModuleIdentNumber="0x21")", R"(ModuleIdentNumber="0x80000001")");
    // The local index is added to see it reach the file. The slot range is a parameter so that a
    // test can change the description after saving.
    return replaced(std::move(xml), R"(PhysicalSlots="0..4")",
        std::string("ObjectUUID_LocalIndex=\"3\" PhysicalSlots=\"") + physicalSlots + "\"");
}

// Gives each test its own folder with the copy in place, and a program state that lives as long as
// the test.
class ProfinetNetworkFile : public ::testing::Test {
protected:
    // The copy has to exist before device() or a load is called, as both decode it from the
    // folder.
    void SetUp() override { writeCopy(description()); }

    // Ends with a slash, because callers put the file name straight after it.
    QString gsdmlFolder() const { return m_dir.filePath(QStringLiteral("GSDML/")); }
    QString networkPath() const { return m_dir.filePath(NetworkName); }
    void writeCopy(const std::string &bytes) const
    {
        m_dir.write(QStringLiteral("GSDML/") + CopyName, QByteArray::fromStdString(bytes));
    }
    std::string copy() const { return m_dir.read(QStringLiteral("GSDML/") + CopyName).toStdString(); }
    void writeNetwork(const std::string &bytes) const { m_dir.write(NetworkName, QByteArray::fromStdString(bytes)); }
    std::string network() const { return m_dir.read(NetworkName).toStdString(); }

    std::shared_ptr<TPROFINET_Device> device(const char *station) const
    {
        auto gsdml = std::make_unique<TGSDML>();
        // An ASSERT cannot be used in a function that returns a value, so a failed decode is noted
        // and the function goes on.
        EXPECT_TRUE(gsdml->Decode_GSDML(gsdmlFolder(), CopyName));
        auto made = std::make_shared<TPROFINET_Device>();
        // This identifier selects the access point, so it must be set before ReadInfoFromGSDML
        // builds the slots.
        made->FDeviceNameID = QStringLiteral("T_DAP");
        made->FDeviceName = QStringLiteral("Head");
        made->Assign_GSDML(std::move(gsdml));
        made->ReadInfoFromGSDML();
        // Set last, because Assign_GSDML gives the device a station name from the description.
        made->FNameOfStation = QString::fromLatin1(station);
        return made;
    }

    // Two devices; the first with choices at every level.
    ProfinetNetwork edited() const
    {
        // The second device stays as built, so the tests can tell whether the first one's choices
        // or faults spill over to it.
        ProfinetNetwork network {device("dev-1"), device("dev-2")};
        TPROFINET_Device &first = *network[0];
        first.FIPAddress = QStringLiteral("192.168.0.5");
        first.FNewSessionSPI = true;
        first.FUpdateTime = 1;
        first.FSendClock = 64;
        first.FAnswerTime = 4;
        // Slots 0..4 lie in order, so index 2 is slot 2. It is allowed to hold M2 but starts
        // empty.
        TPROFINET_Slot &slot = first.SlotList[2];
        slot.Selected_Module = slot.ModulesList.at(0);
        // Without this copy the slot has no subslots, and the at(1) below would throw. M2 brings
        // subslots 1, 2 and 3, so at(1) is subslot 2, the first that offers S1.
        slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
        TPROFINET_Subslot &subslot = slot.SubSlotList.at(1);
        subslot.Selected_SubModule = subslot.SubmodulesList.at(0);
        // The parameters are copied from the submodule first; the value and mnemonic set below go
        // into the subslot's own copy.
        subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
        subslot.FMnemonic = QStringLiteral("temp");
        subslot.FStatus = true;
        subslot.FStartAddIn = 10;
        subslot.ParametersList.at(0).Parameters_List.at(0).FValue = QStringLiteral("1");
        subslot.ParametersList.at(0).Parameters_List.at(0).FMnemonic = QStringLiteral("mode");
        slot.SubSlotList.at(2).FMnemonic = QStringLiteral("lost"); // no submodule: written, not read back
        return network;
    }

    // Must stay declared before m_state, which is initialised with this folder's path and
    // destroyed before the folder is.
    TempProgramDir m_dir;
    ProgramState m_state {27, m_dir.path()};
};

} // namespace

// A network without devices is a valid file and loads as one, which sets it apart from a file that
// does not exist.
TEST_F(ProfinetNetworkFile, EmptyNetwork)
{
    ASSERT_TRUE(Save_PROFINET_Netword_Project({}, networkPath()));
    pugi::xml_document document;
    // pugixml drops comments by default, so the flag is needed to see the one that holds the
    // program version.
    ASSERT_TRUE(document.load_file(networkPath().toUtf8().constData(), pugi::parse_default | pugi::parse_comments));
    const pugi::xml_node root = document.first_child();
    EXPECT_STREQ(root.name(), "PROFINET_Master_Network");
    // The version comment stands after the root element, so a reader that takes the first node
    // still gets the root.
    EXPECT_EQ(root.next_sibling().type(), pugi::node_comment);
    EXPECT_EQ(root.next_sibling().value(), "SW_VERSION = " + state().SW_Version.toStdString());
    EXPECT_TRUE(root.child("Network"));
    // The Network element is written even when it has nothing to hold; a file without it counts as
    // damaged.
    EXPECT_FALSE(root.child("Network").first_child());

    const ProfinetNetworkRead read = Load_PROFINET_Network_Project(networkPath(), gsdmlFolder());
    EXPECT_EQ(read.outcome, ProfinetNetworkRead::Outcome::Loaded);
    EXPECT_TRUE(read.network.empty());
    EXPECT_EQ(Load_PROFINET_Network_Project(m_dir.filePath("none.xml"), gsdmlFolder()).outcome,
        ProfinetNetworkRead::Outcome::Missing);
}

// Checks the spelling of the saved values, which differs by place: device flags are 1 or 0, a
// subslot's status and word position Y or N, and ParameterizationDisallowed is true or false.
TEST_F(ProfinetNetworkFile, WrittenAttributes)
{
    ASSERT_TRUE(Save_PROFINET_Netword_Project(edited(), networkPath()));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(networkPath().toUtf8().constData()));
    // Takes the first Device, which is dev-1 with the choices from edited().
    const pugi::xml_node device = document.child("PROFINET_Master_Network").child("Network").child("Device");
    EXPECT_STREQ(device.attribute("GSDML_FileName").value(), "GSDML-V2.3-Test.xml");
    EXPECT_STREQ(device.attribute("NewSessionSPI").value(), "1");
    EXPECT_STREQ(device.attribute("ResetDataOnFail").value(), "0");
    EXPECT_STREQ(device.attribute("ObjectUUID_LocalIndex").value(), "3");
    std::string names;
    // Joins the names in the order of the file, so a missing, added or moved attribute makes the
    // texts differ.
    for (const pugi::xml_attribute attribute : device.attributes())
        names += std::string(attribute.name()) + " ";
    EXPECT_EQ(names,
        "GSDML_FileName NameOfStation DeviceName DeviceNameID DeviceCategoryRef IPAddress NewSessionSPI "
        "ResetDataOnFail UpdateTime SendClock ReductionRadio AnswerTime ObjectUUID_LocalIndex ");

    const pugi::xml_node fixedSlot = device.child("Slots").find_child_by_attribute("Slot", "SlotNumber", "1");
    EXPECT_STREQ(fixedSlot.attribute("ModuleIdentNumber").value(), "-2147483647");
    // Slot 3 may hold M2 but nothing was chosen. It is still written, with an empty ID, the ident
    // number 0 and no Subslots element.
    const pugi::xml_node empty = device.child("Slots").find_child_by_attribute("Slot", "SlotNumber", "3");
    EXPECT_STREQ(empty.attribute("Module_ID").value(), "");
    EXPECT_STREQ(empty.attribute("ModuleIdentNumber").value(), "0");
    EXPECT_FALSE(empty.child("Subslots"));

    const pugi::xml_node chosen = device.child("Slots").find_child_by_attribute("Slot", "SlotNumber", "2");
    // Subslot 3 offers S1 but has none chosen, so it is written with an empty ID and zero length,
    // and keeps its mnemonic in the file.
    const pugi::xml_node unchosen = chosen.child("Subslots").find_child_by_attribute("Subslot", "SubslotNumber", "3");
    EXPECT_STREQ(unchosen.attribute("Submodule_ID").value(), "");
    EXPECT_STREQ(unchosen.attribute("Submodule_LenOUT").value(), "0");
    EXPECT_STREQ(unchosen.attribute("ParameterizationDisallowed").value(), "false");
    EXPECT_STREQ(unchosen.attribute("Mnemonic").value(), "lost");
    const pugi::xml_node withData = chosen.child("Subslots").find_child_by_attribute("Subslot", "SubslotNumber", "2");
    // The length is S1's output data from the description, not something edited() has set.
    EXPECT_STREQ(withData.attribute("Submodule_LenOUT").value(), "4");
    EXPECT_STREQ(withData.attribute("Status").value(), "Y");
    EXPECT_STREQ(withData.attribute("Word_Pos").value(), "N");
    const pugi::xml_node param = withData.child("Parameters").child("ParamGroup").child("Param");
    EXPECT_STREQ(param.attribute("Value").value(), "1");
    EXPECT_STREQ(param.attribute("Name").value(), "Mode");
}

// Follows the choices of edited() through the file at each level: device, slot, subslot and
// parameter.
TEST_F(ProfinetNetworkFile, ChoicesReadBack)
{
    ASSERT_TRUE(Save_PROFINET_Netword_Project(edited(), networkPath()));
    const ProfinetNetworkRead read = Load_PROFINET_Network_Project(networkPath(), gsdmlFolder());
    ASSERT_EQ(read.outcome, ProfinetNetworkRead::Outcome::Loaded);
    ASSERT_EQ(read.network.size(), 2u);
    const TPROFINET_Device &first = *read.network[0];
    EXPECT_EQ(first.FNameOfStation, "dev-1");
    EXPECT_EQ(first.FIPAddress, "192.168.0.5");
    EXPECT_TRUE(first.FNewSessionSPI);
    EXPECT_FALSE(first.FResetDataOnFail);
    EXPECT_EQ(first.FUpdateTime, 1);
    EXPECT_EQ(first.FSendClock, 64);
    EXPECT_EQ(first.FAnswerTime, 4);
    // The devices come back in the order they were saved in.
    EXPECT_EQ(read.network[1]->FNameOfStation, "dev-2");

    ASSERT_EQ(first.SlotList.size(), 5u);
    EXPECT_EQ(first.SlotList[3].Selected_Module, nullptr);
    // A slot without a module has no subslots after loading either.
    EXPECT_TRUE(first.SlotList[3].SubSlotList.empty());
    const TPROFINET_Slot &slot = first.SlotList[2];
    ASSERT_NE(slot.Selected_Module, nullptr);
    EXPECT_EQ(slot.Selected_Module->FID, "M2");
    ASSERT_EQ(slot.SubSlotList.size(), 3u);
    const TPROFINET_Subslot &subslot = slot.SubSlotList[1];
    ASSERT_NE(subslot.Selected_SubModule, nullptr);
    // Compares pointers: the choice must be the very object in the device's own list, not an equal
    // one, as the offers are searched by pointer.
    EXPECT_EQ(subslot.Selected_SubModule, first.SubmoduleList[0]);
    EXPECT_EQ(subslot.FMnemonic, "temp");
    EXPECT_TRUE(subslot.FStatus);
    EXPECT_EQ(subslot.FStartAddIn, 10);
    EXPECT_EQ(subslot.ParametersList.at(0).Parameters_List.at(0).FValue, "1");
    EXPECT_EQ(subslot.ParametersList.at(0).Parameters_List.at(0).FMnemonic, "mode");
    // The mnemonic "lost" belonged to a subslot without a submodule and is dropped in loading.
    EXPECT_EQ(slot.SubSlotList[2].FMnemonic, "");

    // Saved again, the file is the same but for what is not read back.
    const std::string saved = replaced(network(), R"(Mnemonic="lost")", R"(Mnemonic="")");
    // The expected text was taken before this save, which overwrites the file.
    ASSERT_TRUE(Save_PROFINET_Netword_Project(read.network, networkPath()));
    EXPECT_EQ(network(), saved);
}

// An older description gives its interface and ports no ID: they are written with an empty ID, as a subslot without
// a submodule is, and their fixed subslots find them again.
TEST_F(ProfinetNetworkFile, InterfaceAndPortWithoutIdKeepTheirSubslots)
{
    const std::string xml = networktest::withTexts(minimalGsdml(networktest::Sections, networktest::timing("32", "2")));
    // The blank after each ID is removed with it, so the elements stay well-formed and differ from
    // the fixture's only in the missing attribute.
    writeCopy(replaced(replaced(xml, R"(ID="IF" )", ""), R"(ID="P1" )", ""));
    ProfinetNetwork saved {device("dev-1")};
    // A reference into the device, so the changes below land in what is saved.
    std::vector<TPROFINET_Subslot> &head = saved[0]->SlotList.at(0).SubSlotList;
    ASSERT_EQ(head.size(), 2u);
    // The two subslots get different kinds of choices, so mixing them up would show.
    head[0].FMnemonic = QStringLiteral("iface");
    head[1].FStartAddIn = 7;
    head[1].FWord_Pos = true;
    ASSERT_TRUE(Save_PROFINET_Netword_Project(saved, networkPath()));
    const std::string written = network();
    // 32768 is 0x8000, here both the subslot number of the interface and its ident number. With
    // the ID empty, the numbers are what still tells it from an empty subslot.
    EXPECT_NE(
        written.find(R"(SubslotNumber="32768" Submodule_ID="" Submodule_IdentNumber="32768")"), std::string::npos);

    const ProfinetNetworkRead read = Load_PROFINET_Network_Project(networkPath(), gsdmlFolder());
    ASSERT_EQ(read.network.size(), 1u);
    const std::vector<TPROFINET_Subslot> &readHead = read.network[0]->SlotList.at(0).SubSlotList;
    ASSERT_EQ(readHead.size(), 2u);
    ASSERT_NE(readHead[0].Selected_SubModule, nullptr);
    // Both submodules have an empty ID, so the name is what proves that each subslot got its own
    // one back.
    EXPECT_EQ(readHead[0].Selected_SubModule->FName, "Head");
    EXPECT_EQ(readHead[0].Selected_SubModule->FIdentNumber, 0x8000u);
    EXPECT_EQ(readHead[0].FMnemonic, "iface");
    ASSERT_NE(readHead[1].Selected_SubModule, nullptr);
    EXPECT_EQ(readHead[1].Selected_SubModule->FName, "Port one");
    EXPECT_EQ(readHead[1].FStartAddIn, 7);
    EXPECT_TRUE(readHead[1].FWord_Pos);

    ASSERT_TRUE(Save_PROFINET_Netword_Project(read.network, networkPath()));
    EXPECT_EQ(network(), written);
}

TEST_F(ProfinetNetworkFile, ChangedDescriptionKeepsTheDeviceButNotItsSlots)
{
    ASSERT_TRUE(Save_PROFINET_Netword_Project(edited(), networkPath()));
    // The copy changes after the save: the file holds five slots per device, while the description
    // now makes six.
    writeCopy(description("0..5"));
    const ProfinetNetworkRead read = Load_PROFINET_Network_Project(networkPath(), gsdmlFolder());
    ASSERT_EQ(read.network.size(), 2u);
    const TPROFINET_Device &first = *read.network[0];
    EXPECT_EQ(first.SlotList.size(), 6u);
    // Slot 2 still exists and still allows M2, yet the saved module is not put back. The slots are
    // as the rebuild made them, and only the device's own settings are taken from the file.
    EXPECT_EQ(first.SlotList[2].Selected_Module, nullptr);
    EXPECT_EQ(first.FNameOfStation, "dev-1");
    EXPECT_EQ(first.FIPAddress, "192.168.0.5");
    EXPECT_EQ(first.FUpdateTime, 1);
}

TEST_F(ProfinetNetworkFile, DevicesAndFilesRefused)
{
    ASSERT_TRUE(Save_PROFINET_Netword_Project(edited(), networkPath()));
    const std::string saved = network();
    // Both devices name the same description, so the station name is included to make the text
    // match the first device alone.
    const std::string firstName = R"(GSDML_FileName="GSDML-V2.3-Test.xml" NameOfStation="dev-1")";
    // Points to the very copy that loads under its plain name, so the refusal depends on how the
    // name is written and not on whether the file exists.
    const std::string absolute
        = "GSDML_FileName=\"" + (gsdmlFolder() + CopyName).toStdString() + "\" NameOfStation=\"dev-1\"";
    using Outcome = ProfinetNetworkRead::Outcome;
    // A refused name or a missing copy costs one device, and the rest of the network still loads;
    // a missing copy is counted but its name is not listed as refused. A damaged file yields no
    // devices, even if the fault is in the second one. Its fault is a text number with the values
    // for that text, in which devices count from 1. Loaded cases leave it out and so expect an
    // empty fault.
    const struct {
        const char *name;
        std::string file;
        Outcome outcome;
        std::size_t devices;
        QStringList refused;
        int missing;
        TextWith fault = {};
    } cases[] = {
        {"a path out of the folder",
            replaced(saved, firstName, R"(GSDML_FileName="../GSDML/GSDML-V2.3-Test.xml" NameOfStation="dev-1")"),
            Outcome::Loaded, 1, {"../GSDML/GSDML-V2.3-Test.xml"}, 0},
        {"an absolute path", replaced(saved, firstName, absolute), Outcome::Loaded, 1, {gsdmlFolder() + CopyName}, 0},
        {"no name", replaced(saved, firstName, R"(GSDML_FileName="" NameOfStation="dev-1")"), Outcome::Loaded, 1, {""},
            0},
        {"a missing copy", replaced(saved, firstName, R"(GSDML_FileName="GSDML-gone.xml" NameOfStation="dev-1")"),
            Outcome::Loaded, 1, {}, 1},
        // A damaged file names its fault.
        {"no update time", replaced(saved, R"(UpdateTime="1")", ""), Outcome::Damaged, 0, {}, 0,
            {2044, {"1", "Device", "UpdateTime"}}},
        {"a send clock that is no number", replaced(saved, R"(SendClock="64")", R"(SendClock="6x")"), Outcome::Damaged,
            0, {}, 0, {2045, {"1", "SendClock", "Device", "6x"}}},
        {"a parameter without its value", replaced(saved, R"(Value="1")", ""), Outcome::Damaged, 0, {}, 0,
            {2044, {"1", "Param", "Value"}}},
        {"the second device without its station name", replaced(saved, R"(NameOfStation="dev-2")", ""),
            Outcome::Damaged, 0, {}, 0, {2044, {"2", "Device", "NameOfStation"}}},
        {"no Network", gsdmltest::renamed(saved, "Network"), Outcome::Damaged, 0, {}, 0, {1317, {"Network"}}},
        {"another root", gsdmltest::renamed(saved, "PROFINET_Master_Network"), Outcome::Damaged, 0, {}, 0,
            {1317, {"PROFINET_Master_Network"}}},
        {"not well-formed", saved.substr(0, saved.size() / 2), Outcome::Damaged, 0, {}, 0, {1310, {}}},
    };
    for (const auto &c : cases) {
        // Every case replaces the whole network file, so none depends on the one before.
        writeNetwork(c.file);
        const ProfinetNetworkRead read = Load_PROFINET_Network_Project(networkPath(), gsdmlFolder());
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(read.network.size(), c.devices) << c.name;
        EXPECT_EQ(read.refusedNames, c.refused) << c.name;
        EXPECT_EQ(read.missingCopies, c.missing) << c.name;
        EXPECT_EQ(read.fault, c.fault) << c.name;
        // The second device has to be the one left, since the cases that lose a device change the
        // first.
        if (c.devices == 1) {
            EXPECT_EQ(read.network[0]->FNameOfStation, "dev-2") << c.name;
        }
    }
    EXPECT_EQ(copy(), description()); // never touched
}
