/*
 * Checks that the BACnet master's read and write lists survive the trip to an XML file and back.
 * Each test on the lists fills lists or raw file text, calls the writer, the reader or
 * freshBACnetMasterLists, and compares rows, outcome or counts of dropped rows. Fresh lists are
 * the baseline: rows a file does not supply must look like theirs. The last test reads the BACnet
 * type from a second XML file named in the program state.
 */
#include "bacnet_modbus/BACnetMasterAccessFile.h"

#include <QFile>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// A disabled entry with XML's special characters and outer blanks in its mnemonic, so a round trip
// shows that such rows are saved too and that escaping and blanks survive.
QStringList readRow(const QString &device)
{
    return {"N", device, "Analog Input", "7", "Present Value (85)", "4", "Y", "12", "M2", "1,2", "1000", "3",
            "10", "0", "Y", "None", "N", "", " Mnemonic <&\"> "};
}

QStringList writeRow(const QString &device)
{
    return {"Y", device, "Analog Output", "Real", "9", "Present Value (85)", "8", "4", "N", "", "", "",
            "Y", "N", "Y", "500", "3", "20", "0", "N", "None", "N", "", "w"};
}

// The rows of a section, each as its attribute names and values in document order.
QStringList attributeLines(const QByteArray &file, const char *section)
{
    pugi::xml_document document;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
    // functions returning void.
    EXPECT_TRUE(document.load_buffer(file.constData(), size_t(file.size())));
    QStringList lines;
    for (const pugi::xml_node row : document.document_element().child(section).children("row")) {
        QStringList attributes;
        for (const pugi::xml_attribute attribute : row.attributes())
            attributes.append(QString::fromUtf8(attribute.name()) + u'=' + QString::fromUtf8(attribute.value()));
        lines.append(attributes.join(u' '));
    }
    return lines;
}

TEST(BACnetMasterAccessFile, FreshListsAreEnabledAndEmpty)
{
    const BACnetMasterLists lists = freshBACnetMasterLists();
    ASSERT_EQ(lists.read.size(), BACnetListRows);
    ASSERT_EQ(lists.write.size(), BACnetListRows);
    for (const AccessRows *rows : {&lists.read, &lists.write}) {
        for (const QStringList &row : *rows) {
            EXPECT_EQ(row.first(), QStringLiteral("Y"));
            // Joined without a separator, the cells give Y alone only when all the others are
            // empty.
            EXPECT_EQ(row.join(QString()), QStringLiteral("Y"));
        }
    }
    EXPECT_EQ(lists.read.first().size(), BACnetRead::ColumnCount);
    EXPECT_EQ(lists.write.first().size(), BACnetWrite::ColumnCount);
}

// The entries with a device are written with their cells unchanged, attributes in column order, and read back alike.
TEST(BACnetMasterAccessFile, WritesInColumnOrderAndReadsBack)
{
    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("BACnet_Master_Access.xml"));
    BACnetMasterLists lists = freshBACnetMasterLists();
    lists.read[0] = readRow(QStringLiteral("192.168.0.1"));
    lists.read[1] = readRow(QStringLiteral(" 192.168.0.2 "));
    lists.read[3] = readRow(QStringLiteral("192.168.0.4"));  // after the empty device of entry 3: written third
    lists.write[0] = writeRow(QStringLiteral("3"));
    ASSERT_TRUE(writeBACnetMasterAccess(lists, path));

    const QByteArray file = dir.read(QStringLiteral("BACnet_Master_Access.xml"));
    EXPECT_TRUE(file.startsWith("<BACnet_Master_Access>")) << file.constData();
    // The version comment follows the root element, so the file ends with it. trimmed() accepts a
    // line break after it or none.
    EXPECT_TRUE(file.trimmed().endsWith("</BACnet_Master_Access>\n<!--SW_VERSION = 1.000-->")) << file.constData();
    EXPECT_LT(file.indexOf("<BACnet_Read>"), file.indexOf("<BACnet_Write>"));
    const QStringList readLines = attributeLines(file, "BACnet_Read");
    ASSERT_EQ(readLines.size(), 3);
    // attributeLines puts one blank between attributes, so the device's own trailing blank shows
    // as two before Object_Type. The mnemonic appears unescaped because the parser has decoded it.
    EXPECT_EQ(readLines[1],
              QStringLiteral("Enable=N IP_Address_Slave_ID= 192.168.0.2  Object_Type=Analog Input Instance=7 "
                             "Property=Present Value (85) NumByte=4 Enable_Destination=Y Destination_Network=12 "
                             "Destination_Length=M2 Destination_Address=1,2 PollTime=1000 MaxError=3 Position=10 "
                             "StartBit=0 Swap=Y ConvertFrom=None FloatToInt=N MultiplicationFactor= "
                             "Mnemonic= Mnemonic <&\"> "));
    const QStringList writeLines = attributeLines(file, "BACnet_Write");
    ASSERT_EQ(writeLines.size(), 1);
    EXPECT_EQ(writeLines[0],
              QStringLiteral("Enable=Y IP_Address_Slave_ID=3 Object_Type=Analog Output Data_Type=Real Instance=9 "
                             "Property=Present Value (85) Priority=8 NumByte=4 Enable_Destination=N "
                             "Destination_Network= Destination_Length= Destination_Address= OnChange=Y OnCMD=N "
                             "OnTimer=Y PollTime=500 MaxError=3 Position=20 StartBit=0 Swap=N ConvertFrom=None "
                             "IntToFloat=N MultiplicationFactor= Mnemonic=w"));

    const BACnetMasterFileRead back = readBACnetMasterAccess(path);
    EXPECT_EQ(back.outcome, BACnetMasterFileRead::Outcome::Loaded);
    BACnetMasterLists expected = freshBACnetMasterLists();
    expected.read[0] = lists.read[0];
    expected.read[1] = lists.read[1];
    // The gap closes on the way through the file: entry 4 was the third row written and comes back
    // as entry 3, index 2.
    expected.read[2] = lists.read[3];
    expected.write[0] = lists.write[0];
    EXPECT_EQ(back.lists.read, expected.read);
    EXPECT_EQ(back.lists.write, expected.write);
}

TEST(BACnetMasterAccessFile, MissingAttributesReadTheirDefaults)
{
    TempProgramDir dir;
    // The root has another name than the writer gives it and the file still loads, so the sections
    // count and not the root.
    dir.write(QStringLiteral("m.xml"), "<Any><BACnet_Read><row IP_Address_Slave_ID=\"1\"/></BACnet_Read>"
                                       "<BACnet_Write><row Enable=\"N\"/></BACnet_Write></Any>");
    const BACnetMasterFileRead read = readBACnetMasterAccess(dir.filePath(QStringLiteral("m.xml")));
    EXPECT_EQ(read.outcome, BACnetMasterFileRead::Outcome::Loaded);
    // Split at the bars these are 19 cells: Enable falls back to Y, cells 7, 15 and 17 to N, cell
    // 16 to None. Only the device, 1, comes from the file.
    EXPECT_EQ(read.lists.read[0].join(u'|'), QStringLiteral("Y|1|||||N||||||||N|None|N||"));
    // The three On flags, cells 13 to 15, default to N as well. The row has no device and still
    // takes its place in the list.
    EXPECT_EQ(read.lists.write[0].join(u'|'), QStringLiteral("N||||||||N||||N|N|N|||||N|None|N||"));
    EXPECT_EQ(read.lists.read[1], freshBACnetMasterLists().read[1]);
}

// Nothing of a file that cannot be read whole reaches the lists.
TEST(BACnetMasterAccessFile, UnreadableFileGivesFreshLists)
{
    TempProgramDir dir;
    const BACnetMasterLists fresh = freshBACnetMasterLists();
    const struct {
        const char *content;  // nullptr: no file
        BACnetMasterFileRead::Outcome outcome;
    } cases[] = {
        {nullptr, BACnetMasterFileRead::Outcome::Missing},
        {"<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"1\"/></BACnet_Read><BACnet_Wr",
         BACnetMasterFileRead::Outcome::Damaged},
        {"<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"1\"/></BACnet_Read></BACnet_Master_Access>",
         BACnetMasterFileRead::Outcome::NoSections},
        {"<BACnet_Master_Access><BACnet_Write/></BACnet_Master_Access>", BACnetMasterFileRead::Outcome::NoSections},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("f.xml"));
        // The cases share one file name, so a case without content finds no file whatever ran
        // before it.
        QFile::remove(path);
        if (c.content)
            dir.write(QStringLiteral("f.xml"), c.content);
        const BACnetMasterFileRead read = readBACnetMasterAccess(path);
        EXPECT_EQ(read.outcome, c.outcome) << (c.content ? c.content : "no file");
        EXPECT_EQ(read.lists.read, fresh.read);
        EXPECT_EQ(read.lists.write, fresh.write);
    }
}

TEST(BACnetMasterAccessFile, RowsBeyondTheListAreDroppedAndCounted)
{
    TempProgramDir dir;
    QByteArray file = "<BACnet_Master_Access><BACnet_Read>";
    // Numbers the rows from 1 in the device attribute, which shows later which of them were kept.
    // With 512 list rows, 515 are written and 513 to 515 are dropped.
    for (int row = 1; row <= BACnetListRows + 3; ++row)
        file += "<row IP_Address_Slave_ID=\"" + QByteArray::number(row) + "\"/>";
    file += "</BACnet_Read><BACnet_Write><row/></BACnet_Write></BACnet_Master_Access>";
    dir.write(QStringLiteral("f.xml"), file);
    const BACnetMasterFileRead read = readBACnetMasterAccess(dir.filePath(QStringLiteral("f.xml")));
    EXPECT_EQ(read.outcome, BACnetMasterFileRead::Outcome::Loaded);
    EXPECT_EQ(read.droppedRead, 3);
    EXPECT_EQ(read.droppedWrite, 0);
    ASSERT_EQ(read.lists.read.size(), BACnetListRows);
    EXPECT_EQ(read.lists.read.last().value(BACnetRead::Device - 1), QStringLiteral("512"));
    EXPECT_EQ(savedEntries(read.lists.read, BACnetRead::Device).size(), BACnetListRows);
}

TEST(BACnetMasterAccessFile, BACnetTypeFromTheProductCode)
{
    TempProgramDir dir;
    // readAppBACnetType takes no argument and depends on the program state built here, so the path
    // must be set before the call.
    ProgramState st{205, dir.path()};
    st.File_ParGen = dir.filePath(QStringLiteral("ParGen.xml"));
    EXPECT_EQ(readAppBACnetType(), std::nullopt);
    dir.write(QStringLiteral("ParGen.xml"), "<ParGen><Select_Product_Code>QX-205-IP-A</Select_Product_Code></ParGen>");
    // IP in the product code gives 0 and MS, below, gives 1. A missing file or a missing code
    // gives no type, not a default.
    EXPECT_EQ(readAppBACnetType(), 0);
    dir.write(QStringLiteral("ParGen.xml"), "<ParGen><Select_Product_Code>QX-205-MS-A</Select_Product_Code></ParGen>");
    EXPECT_EQ(readAppBACnetType(), 1);
    dir.write(QStringLiteral("ParGen.xml"), "<ParGen><Other/></ParGen>");
    EXPECT_EQ(readAppBACnetType(), std::nullopt);
    // Cut inside the closing tag: the whole product code stands before the cut, yet a damaged file
    // gives no type.
    dir.write(QStringLiteral("ParGen.xml"), "<ParGen><Select_Product_Code>QX-205-IP-A</Select_Product");
    EXPECT_EQ(readAppBACnetType(), std::nullopt);
}

} // namespace
