/*
 * Checks the EDE text built from an open project, from the header lines to one line for each
 * object in BACnet_Slave.xml. A Project has to be alive when edeFileBytes is called: the call
 * takes only the time stamp, so the project is reached through the shared program state. The
 * exporting tests first write their XML files, then compare the lines byte for byte. The small
 * lookups for product code, time stamp and type number are also called directly, and one test
 * passes the exported bytes on to the EDE import.
 */
#include "bacnet_modbus/EdeExport.h"

#include <gtest/gtest.h>

#include "bacnet_modbus/EdeFile.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// An open project named Plant of a BACnet slave model in a fresh program folder.
class Project {
public:
    explicit Project(int type = 9) : m_state(type, m_dir.path())
    {
        m_state.Project_Name = QStringLiteral("Plant");
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/Plant"));
        // Project_Dir is set first, so that the paths set here lie in the folder the write methods
        // below fill.
        m_state.Set_Files();
        m_state.Lang_Strings.Load_Default_Strings(m_state.Settings.factoryCredential);
    }
    void writeParGen(const QByteArray &keys) const
    {
        // Writing again replaces the earlier parameters, which lets a test export one project with
        // several settings.
        m_dir.write(QStringLiteral("PROJECTS/Plant/ParGen.xml"), "<Par_Gen>" + keys + "</Par_Gen>");
    }
    void writeLists(const QByteArray &readRows, const QByteArray &writeRows) const
    {
        m_dir.write(QStringLiteral("PROJECTS/Plant/BACnet_Slave.xml"),
            "<BACnet_to_Modbus><BACnet_in_Read>" + readRows + "</BACnet_in_Read><BACnet_in_Write>" + writeRows
                + "</BACnet_in_Write></BACnet_to_Modbus>");
    }
    // The lines of the exported file, without their CR LF; the file must end with one.
    QList<QByteArray> export_() const
    {
        const QByteArray bytes = edeFileBytes(Exported);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Splitting after the closing line feed leaves one empty piece at the end, which is
        // dropped so that the size equals the number of lines.
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();
        for (QByteArray &line : lines) {
            EXPECT_TRUE(line.endsWith('\r')) << line.constData();
            line.chop(1);
        }
        return lines;
    }

    // Day and month differ and have one digit each, so the expected "09:05:02 07/03/2026" shows
    // both their order and the zero padding.
    static inline const QDateTime Exported {QDate(2026, 3, 7), QTime(9, 5, 2)};

private:
    // Members are built in this order: the folder must exist before m_state takes its path, and it
    // outlives m_state on destruction.
    TempProgramDir m_dir;
    ProgramState m_state;
};

// The mnemonic goes into the XML attribute as it stands, so a caller must escape quotes itself, as
// in "say &quot;hi&quot;".
QByteArray row(const char *type, const char *mnemonic, const char *unit = "95")
{
    return QByteArray("<row Data_Type=\"") + type + "\" Eng_Unit=\"" + unit
        + "\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

} // namespace

// The mnemonic has 20 characters. The key name keeps them all between device number and instance,
// while object name and description are cut to 16, giving "Temperature_Boil".
TEST(EdeExport, HeaderAndAnObjectLine)
{
    Project project;
    project.writeParGen("<BACnet_DEV_IDE>1200</BACnet_DEV_IDE>");
    project.writeLists(row("Analog Input", "Temperature_Boiler_1", "62"), "");
    const QList<QByteArray> lines = project.export_();
    const QList<QByteArray> expected = {
        "PROJECT_NAME; Brivex-QXH009-Plant;;;;;;",
        "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
        "TIMESTAMP_OF_LAST_CHANGE;09:05:02 07/03/2026;;;;;;",
        "AUTHOR_OF_LAST_CHANGE;Brivex;;;;;;",
        "VERSION_OF_LAYOUT;2;;;;;;",
        "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
        "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;",
        "1200_Temperature_Boiler_1_0;1200;Temperature_Boil;0;0;Temperature_Boil;62;",
    };
    EXPECT_EQ(lines, expected);
}

TEST(EdeExport, ProductCodesAndTimeStamps)
{
    EXPECT_EQ(Get_Product_Code_EDE(9), QStringLiteral("QXH009"));
    EXPECT_EQ(Get_Product_Code_EDE(106), QStringLiteral("QXH106"));
    // A model without an EDE product code gives an empty string, not an error.
    EXPECT_EQ(Get_Product_Code_EDE(205), QString());
    // The year is written without padding, so 987 stays three digits, while the 9 seconds become
    // "09".
    EXPECT_EQ(Get_Timestamp_EDE(QDateTime(QDate(987, 12, 31), QTime(23, 59, 9))), QStringLiteral("23:59:09 31/12/987"));
}

// Case and surrounding blanks don't matter, so " analog value " gives 2. A name that isn't in the
// table gives 0, the number of Analog Input; "Analog Output" is such a name, because the lists
// call the type "Analog Out".
TEST(EdeExport, TypeNumbers)
{
    const std::pair<const char *, int> cases[] = {
        {"Analog Input", 0},
        {"ANALOG OUT", 1},
        {" analog value ", 2},
        {"Binary Input", 3},
        {"Binary Out", 4},
        {"Binary Value", 5},
        {"Multi State Input", 13},
        {"Multi State Output", 14},
        {"Multi State Value", 19},
        {"Life Safety Point", 21},
        {"Life Safety Zone", 22},
        {"Accumulator", 23},
        {"Access Door", 30},
        {"CharacterString Value", 40},
        {"DateTime Value", 44},
        {"Integer Value", 45},
        {"Large Analog Value", 46},
        {"Positive Integer Value", 48},
        {"Octet String", 0},
        {"Analog Output", 0},
        {"", 0},
    };
    for (const auto &[name, number] : cases)
        EXPECT_EQ(Get_ObjType_Num(name), number) << name;
}

// Each type counts its instances over the read rows and then the write rows; types without a number of their own
// count with type 0.
TEST(EdeExport, InstancesPerType)
{
    // Type 2 counts a, b, c as 0, 1, 2, with c coming from the write rows. Octet String shares
    // type 0 with Analog Input, so o gets instance 1 after i.
    Project project;
    project.writeParGen("<BACnet_DEV_IDE>7</BACnet_DEV_IDE>");
    project.writeLists(row("Analog Value", "a") + row("Multi State Value", "m") + row("Analog Value", "b")
            + row("Analog Input", "i") + row("Octet String", "o"),
        row("Analog Value", "c") + row("Multi State Value", "n"));
    // The first seven lines are the header, so mid(7) leaves the object lines.
    const QList<QByteArray> lines = project.export_().mid(7);
    const QList<QByteArray> expected = {
        "7_a_0;7;a;2;0;a;95;",
        "7_m_0;7;m;19;0;m;95;",
        "7_b_1;7;b;2;1;b;95;",
        "7_i_0;7;i;0;0;i;95;",
        "7_o_1;7;o;0;1;o;95;",
        "7_c_2;7;c;2;2;c;95;",
        "7_n_1;7;n;19;1;n;95;",
    };
    EXPECT_EQ(lines, expected);
}

// The device instance follows the BACnet type; the name length follows the long-names choice at every export.
TEST(EdeExport, DeviceInstanceAndNameLengthFromTheGeneralParameters)
{
    Project project(106);
    // With 36 characters the name exceeds both limits, 16 and 32, so each cut is visible; the key
    // name is never cut here.
    const char *mnemonic = "abcdefghijklmnopqrstuvwxyz0123456789";
    project.writeLists(row("Binary Value", mnemonic, ""), "");
    // BACnet_Type 1 takes BACnet_Ser_DEV_IDE (20), and the unreadable "x" falls back to
    // BACnet_DEV_IDE (10). In the last case type 1 has no serial number to take: the field stays
    // empty instead of borrowing the 10, and the missing limit means 16 characters.
    const struct {
        QByteArray parGen;
        QByteArray line;
    } cases[] = {
        {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</BACnet_Ser_DEV_IDE>"
         "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>",
            "20_abcdefghijklmnopqrstuvwxyz0123456789_0;20;abcdefghijklmnopqrstuvwxyz012345;5;0;"
            "abcdefghijklmnopqrstuvwxyz012345;;"},
        {"<BACnet_Type>x</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</BACnet_Ser_DEV_IDE>"
         "<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>",
            "10_abcdefghijklmnopqrstuvwxyz0123456789_0;10;abcdefghijklmnop;5;0;abcdefghijklmnop;;"},
        {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE>",
            "_abcdefghijklmnopqrstuvwxyz0123456789_0;;abcdefghijklmnop;5;0;abcdefghijklmnop;;"},
    };
    for (const auto &c : cases) {
        project.writeParGen(c.parGen);
        const QList<QByteArray> lines = project.export_();
        // Stops here on a wrong count, since lines[7] would otherwise read past the end.
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[0], QByteArray("PROJECT_NAME; Brivex-QXH106-Plant;;;;;;"));
        EXPECT_EQ(lines[7], c.line) << c.parGen.constData();
    }
}

TEST(EdeExport, WithoutProjectFilesOnlyTheHeader)
{
    Project project;
    EXPECT_EQ(project.export_().size(), 7);
    project.writeLists(row("Analog Input", "t"), "");
    // Without ParGen.xml the object is still exported, with an empty device number: the key name
    // starts at its underscore.
    EXPECT_EQ(project.export_().value(7), QByteArray("_t_0;;t;0;0;t;95;"));
}

// A field with ";" or a quote is quoted, so that its line keeps seven fields; characters outside Windows-1252 become
// "?". The import reads the objects back.
TEST(EdeExport, FieldsThatWouldSplitTheirLineAreQuotedAndTheImportReadsThemBack)
{
    Project project;
    project.writeParGen("<BACnet_DEV_IDE>5</BACnet_DEV_IDE>");
    project.writeLists(row("Analog Input", "T;1") + row("Binary Value", "say &quot;hi&quot;")
            + row("Analog Input", "\xc3\xa9\xc5\x81"),
        row("Analog Out", "plain"));
    const QList<QByteArray> lines = project.export_().mid(7);
    // Only the fields that need it are quoted, and inner quotes are doubled. The third row is the
    // second Analog Input, hence instance 1.
    const QList<QByteArray> expected = {
        "\"5_T;1_0\";5;\"T;1\";0;0;\"T;1\";95;",
        "\"5_say \"\"hi\"\"_0\";5;\"say \"\"hi\"\"\";5;0;\"say \"\"hi\"\"\";95;",
        "5_\xe9?_1;5;\xe9?;0;1;\xe9?;95;",
        "5_plain_0;5;plain;1;0;plain;95;",
    };
    EXPECT_EQ(lines, expected);

    // All four types are ones the import keeps, so none is dropped. The character replaced by "?"
    // is lost for good and comes back as "?".
    const EdeFile read = Load_EDE_File(edeFileBytes(Project::Exported));
    ASSERT_EQ(read.objects.size(), 4);
    const struct {
        const char16_t *keyname, *name;
        int type, instance;
    } objects[] = {
        {u"5_T;1_0", u"T;1", 0, 0},
        {u"5_say \"hi\"_0", u"say \"hi\"", 5, 0},
        {u"5_\u00e9?_1", u"\u00e9?", 0, 1},
        {u"5_plain_0", u"plain", 1, 0},
    };
    for (int index = 0; index < 4; ++index) {
        const TBACnet_Var &object = read.objects[index];
        EXPECT_EQ(object.keyname, QString::fromUtf16(objects[index].keyname)) << index;
        EXPECT_EQ(object.device_obj_instance, 5) << index;
        EXPECT_EQ(object.object_name, QString::fromUtf16(objects[index].name)) << index;
        EXPECT_EQ(object.description, QString::fromUtf16(objects[index].name)) << index;
        EXPECT_EQ(object.object_type, objects[index].type) << index;
        EXPECT_EQ(object.object_instance, objects[index].instance) << index;
    }
}

TEST(EdeExport, ADamagedProjectFileEndsTheExportBeforeTheFile)
{
    Project project;
    project.writeLists("<row", "");
    const QString path = state().Project_Dir + QStringLiteral("/plant.csv");
    // The damaged XML must raise its error before the target is opened, so that no empty or
    // partial file is left behind.
    EXPECT_THROW(Create_EDE_File(path, Project::Exported), OutputError);
    EXPECT_FALSE(QFile::exists(path));
}
