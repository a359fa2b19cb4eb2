/*
 * Checks the way from EDE text to rows in the BACnet master's read and write lists. Load_EDE_File
 * finds the separator and the first object line from the "#" lines, then turns each line of a kept
 * type into a TBACnet_Var, with extra gateway columns when the author line marks the Korvante
 * variant. mergeEdeObjects then places the objects in free rows, led by their import, read and
 * write flags. The reading tests build their text with preamble and exportedFile, while the merge
 * tests build objects directly, so each half can fail on its own.
 */
#include "bacnet_modbus/EdeFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// The five lines above the header lines, as the EDE export writes them.
QString preamble(const QString &author = QStringLiteral("Brivex"))
{
    // The author can be replaced because the variant is recognised by that line. The number of
    // lines matters too: the tests below count header positions from these five.
    return QStringLiteral("PROJECT_NAME; Brivex-QXH009-Plant;;;;;;\r\n"
                          "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                          "TIMESTAMP_OF_LAST_CHANGE;10:00:00 01/02/2026;;;;;;\r\n"
                          "AUTHOR_OF_LAST_CHANGE;%1;;;;;;\r\n"
                          "VERSION_OF_LAYOUT;2;;;;;;\r\n")
        .arg(author);
}

// A file as the EDE export writes it: the two header lines on lines 6 and 7, objects from line 8.
QString exportedFile(const QString &objects)
{
    return preamble()
           + QStringLiteral("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                            "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                            "description;unit-code;\r\n")
           + objects;
}

// Reduces a result to its names, so one comparison checks which objects were kept and in what
// order.
QStringList namesOf(const EdeFile &file)
{
    QStringList names;
    for (const TBACnet_Var &obj : file.objects)
        names.append(obj.object_name);
    return names;
}

EdeFile load(const QString &text)
{
    // Enters with lines already split, so the decoding of bytes plays no part; the test of the
    // byte order marks covers that.
    return Load_EDE_File(splitTextLines(text));
}

TEST(EdeFileRead, ExportedFileKeepsThePollableTypesInFileOrder)
{
    // Four lines go in and three objects come out: type 8, the device itself, is dropped, while
    // types 0, 1 and 39 stay.
    const EdeFile file = load(exportedFile(QStringLiteral("1200_a;1200;Boiler;0;7;Boiler temp;62;\r\n"
                                                          "1200_d;1200;Device;8;1200;The device;;\r\n"
                                                          "1200_b;1200;Valve;1;3;Valve set;98;\r\n"
                                                          "1200_c;1200;Bits;39;2;;;\r\n")));
    ASSERT_EQ(namesOf(file), (QStringList{"Boiler", "Valve", "Bits"}));
    EXPECT_FALSE(file.Korvante);
    const TBACnet_Var &boiler = file.objects.at(0);
    EXPECT_EQ(boiler.keyname, "1200_a");
    EXPECT_EQ(boiler.device_obj_instance, 1200);
    EXPECT_EQ(boiler.object_type, 0);
    EXPECT_EQ(boiler.object_instance, 7);
    EXPECT_EQ(boiler.description, "Boiler temp");
    EXPECT_EQ(boiler.present_value_default, "62");  // the export's unit column stands there
    // Every kept object starts imported and read; it is written when it is commandable.
    EXPECT_TRUE(boiler.import && boiler.read);
    EXPECT_FALSE(boiler.commandable || boiler.write || boiler.Swap_Read || boiler.Swap_Write);
    // The line has no commandable field, so the type decides: type 1 is commandable, type 0 above
    // is not, and write follows commandable.
    EXPECT_TRUE(file.objects.at(1).commandable && file.objects.at(1).write);
}

// Where the header lines stand and which separator they name.
TEST(EdeFileRead, HeaderLinesGiveTheSeparatorAndTheFirstObjectLine)
{
    // One arg call fills every %1, so key, name and instance carry the same number. Type 2 is a
    // kept type, so a missing object can only be due to the header handling.
    const QString object = QStringLiteral("k%1;5;Obj%1;2;%1;d;;;;;;;;;;\r\n");
    const QString commaObject = QStringLiteral("k%1,5,Obj%1,2,%1,d,,,,,,,,,,\r\n");
    struct Case {
        const char *name;
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"comma file, #mandatory then #keyname",
         preamble() + "#mandatory,mandatory,optional\r\n#keyname,device obj.-instance\r\n" + commaObject.arg(1)
             + commaObject.arg(2),
         {"Obj1", "Obj2"}},
        {"#mandatory on line 7 with ',': objects from line 9",
         preamble() + "extra line\r\n# mandatory , mandatory\r\n" + commaObject.arg(0) + commaObject.arg(1),
         {"Obj1"}},
        {"a lone # line resets the separator to ';'",
         "x\r\nx\r\nx\r\n#mandatory,mandatory\r\nskipped\r\n#comment\r\n" + object.arg(1), {"Obj1"}},
        {"the last # line decides",
         "x\r\nx\r\nx\r\n#comment\r\n" + object.arg(1) + "#another\r\n" + object.arg(2), {"Obj2"}},
        {"no # line: no objects", preamble() + object.arg(1) + object.arg(2), {}},
        {"fewer than seven lines: no objects",
         "x\r\nx\r\nx\r\nx\r\n#keyname\r\n" + object.arg(1), {}},
        {"seven lines", "x\r\nx\r\nx\r\nx\r\nx\r\n#keyname\r\n" + object.arg(1), {"Obj1"}},
        {"empty file", QString(), {}},
        {"empty lines skipped", exportedFile("\r\n   \r\n" + object.arg(1)), {"Obj1"}},
    };
    for (const Case &test : cases)
        EXPECT_EQ(namesOf(load(test.text)), test.expected) << test.name;
}

TEST(EdeFileRead, FindSeparetorTakesTheOneCharacterBetweenTheFirstTwoMandatoryWords)
{
    // The fallback is returned whenever the text after the first word, trimmed, isn't exactly one
    // character: nothing is left of a tab, and ",," is two.
    const QString standard = QStringLiteral(";");
    EXPECT_EQ(FindSeparetor("mandatory;mandatory;optional", standard), ";");
    EXPECT_EQ(FindSeparetor("mandatory , mandatory", standard), ",");
    EXPECT_EQ(FindSeparetor("mandatory\tmandatory", standard), ";");  // a blank is trimmed away
    EXPECT_EQ(FindSeparetor("mandatory,,mandatory", standard), ";");
    // The second word isn't required; the rest of the line after the first word is enough.
    EXPECT_EQ(FindSeparetor("mandatory|", standard), "|");
    EXPECT_EQ(FindSeparetor("keyname,device", standard), ";");
}

TEST(EdeFileRead, CommandableFromTheFieldOrElseFromTheObjectType)
{
    struct Case {
        const char *field;
        int type;
        bool commandable;
    };
    // A filled field wins over the type, and only "y" or "Y" means yes, so "N" and even "yes" make
    // type 1 not commandable. An empty field leaves it to the type: 1 and 19 are commandable, 0
    // and 13 are not.
    const Case cases[] = {{"", 1, true},  {"", 0, false}, {"y", 0, true},  {"Y", 3, true},
                          {"N", 1, false}, {"yes", 1, false}, {"", 19, true}, {"", 13, false}};
    for (const Case &test : cases) {
        // The commandable field is the tenth column and the COV field the eleventh, so the Y after
        // it must give support_COV in every case.
        const EdeFile file = load(exportedFile(QStringLiteral("k;1;Obj;%1;4;d;0;0;100;%2;Y;;;;;\r\n")
                                                   .arg(test.type)
                                                   .arg(QString::fromLatin1(test.field))));
        ASSERT_EQ(file.objects.size(), 1) << test.field << " " << test.type;
        EXPECT_EQ(file.objects.at(0).commandable, test.commandable) << test.field << " " << test.type;
        EXPECT_EQ(file.objects.at(0).write, test.commandable);
        EXPECT_TRUE(file.objects.at(0).support_COV);
    }
}

TEST(EdeFileRead, TypeTables)
{
    struct Case {
        int type;
        const char *objectType;
        const char *dataType;
        int numByte;
    };
    // Size doesn't follow from the data type alone: Enumerated takes 1 byte for type 5 and 2 for
    // type 22. Numbers outside the table, here 8 and -1, get an empty name, "Null" and 4 bytes.
    const Case cases[] = {
        {0, "Analog Input", "Real", 4},      {5, "Binary Value", "Enumerated", 1},
        {19, "Multi-State Value", "Unsigned Int", 4}, {22, "Life Safety Zone", "Enumerated", 2},
        {39, "BitString Value", "Bit String", 999},   {46, "Large Analog Value", "Double", 8},
        {48, "Positive Integer Value", "Unsigned Int", 4}, {8, "", "Null", 4},
        {-1, "", "Null", 4},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(Get_ObjType_EDE(test.type), test.objectType) << test.type;
        EXPECT_EQ(Get_DataType_EDE(test.type), test.dataType) << test.type;
        EXPECT_EQ(Get_NumByte_EDE(test.type), test.numByte) << test.type;
        // The name table and the filter must agree: a type is kept exactly when it has a name. A
        // type added to only one of them would fail here.
        EXPECT_EQ(isKeptEdeType(test.type), *test.objectType != '\0') << test.type;
    }
}

TEST(EdeFileRead, TextEncodingsByByteOrderMark)
{
    const QString text = exportedFile(QStringLiteral("k;1;Kessel-Vorlauf \u00b0C;0;1;Temp. \u20ac;;\r\n"));
    // The encoders write no byte order mark by default, so it is put in front by hand.
    const QByteArray utf16le = QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    const QByteArray utf16be = QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    const QByteArray utf8 = "\xEF\xBB\xBF" + text.toUtf8();
    // Latin-1 has no euro sign and toLatin1 writes "?" for it. The text holds no other "?", so the
    // replacement below hits just that byte.
    QByteArray ansi = text.toLatin1();
    ansi.replace('?', '\x80');  // the euro sign of Windows-1252
    // The same text must come out of all four forms. The last one has no mark and is read as
    // Windows-1252, where byte 0x80 is the euro sign.
    for (const QByteArray &bytes : {utf16le, utf16be, utf8, ansi}) {
        const EdeFile file = Load_EDE_File(bytes);
        ASSERT_EQ(file.objects.size(), 1);
        EXPECT_EQ(file.objects.at(0).object_name, QStringLiteral("Kessel-Vorlauf \u00b0C"));
        EXPECT_EQ(file.objects.at(0).description, QStringLiteral("Temp. \u20ac"));
    }
}

TEST(EdeFileRead, BrokenLinesNeverStopTheRead)
{
    // A bad type drops the line, because nothing can be chosen without it, but a bad instance
    // doesn't. "x" isn't a number and 99999999999 exceeds 32 bits, so both objects are kept with
    // instance -1. The negative device number -5 is taken as it stands.
    const EdeFile file = load(exportedFile(QStringLiteral("k;1;NoType;abc;4;d;;\r\n"  // type no number: dropped
                                                          "k;1;NoInstance;2;x;d;;\r\n"
                                                          "k;1;Short;0\r\n"  // the type has no separator after it
                                                          "just text\r\n"
                                                          ";;;;;;;;;;;;;;;;;;;;;;;;;;\r\n"
                                                          "k;-5;Last;3;99999999999;;\r\n")));
    ASSERT_EQ(namesOf(file), (QStringList{"NoInstance", "Last"}));
    EXPECT_EQ(file.objects.at(0).object_instance, -1);
    EXPECT_EQ(file.objects.at(1).device_obj_instance, -5);
    EXPECT_EQ(file.objects.at(1).object_instance, -1);
}

TEST(EdeFileRead, VendorAddressIsTheRestWithoutItsClosingSeparator)
{
    // The fields 1 to 7 are all different, so a shift by one column shows up. Unit code is the
    // fifteenth column; everything behind it is the address, inner separator included, with only
    // the last ";" and the outer blanks removed.
    const EdeFile file = load(exportedFile(QStringLiteral("k;1;Obj;0;1;d;1;2;3;N;N;4;5;6;7; addr ; more ;\r\n")));
    ASSERT_EQ(file.objects.size(), 1);
    const TBACnet_Var &obj = file.objects.at(0);
    EXPECT_EQ(obj.unit_code, "7");
    EXPECT_EQ(obj.stete_text_reference, "6");
    EXPECT_EQ(obj.vendor_specific_address, "addr ; more");
}

// Gateway columns 11 to 23 of the variant: positions, start bits, write conditions, poll times, swaps, priority,
// device address.
QString korvanteLine(const QString &name, int type, const QString &commandable, const QString &gateway)
{
    // The word "extra" fills a column the standard layout lacks and moves commandable from the
    // tenth to the eleventh place. Counted from 0 that is column 10, so the gateway values start
    // at 11.
    return QStringLiteral("k;1;%1;%2;5;desc;0;extra;0;100;%3;%4\r\n")
        .arg(name)
        .arg(type)
        .arg(commandable, gateway);
}

TEST(EdeFileRead, KorvanteVariantReadsTheGatewayColumns)
{
    // The 13 gateway values of Full fill columns 11 to 23 in the order given above korvanteLine.
    // Short stops after two of them.
    const QString text =
        preamble(QStringLiteral("Korvante GmbH")) + "# mandatory;mandatory\r\n# keyname;device\r\n"
        + korvanteLine("Full", 1, "Y", "20;3;40;5;y;N;Y;500;600;Y;y;8;\"10.0.0.7\"")
        + korvanteLine("Short", 0, "N", "20;3") + "k;1;Bare;2\r\n";
    const EdeFile file = load(text);
    EXPECT_TRUE(file.Korvante);
    ASSERT_EQ(namesOf(file), (QStringList{"Full", "Short"}));  // Bare: the type has no separator after it
    const TBACnet_Var &full = file.objects.at(0);
    // The standard read skips the variant's extra column.
    EXPECT_TRUE(full.commandable);
    EXPECT_EQ(full.PositionRead, "20");
    EXPECT_EQ(full.StartBitRead, "3");
    EXPECT_EQ(full.PositionWrite, "40");
    EXPECT_EQ(full.StartBitWrite, "5");
    EXPECT_TRUE(full.OnChange);
    EXPECT_FALSE(full.OnCMD);
    EXPECT_TRUE(full.OnTimer);
    EXPECT_EQ(full.PollTimeRead, "500");
    EXPECT_EQ(full.PollTimeWrite, "600");
    EXPECT_TRUE(full.Swap_Read && full.Swap_Write);
    EXPECT_EQ(full.Priority, "8");
    // The quotes around the address belong to the file format and are removed.
    EXPECT_EQ(full.IP_Address, "10.0.0.7");
    // A line too short for the gateway columns leaves them empty.
    const TBACnet_Var &brief = file.objects.at(1);
    EXPECT_EQ(brief.PositionRead, "20");
    EXPECT_EQ(brief.PositionWrite, "");
    EXPECT_EQ(brief.IP_Address, "");
    EXPECT_FALSE(brief.Swap_Read || brief.OnTimer);
}

TEST(EdeFileRead, TheVariantIsFoundInAnyCaseOnOneLine)
{
    struct Case {
        QStringList lines;
        bool variant;
    };
    // Both words must be complete and on the same line, but their order is free. Upper-casing
    // turns each sharp s into SS and makes that line longer, which must not hide the word behind
    // it.
    const QList<Case> cases{
        {{QStringLiteral("AUTHOR_OF_LAST_CHANGE;Korvante GmbH")}, true},
        {{QStringLiteral("x"), QStringLiteral("korvante by aUtHoR")}, true},
        {{QStringLiteral("author;"), QStringLiteral("korvante")}, false},  // not on one line
        {{QStringLiteral("AUTHOR;KORVANT")}, false},
        {{QStringLiteral("AUTHOR;KORVAN TE")}, false},
        // Only what upper-cases to the letters counts: a Kelvin sign is no K, though it folds to k.
        {{QStringLiteral("author \u212Aorvante")}, false},
        {{QStringLiteral("AUTHOR \u00dfKORVANTE\u00df")}, true},
        {{}, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.lines.join(u'|').toStdString());
        EXPECT_EQ(IsKorvanteEDE(each.lines), each.variant);
    }
}

TEST(EdeFileRead, DecodeForKorvanteSplitsAtSemicolonsOutsideQuotes)
{
    TBACnet_Var obj;
    // The first eleven fields, 0 to 10, are passed over, so the quoted "1;1" is field 11. Its
    // semicolon doesn't split it, and the doubled quotes in field 13 become single ones.
    decodeForKorvante(obj, QStringLiteral("0;1;2;3;4;5;6;7;8;9;10;\"1;1\";b;\"say \"\"hi\"\"\";d;y;n;Y;p;q;N;Y;r;ip"));
    EXPECT_EQ(obj.PositionRead, "1;1");
    EXPECT_EQ(obj.StartBitRead, "b");
    EXPECT_EQ(obj.PositionWrite, "say \"hi\"");
    EXPECT_TRUE(obj.OnChange);
    EXPECT_FALSE(obj.OnCMD);
    EXPECT_FALSE(obj.Swap_Read);
    EXPECT_TRUE(obj.Swap_Write);
    EXPECT_EQ(obj.IP_Address, "ip");
    // Blanks around the letter are ignored, but a longer word isn't taken as yes.
    EXPECT_TRUE(decodeBool(u" y "));
    EXPECT_FALSE(decodeBool(u"yes"));
}

// --- merge ---

BACnetMasterLists emptyLists()
{
    // Both lists get their full number of rows with every cell empty, which is what the merge
    // takes as free.
    return {AccessRows(BACnetListRows, QStringList(BACnetRead::ColumnCount)),
            AccessRows(BACnetListRows, QStringList(BACnetWrite::ColumnCount))};
}

// Sets the flags as the reader does for a kept object: import and read on, write equal to
// commandable. The swaps and gateway values stay at their defaults.
TBACnet_Var object(int type, int instance, bool commandable)
{
    TBACnet_Var obj;
    obj.object_name = QStringLiteral("Obj%1").arg(instance);
    obj.description = QStringLiteral("Desc%1").arg(instance);
    obj.object_type = type;
    obj.object_instance = instance;
    obj.commandable = commandable;
    obj.import = obj.read = true;
    obj.write = commandable;
    return obj;
}

QString readCell(const BACnetMasterLists &lists, int row, BACnetRead::Column column)
{
    // Rows and columns are counted from 1 here, hence the two subtractions.
    return lists.read.at(row - 1).at(column - 1);
}

QString writeCell(const BACnetMasterLists &lists, int row, BACnetWrite::Column column)
{
    return lists.write.at(row - 1).at(column - 1);
}

void setRow(AccessRows &rows, int row, int keyColumn, int positionColumn, int numByteColumn, const QString &position,
            const QString &numByte)
{
    // The key cell marks the row as in use. Position plus number of bytes gives the first position
    // free behind it, and the columns are passed in because the two lists order them differently.
    rows[row - 1][keyColumn - 1] = QStringLiteral("10.0.0.1");
    rows[row - 1][positionColumn - 1] = position;
    rows[row - 1][numByteColumn - 1] = numByte;
}

TEST(EdeMerge, RowsFollowTheRowsInUseAndTheirPositions)
{
    using namespace BACnetRead;
    BACnetMasterLists lists = emptyLists();
    setRow(lists.read, 1, Device, Position, NumByte, "0", "4");
    setRow(lists.read, 2, Device, Position, NumByte, "10", "2");
    setRow(lists.read, 3, Device, Position, NumByte, "x", "400");  // not a number: no position taken
    // The rows in use end at 0 + 4 = 4 and 10 + 2 = 12, so imports start at 12; the 400 bytes of
    // row 3 don't count without a readable position. Three read rows and one write row make four
    // rows written.
    const EdeMergeResult result =
        mergeEdeObjects({object(0, 7, false), object(3, 8, false), object(1, 9, true)},
                        {QStringLiteral("192.168.1.20"), false, false}, lists);
    EXPECT_EQ(result.rowsWritten, 4);
    EXPECT_FALSE(result.shortage);
    EXPECT_EQ(readCell(lists, 4, Position), "12");
    EXPECT_EQ(readCell(lists, 5, Position), "16");  // after 4 bytes
    EXPECT_EQ(readCell(lists, 6, Position), "17");  // after 1 byte
    EXPECT_TRUE(readCell(lists, 7, Device).isEmpty());
    // The write list was empty: it starts at 0 with the one commandable object.
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Position), "0");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Instance), "9");
    EXPECT_TRUE(writeCell(lists, 2, BACnetWrite::Device).isEmpty());

    // Comparing the whole row also fixes the defaults an object doesn't bring itself, such as the
    // poll time 1000, and the text joined from name and description.
    const QStringList expectedRead{"Y", "192.168.1.20", "Analog Input", "7", "Present Value (85)", "4", "N", "", "",
                                   "",  "1000",         "0",            "12", "0", "N", "", "N", "", "Obj7 - Desc7"};
    EXPECT_EQ(lists.read.at(3), expectedRead);
    const QStringList expectedWrite{"Y", "192.168.1.20", "Analog Output", "Real", "9", "Present Value (85)", "0", "4",
                                    "N", "", "", "", "N", "N", "N", "1000", "0", "0", "0", "N", "", "N", "",
                                    "Obj9 - Desc9"};
    EXPECT_EQ(lists.write.at(0), expectedWrite);
}

TEST(EdeMerge, ChoicesOfTheDialogDecideTheRows)
{
    // An object with import off gets no row at all, whatever its other flags say. With read off it
    // still gets a write row, so instance 2 stands first in the write list while instance 3 is
    // first in the read list.
    BACnetMasterLists lists = emptyLists();
    TBACnet_Var skipped = object(0, 1, false);
    skipped.import = false;
    TBACnet_Var writeOnly = object(2, 2, true);
    writeOnly.read = false;
    writeOnly.Swap_Write = true;
    TBACnet_Var swapped = object(4, 3, true);
    swapped.Swap_Read = true;
    mergeEdeObjects({skipped, writeOnly, swapped}, {QStringLiteral("7"), false, false}, lists);
    EXPECT_EQ(readCell(lists, 1, BACnetRead::Instance), "3");
    EXPECT_EQ(readCell(lists, 1, BACnetRead::Swap), "Y");
    EXPECT_TRUE(readCell(lists, 2, BACnetRead::Device).isEmpty());
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Instance), "2");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Swap), "Y");
    EXPECT_EQ(writeCell(lists, 2, BACnetWrite::Instance), "3");
    EXPECT_EQ(writeCell(lists, 2, BACnetWrite::Position), "4");
    // The swap flags are separate: instance 3 swaps on reading only, so its write row says N.
    EXPECT_EQ(writeCell(lists, 2, BACnetWrite::Swap), "N");
}

// Rows in use, with or without their key, are passed over; only rows that hold nothing are filled.
TEST(EdeMerge, RowsInUseAreNeverWrittenOver)
{
    using namespace BACnetRead;
    BACnetMasterLists lists = emptyLists();
    setRow(lists.read, 1, Device, Position, NumByte, "0", "4");
    // A tick with nothing else leaves the row free, so the first object goes here and not behind
    // row 3.
    lists.read[1][Enable - 1] = QStringLiteral("Y");  // an inserted row: its tick alone
    setRow(lists.read, 3, Device, Position, NumByte, "4", "4");
    lists.read[3][Mnemonic - 1] = QStringLiteral("no device yet");  // in use without its key
    // The highest end among the rows in use is 4 + 4 = 8. The objects take rows 2, 5 and 6 with
    // positions 8, 12 and 16: positions follow the order of import, even where a row lies above
    // one in use.
    mergeEdeObjects({object(0, 7, false), object(0, 8, false), object(0, 9, false)}, {"10.0.0.5", false, false},
                    lists);
    EXPECT_EQ(readCell(lists, 2, Instance), "7");
    EXPECT_EQ(readCell(lists, 2, Position), "8");
    EXPECT_EQ(readCell(lists, 3, Position), "4");
    EXPECT_EQ(readCell(lists, 4, Mnemonic), "no device yet");
    EXPECT_TRUE(readCell(lists, 4, Device).isEmpty());
    EXPECT_EQ(readCell(lists, 5, Instance), "8");
    EXPECT_EQ(readCell(lists, 5, Position), "12");
    EXPECT_EQ(readCell(lists, 6, Instance), "9");
    EXPECT_EQ(readCell(lists, 6, Position), "16");
}

// A list with fewer free rows than the import needs is refused whole, naming the list and the first object that
// finds no row there.
TEST(EdeMerge, TooFewFreeRowsRefuseTheWholeImport)
{
    BACnetMasterLists lists = emptyLists();
    // Leaves two free rows at the end of the write list.
    for (int row = 1; row <= BACnetListRows - 2; ++row)
        setRow(lists.write, row, BACnetWrite::Device, BACnetWrite::Position, BACnetWrite::NumByte, "0", "1");
    // Kept to show that a refusal changes neither list. The read list has room for all four
    // objects and must still stay untouched, so the check has to come before the first row is
    // written.
    const BACnetMasterLists before = lists;
    const EdeMergeResult result =
        mergeEdeObjects({object(1, 1, true), object(0, 2, false), object(1, 3, true), object(1, 4, true)},
                        {"1.2.3.4", false, false}, lists);
    ASSERT_TRUE(result.shortage);
    EXPECT_EQ(result.shortage->list, EdeList::Write);
    // Three of the objects need a write row and two are free. The one left over is fourth in the
    // list; the read-only object before it uses no write row.
    EXPECT_EQ(result.shortage->object, 4);
    EXPECT_EQ(result.rowsWritten, 0);
    EXPECT_EQ(lists.read, before.read);
    EXPECT_EQ(lists.write, before.write);
}

TEST(EdeMerge, PositionsBeyondTheIntegerRangeStillFollow)
{
    BACnetMasterLists lists = emptyLists();
    // 2147483647 is the largest signed 32-bit number. Adding 255 gives 2147483902, so the sum must
    // be formed in a wider type or it would overflow.
    setRow(lists.read, 1, BACnetRead::Device, BACnetRead::Position, BACnetRead::NumByte, "2147483647", "255");
    mergeEdeObjects({object(0, 1, false)}, {"1", false, false}, lists);
    EXPECT_EQ(readCell(lists, 2, BACnetRead::Position), "2147483902");
}

TEST(EdeMerge, ShortListsGrowUpToTheirLastEntry)
{
    BACnetMasterLists lists;  // the window handed over no entries
    const EdeMergeResult result = mergeEdeObjects({object(1, 1, true)}, {"5", false, false}, lists);
    EXPECT_EQ(result.rowsWritten, 2);
    // The list grows only to the row that was filled, not to its full length.
    ASSERT_EQ(lists.read.size(), 1);
    EXPECT_EQ(readCell(lists, 1, BACnetRead::Position), "0");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Device), "5");
}

TEST(EdeMerge, KorvanteRowsTakeTheGatewayValuesWhilePositionsStillGrow)
{
    // The first object carries gateway values and the second none, which shows both sources in one
    // import.
    BACnetMasterLists lists = emptyLists();
    TBACnet_Var obj = object(1, 4, true);
    obj.PositionRead = "20";
    obj.StartBitRead = "3";
    obj.PositionWrite = "40";
    obj.StartBitWrite = "5";
    obj.OnChange = true;
    obj.OnTimer = true;
    obj.PollTimeRead = "500";
    obj.PollTimeWrite = "600";
    obj.Priority = "8";
    obj.IP_Address = "10.0.0.7";
    TBACnet_Var second = object(3, 5, false);
    // The second option turns on the variant's rules, so row 1 gets position 20 from the object
    // where an empty list would otherwise give 0.
    mergeEdeObjects({obj, second}, {QStringLiteral("1.1.1.1"), true, false}, lists);
    using namespace BACnetRead;
    EXPECT_EQ(readCell(lists, 1, Device), "10.0.0.7");
    EXPECT_EQ(readCell(lists, 1, PollTime), "500");
    EXPECT_EQ(readCell(lists, 1, Position), "20");
    EXPECT_EQ(readCell(lists, 1, StartBit), "3");
    EXPECT_TRUE(readCell(lists, 1, DestinationNetwork).isEmpty());
    EXPECT_EQ(readCell(lists, 2, Position), "");  // the variant's own position, empty here
    EXPECT_EQ(readCell(lists, 2, Device), "1.1.1.1") << "a line without an address takes the typed one";
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Device), "10.0.0.7");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Priority), "8");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::OnChange), "Y");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::OnCMD), "N");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::OnTimer), "Y");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::PollTime), "600");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::Position), "40");
    EXPECT_EQ(writeCell(lists, 1, BACnetWrite::StartBit), "5");
}

TEST(EdeMerge, EvenPositionsKeepEveryImportedPositionEven)
{
    BACnetMasterLists lists = emptyLists();
    setRow(lists.read, 1, BACnetRead::Device, BACnetRead::Position, BACnetRead::NumByte, "0", "3");
    // The third option turns on even positions. The row in use ends at 0 + 3 = 3, so the first
    // import is raised to 4, and every later sum starts from the raised value, not from the odd
    // one.
    mergeEdeObjects({object(3, 1, false), object(0, 2, false), object(3, 3, false)}, {"1", false, true}, lists);
    EXPECT_EQ(readCell(lists, 2, BACnetRead::Position), "4");
    EXPECT_EQ(readCell(lists, 3, BACnetRead::Position), "6");   // 4 + 1, raised to 6
    EXPECT_EQ(readCell(lists, 4, BACnetRead::Position), "10");  // 6 + 4
}

} // namespace
