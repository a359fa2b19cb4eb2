/*
 * Moves settings between the file Tessaran.xml and a ProgramState, in both directions. The reading
 * test gives each case a temporary folder and a new state, then compares the XmlRead result and
 * the state's fields with the expected ones. The writing test stores one state, examines the order
 * of the elements in the bytes, and loads them into a second state. Both end in expectState, so a
 * value counts as read once the state holds it.
 */
#include "app/SettingsFile.h"

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// The state fields that one reading decides. In the tables below, {} as the first member means an
// empty project name.
struct Expected {
    QString project;
    QString address;
    QString language;
    bool internet, update, jump, autoSize;
};

// Uses EXPECT throughout, so one wrong field does not hide the others. The text in what tells the
// cases apart, since they all fail at the same lines.
void expectState(const ProgramState &st, const Expected &e, const std::string &what)
{
    EXPECT_EQ(st.Project_Name, e.project) << what;
    EXPECT_EQ(st.Last_IP_Address, e.address) << what;
    EXPECT_EQ(st.Language_Name, e.language) << what;
    EXPECT_EQ(st.Enable_Internet, e.internet) << what;
    EXPECT_EQ(st.Enable_Update, e.update) << what;
    EXPECT_EQ(st.Enable_Jump_Field_Tables, e.jump) << what;
    EXPECT_EQ(st.Enable_Auto_Size, e.autoSize) << what;
}

// The address a state has when the file gives none. An element that is present but empty is
// different: it is read as an empty address and does not fall back to this value.
const QString kDefaultAddress = QStringLiteral("192.168.2.205");
const QString kEnglish = QStringLiteral("English");

} // namespace

TEST(SettingsFile, ReadsEachValueOnItsOwn)
{
    struct Case {
        const char *what;
        const char *file;  // nullptr: no file
        XmlRead read;
        Expected expected;
    };
    // Each case shows one rule. An option is on for the exact text "1": " 1", "yes" and "TRUE" all
    // give false, while the "1" beside them still gives true. Texts keep their blanks, as " P "
    // shows. A project or language name that leads out of its folder, such as "../outside" or
    // "..", is dropped and the default stays, yet the file still counts as Loaded. A damaged file
    // leaves all defaults in place.
    const Case cases[] = {
        {"no file", nullptr, XmlRead::Missing, {{}, kDefaultAddress, kEnglish, false, false, false, false}},
        {"all values",
         "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
         "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd><lastlang><language>Italiano</language></lastlang>"
         "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
         "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
         "</lastinternet></Conf_Settings>",
         XmlRead::Loaded,
         {QStringLiteral("Plant A"), QStringLiteral("10.0.0.7"), QStringLiteral("Italiano"), true, true, true, true}},
        {"options other than exactly 1",
         "<Conf_Settings><lastinternet><enable_internet>yes</enable_internet><enable_update> 1</enable_update>"
         "<enable_jump_field_tables>TRUE</enable_jump_field_tables><Double_Click_Auto_Size>1"
         "</Double_Click_Auto_Size></lastinternet></Conf_Settings>",
         XmlRead::Loaded,
         {{}, kDefaultAddress, kEnglish, false, false, false, true}},
        {"no lastinternet, any root name, texts as stored",
         "<?xml version=\"1.0\"?><Whatever><lastproj><projectname> P </projectname></lastproj>"
         "<lastipadd><ipaddress></ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang>"
         "</Whatever>",
         XmlRead::Loaded,
         {QStringLiteral(" P "), QString(), QStringLiteral("Deutsch"), false, false, false, false}},
        {"names that would leave their folder",
         "<Conf_Settings><lastproj><projectname>../outside</projectname></lastproj>"
         "<lastlang><language>..</language></lastlang></Conf_Settings>",
         XmlRead::Loaded,
         {{}, kDefaultAddress, kEnglish, false, false, false, false}},
        {"damaged", "<Conf_Settings><lastproj>", XmlRead::Damaged,
         {{}, kDefaultAddress, kEnglish, false, false, false, false}},
    };
    for (const Case &c : cases) {
        TempProgramDir dir;
        if (c.file)
            dir.write(QStringLiteral("Tessaran.xml"), c.file);
        // A new state for every case, so that a default seen here cannot be a value left from the
        // case before.
        ProgramState st(205, dir.path());
        EXPECT_EQ(readSettingsFile(st), c.read) << c.what;
        expectState(st, c.expected, c.what);
    }
}

TEST(SettingsFile, WritesWhatItReadsBack)
{
    TempProgramDir dir;
    {
        // This state ends with the block; what is read back later can come from the file alone.
        ProgramState st(205, dir.path());
        // The characters & and < have a meaning in XML, so they survive the round trip only if the
        // writer escapes them.
        st.Project_Name = QStringLiteral("Plant & <Co>");
        st.Last_IP_Address = QStringLiteral("10.1.2.3");
        st.Language_Name = QStringLiteral("Fran\u00e7ais");
        // Two options are set and two stay off, giving 0, 1, 0, 1 in file order, so exchanging two
        // neighbouring options would show.
        st.Enable_Update = true;
        st.Enable_Auto_Size = true;
        ASSERT_TRUE(writeSettingsFile(st));
    }
    const QByteArray bytes = dir.read(QStringLiteral("Tessaran.xml"));
    // The root element comes first in the file, with no XML declaration before it.
    EXPECT_TRUE(bytes.startsWith("<Conf_Settings>")) << bytes.data();
    const char *order[] = {"<lastproj>", "<lastipadd>", "<lastlang>", "<lastinternet>", "<enable_internet>0",
                           "<enable_update>1", "<enable_jump_field_tables>0", "<Double_Click_Auto_Size>1"};
    // indexOf gives -1 for a part that is absent. Starting at -1 and asking for a greater position
    // therefore fails for a missing first part as well as for a wrong order.
    qsizetype last = -1;
    for (const char *part : order) {
        const qsizetype at = bytes.indexOf(part);
        EXPECT_GT(at, last) << part;
        last = at;
    }

    ProgramState st(205, dir.path());
    ASSERT_EQ(readSettingsFile(st), XmlRead::Loaded);
    expectState(st,
                {QStringLiteral("Plant & <Co>"), QStringLiteral("10.1.2.3"), QStringLiteral("Fran\u00e7ais"), false,
                 true, false, true},
                "read back");
}
