#include "bacnet_modbus/BACnetSlaveTable.h"

#include <memory>
#include <vector>

#include <QDir>

#include <gtest/gtest.h>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/TempProgramDir.h"

namespace {

using Bytes = std::vector<quint8>;

// An open project of the BACnet slave model in a fresh program folder.
class Project {
public:
    Project() : m_state(9, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        m_state.Set_Files();
        m_state.Lang_Strings.Load_Default_Strings(m_state.Settings.factoryCredential);
    }
    void writeLists(const QByteArray &readRows, const QByteArray &writeRows) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/BACnet_Slave.xml"),
            "<BACnet_to_Modbus><BACnet_in_Read>" + readRows + "</BACnet_in_Read><BACnet_in_Write>" + writeRows
                + "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->");
    }

private:
    TempProgramDir m_dir;
    ProgramState m_state;
};

QByteArray row(
    const char *type, const char *mnemonic, const char *position = "0", const char *length = "4", const char *more = "")
{
    return QByteArray("<row Data_Type=\"") + type + "\" Eng_Unit=\"0\" Position=\"" + position
        + "\" Bit=\"0\" Length=\"" + length + "\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + mnemonic + "\" " + more
        + "/>";
}

// The table filled from the project and packed into a buffer that starts out non-zero.
struct Packed {
    Bytes image = Bytes(BACnet_Slave_Table::ImageSize, 0xAA);
    std::array<quint8, 2048> block {};

    explicit Packed(bool longNames)
    {
        auto table = std::make_unique<BACnet_Slave_Table>();
        Clear_BACnet_Slave_Table(*table);
        Reset_BACnet_Slave_Counters(*table);
        Fill_BACnet_Slave_Table(*table, longNames, 0x80000, ProjectFiles());
        Store_BACnet_Slave_Counters(*table, block);
        EXPECT_EQ(Pack_BACnet_Slave_Table(*table, longNames, 0, image), 67584);
    }
    QByteArray bytes(int offset, int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(image.data()) + offset, count);
    }
    QByteArray entry(int index) const { return bytes(index * 16, 16); }
    quint32 count(int offset) const { return loadU32(block, offset); }
};

} // namespace

// The entry of the row: position 10, unit 62 (0x3E), length 4, flags 0x02 (Swap), the name's address, row 1, bit 0.
TEST(BACnetSlaveTable, OneObjectWithItsNameInThePool)
{
    Project project;
    project.writeLists(
        "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"10\" Bit=\"\" Length=\"4\" Swap=\"Y\" "
        "SwapWord=\"N\" Mnemonic=\"Temp\"/>",
        "");
    const struct {
        bool longNames;
        int poolOffset;
        const char *entry;
    } cases[] = {
        // 0x80000 + 2047 * 16 + 1 = 0x87FF1; 0x80000 + 1023 * 16 + 1 = 0x83FF1.
        {false, 32752, "0a0000003e000402f17f080001000000"},
        {true, 16368, "0a0000003e000402f13f080001000000"},
    };
    for (const auto &c : cases) {
        const Packed packed(c.longNames);
        EXPECT_EQ(packed.entry(0), QByteArray::fromHex(c.entry)) << c.longNames;
        EXPECT_EQ(packed.bytes(16, c.poolOffset - 16), QByteArray(c.poolOffset - 16, '\0'));
        EXPECT_EQ(packed.bytes(c.poolOffset, 7), QByteArray("\0Temp\0\0", 7));
        EXPECT_EQ(packed.bytes(c.poolOffset + 5, 67584 - c.poolOffset - 5), QByteArray(67584 - c.poolOffset - 5, '\0'));
        EXPECT_EQ(packed.count(312), 1u);
        for (int offset : {316, 320, 364, 380, 1792})
            EXPECT_EQ(packed.count(offset), 0u) << offset;
    }
}

// Entries go type by type in the converter's order (every Multi State Value before any Analog Value), the read rows
// of a type before its write rows. Write rows are numbered after all read rows, those without a type included.
TEST(BACnetSlaveTable, GroupsInTheConvertersOrderWithWriteFlagsAndRowNumbers)
{
    Project project;
    project.writeLists(row("Analog Value", "a") + row("Text", "x") + row("Multi State Value", "b"),
        row("Analog Value", "c") + row("multi state value", "d"));
    const Packed packed(false);
    // Names at 0x87FF0 + 1, + 3, + 5, + 7 in the order the entries take them.
    EXPECT_EQ(packed.entry(0), QByteArray::fromHex("0000000000000400f17f080003000000"));
    EXPECT_EQ(packed.entry(1), QByteArray::fromHex("0000000000000401f37f080005000000"));
    EXPECT_EQ(packed.entry(2), QByteArray::fromHex("0000000000000400f57f080001000000"));
    EXPECT_EQ(packed.entry(3), QByteArray::fromHex("0000000000000401f77f080004000000"));
    EXPECT_EQ(packed.entry(4), QByteArray(16, '\0'));
    EXPECT_EQ(packed.bytes(32752, 10), QByteArray("\0b\0d\0a\0c\0\0", 10));
    EXPECT_EQ(packed.count(364), 2u);
    EXPECT_EQ(packed.count(320), 2u);
}

TEST(BACnetSlaveTable, NamesAreCutAndKeepTheLowByteOfEachUnit)
{
    Project project;
    // 20 characters; an empty name; U+0141 and U+00E9 keep 0x41 and 0xE9.
    project.writeLists(
        row("Analog Input", "Temperature_Boiler_1") + row("Analog Input", "") + row("Analog Input", "\xc5\x81\xc3\xa9"),
        "");
    const Packed shortNames(false);
    EXPECT_EQ(shortNames.bytes(32752, 21), QByteArray("\0Temperature_Boil\0\x41\xe9\0", 21));
    EXPECT_EQ(shortNames.entry(1).mid(8, 4), QByteArray::fromHex("f07f0800")); // the pool's start
    EXPECT_EQ(shortNames.entry(2).mid(8, 4), QByteArray::fromHex("02800800")); // 0x87FF0 + 18

    const Packed longNames(true);
    EXPECT_EQ(longNames.bytes(16368, 25), QByteArray("\0Temperature_Boiler_1\0\x41\xe9\0", 25));
}

// The name is taken upper-cased, not trimmed.
TEST(BACnetSlaveTable, TypeNamesInAnyCaseButWithoutBlanks)
{
    Project project;
    // A dotless i upper-cases to a plain I.
    project.writeLists(row(" Analog Input", "a") + row("ANALOG input", "b") + row("Analog Input ", "c")
            + row("analog input", "d") + row("\xc4\xb1nteger value", "e"),
        "");
    const Packed packed(false);
    EXPECT_EQ(packed.count(312), 2u);
    EXPECT_EQ(packed.count(352), 1u);
    EXPECT_EQ(packed.entry(0).mid(12, 2), QByteArray::fromHex("0200"));
    EXPECT_EQ(packed.entry(1).mid(12, 2), QByteArray::fromHex("0400"));
    EXPECT_EQ(packed.entry(2).mid(12, 2), QByteArray::fromHex("0500"));
    EXPECT_EQ(packed.entry(3), QByteArray(16, '\0'));
}

TEST(BACnetSlaveTable, WithoutTheFileEverythingIsZero)
{
    Project project;
    const Packed packed(false);
    EXPECT_EQ(packed.image, Bytes(67584, 0));
    EXPECT_EQ(packed.block, (std::array<quint8, 2048> {}));
}

// A binary object without a Length has one; any other number the converter needs must be there.
TEST(BACnetSlaveTable, RowsWithoutTheNumbersTheConverterNeedsEndTheRun)
{
    const struct {
        QByteArray rows;
        const char *message; // nullptr: the table is built
    } cases[] = {
        {row("Binary Input", "a", "3", ""), nullptr},
        {row("Binary Value", "a", "3", " "), nullptr},
        {row("Integer Value", "a", "3", ""), "row 1 of BACnet_in_Read in %1 holds \"\" as Length"},
        {row("Binary Out", "a", "3", "x"), "row 1 of BACnet_in_Read in %1 holds \"x\" as Length"},
        {row("Analog Input", "a") + row("Analog Input", "a", "1.5"),
            "row 2 of BACnet_in_Read in %1 holds \"1.5\" as Position"},
        {"<row Data_Type=\"Analog Input\" Position=\"0\" Length=\"4\"/>",
            "row 1 of BACnet_in_Read in %1 holds \"\" as Eng_Unit"},
    };
    for (const auto &c : cases) {
        Project project;
        project.writeLists(c.rows, "");
        auto table = std::make_unique<BACnet_Slave_Table>();
        try {
            Fill_BACnet_Slave_Table(*table, false, 0x80000, ProjectFiles());
            EXPECT_TRUE(c.message == nullptr) << c.rows.constData();
            EXPECT_EQ(table->entries[0].length, 1);
        } catch (const OutputError &error) {
            ASSERT_NE(c.message, nullptr) << c.rows.constData();
            EXPECT_EQ(error.textId, 2666);
            const QString file = QDir::toNativeSeparators(state().File_BACnet_Slave);
            EXPECT_TRUE(error.message.contains(QString::fromLatin1(c.message).arg(file)))
                << error.message.toStdString();
        }
    }
}

// 2000 rows fit the short names' 2047 entries but not the long names' 1023.
TEST(BACnetSlaveTable, MoreObjectsThanTheTableTakesEndTheRun)
{
    Project project;
    QByteArray rows;
    for (int index = 0; index < 1023; ++index)
        rows += row("Analog Input", "abcdefghijklmnopqrstuvwxyz0123456789");
    project.writeLists(rows, "");
    const Packed full(true);
    EXPECT_EQ(full.count(312), 1023u);
    // 1023 names of 32 characters, each with its zero byte, after byte 0: the last ends at pool byte 33759.
    EXPECT_EQ(full.bytes(16368 + 33758, 3), QByteArray("5\0\0", 3));

    project.writeLists(rows, row("Analog Out", "w"));
    auto table = std::make_unique<BACnet_Slave_Table>();
    try {
        Fill_BACnet_Slave_Table(*table, true, 0x80000, ProjectFiles());
        ADD_FAILURE() << "no fault";
    } catch (const OutputError &error) {
        EXPECT_EQ(error.textId, 2667);
        EXPECT_TRUE(error.message.contains(QStringLiteral("holds 1024 BACnet objects, and the converter takes at most "
                                                          "1023 with names of up to 32 characters")))
            << error.message.toStdString();
    }
    Fill_BACnet_Slave_Table(*table, false, 0x80000, ProjectFiles());
    EXPECT_EQ(table->BACnet_Type_Counters[1], 1);
}
