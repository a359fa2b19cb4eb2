/*
 * Tests the endpoint list of the HTTP server in two parts: the check that finds the first faulty
 * row, and the saving and loading of the list as XML. Both work on rows of texts in the order
 * Enable, Endpoint, Method, Template, Mnemonic. The check reports a row number and the id of a
 * text. The file tests compare the saved bytes, read them back, and expect a fresh list whenever a
 * file is missing or damaged.
 */
#include "services/HttpServerChecks.h"
#include "services/HttpServerFile.h"

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// Template and mnemonic get harmless texts by default, since the cases of the check turn on the
// first three columns.
QStringList endpoint(const QString &enable, const QString &path, const QString &method,
    const QString &templateText = QStringLiteral("t"))
{
    return {enable, path, method, templateText, QStringLiteral("m")};
}

} // namespace

TEST(HttpServerChecks, FirstFaultOfTheEnabledEndpoints)
{
    // One list of rows with the first fault expected in it; rows are numbered from 1, which leaves
    // 0 free for a list that passes.
    struct Case {
        QList<QStringList> rows;
        int row; // 0: the list passes
        int textId;
    };
    const QString Y = QStringLiteral("Y");
    const QString N = QStringLiteral("N");
    const QString GET = QStringLiteral("GET");
    const QStringList good = endpoint(Y, QStringLiteral("/status/temperature"), GET);
    // The ids tell the faults apart: 2525 for a missing endpoint, 2526 for a leading backslash,
    // 2527 for a character that is not allowed and 2528 for a blank method. The order of the
    // checks shows as well: "bad one" with an empty method gives 2527, not 2528. Enable is
    // compared without the blanks around it but with its case, so " Y " is enabled and "y" is not.
    const Case cases[] = {
        {{good}, 0, 0},
        {{endpoint(Y, QStringLiteral("~user/file_1.json;rev=2"), QStringLiteral("POST"))}, 0, 0},
        {{good, endpoint(Y, QStringLiteral("\\status"), GET)}, 2, 2526},
        {{endpoint(Y, QStringLiteral("/a b"), GET)}, 1, 2527},
        // Blanks around the endpoint are not part of it.
        {{endpoint(Y, QStringLiteral("  /a  "), QStringLiteral(" GET "))}, 0, 0},
        {{endpoint(Y, QStringLiteral("/a?x=1"), GET)}, 1, 2527},
        {{endpoint(Y, QStringLiteral("/a#top"), GET)}, 1, 2527},
        {{endpoint(Y, QStringLiteral("/caf\u00e9"), GET)}, 1, 2527},
        {{endpoint(Y, QStringLiteral("/a\u4e00"), GET)}, 1, 2527},
        {{endpoint(Y, QStringLiteral("/a\"b"), GET)}, 1, 2527},
        {{endpoint(Y, QStringLiteral("/a{b}"), GET)}, 1, 2527},
        {{good, endpoint(Y, QStringLiteral("/b"), QStringLiteral("  "))}, 2, 2528},
        // Disabled rows are not checked, whatever they hold; so is a row whose Enable is not exactly "Y".
        {{endpoint(N, QStringLiteral("\\bad one"), QString()), good}, 0, 0},
        {{endpoint(QStringLiteral("y"), QStringLiteral("bad one"), QString())}, 0, 0},
        {{endpoint(QStringLiteral(" Y "), QStringLiteral("bad one"), GET)}, 1, 2527},
        // A row without an endpoint that holds anything fails on it, disabled or not; a row of blanks and its tick is
        // passed over, and the rows after it are checked.
        {{good, endpoint(N, QStringLiteral("   "), GET), good}, 2, 2525},
        {{good, {N, QStringLiteral("   ")}, endpoint(Y, QStringLiteral("bad one"), QString())}, 3, 2527},
    };
    for (const Case &c : cases) {
        // An empty optional means that no fault was found; it is turned into 0 below to match the
        // table.
        const std::optional<HttpServerFault> fault = checkHttpServerRows(c.rows);
        EXPECT_EQ(fault ? fault->row : 0, c.row) << c.rows.constLast().join(u'|').toStdString();
        EXPECT_EQ(fault ? fault->textId : 0, c.textId) << c.rows.constLast().join(u'|').toStdString();
    }
}

TEST(HttpServerChecks, EndpointCharacters)
{
    QString allowed;
    // Goes past ASCII up to 0x2FF, so that accented letters are shown to be refused as well. The
    // codes rise, so the collected string is in code order and the expected one must be too.
    for (char16_t code = 0; code < 0x300; ++code) {
        if (Endpoint_Chars(QChar(code)))
            allowed += QChar(code);
    }
    EXPECT_EQ(
        allowed, QStringLiteral("!$%&'()*+,-./0123456789:;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~"));
    // 10 digits, 52 letters and 19 other characters make 81.
    EXPECT_EQ(allowed.size(), 81);
}

TEST(HttpServerFile, SaveAndLoadBack)
{
    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("HTTP_REST_Server.xml"));
    // Starts from the fresh list and fills its first four rows, leaving the others as they are in
    // a new project.
    QList<QStringList> rows = freshHttpServerRows();
    rows[0] = {QStringLiteral("Y"), QStringLiteral(" /a "), QStringLiteral("GET"), QStringLiteral("<\"t\">"),
        QStringLiteral("\u00e9")};
    rows[1] = {QStringLiteral("N"), QStringLiteral("bad one"), QString(), QString(), QString()};
    rows[2] = {QStringLiteral("Y"), QStringLiteral(" "), QStringLiteral("GET"), QStringLiteral("x"), QString()};
    rows[3] = {QStringLiteral("Y"), QStringLiteral("/after"), QStringLiteral("GET"), QString(), QString()};

    // A row without an endpoint is never written; the rows after it are.
    ASSERT_TRUE(Save_HTTP_REST_Server(path, rows, 103));
    // Blanks around the endpoint are saved as typed, and a disabled row is saved even with a bad
    // endpoint. In the attribute the < and the quotes are escaped while the > stays, and the
    // accented letter becomes its two UTF-8 bytes. The version in the closing comment is 1.001
    // here for 103 and 1.000 below for 122.
    EXPECT_EQ(dir.read(QStringLiteral("HTTP_REST_Server.xml")),
        QByteArray(
            "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\" /a \" Method=\"GET\" Template=\"&lt;&quot;t&quot;>\""
            " Mnemonic=\"\xc3\xa9\"/><row Enable=\"N\" Endpoint=\"bad one\" Method=\"\" Template=\"\""
            " Mnemonic=\"\"/><row Enable=\"Y\" Endpoint=\"/after\" Method=\"GET\" Template=\"\" Mnemonic=\"\"/>"
            "</HTTP_REST_Server><!--SW_VERSION = 1.001-->"));

    const HttpServerFileRead read = Load_HTTP_REST_Server(path);
    EXPECT_EQ(read.outcome, XmlRead::Loaded);
    // The row without an endpoint leaves no gap: what was rows[3] comes back at index 2, and fresh
    // rows fill up the rest.
    QList<QStringList> expected = freshHttpServerRows();
    expected[0] = rows[0];
    expected[1] = rows[1];
    expected[2] = rows[3];
    EXPECT_EQ(read.rows, expected);

    // Saving a list without endpoints replaces the earlier file with an empty root element, and is
    // still a success.
    ASSERT_TRUE(Save_HTTP_REST_Server(path, freshHttpServerRows(), 122));
    EXPECT_EQ(
        dir.read(QStringLiteral("HTTP_REST_Server.xml")), QByteArray("<HTTP_REST_Server/><!--SW_VERSION = 1.000-->"));
}

TEST(HttpServerFile, MissingAndDamagedFiles)
{
    TempProgramDir dir;
    ProgramState st(122, dir.path());
    const QString path = dir.filePath(QStringLiteral("HTTP_REST_Server.xml"));
    // A missing file has an outcome of its own, apart from a damaged one, though both give the
    // fresh list.
    const HttpServerFileRead missing = Load_HTTP_REST_Server(path);
    EXPECT_EQ(missing.outcome, XmlRead::Missing);
    EXPECT_EQ(missing.rows, freshHttpServerRows());

    struct Case {
        QByteArray file;
        XmlRead outcome;
        QString fault;
    };
    // In the last case row 1 is complete and the fault is in row 2, so the fresh list expected
    // below proves that row 1 was thrown away too. The message counts rows from 1.
    const Case cases[] = {
        // A row without Enable is enabled.
        {"<HTTP_REST_Server><row Endpoint=\"/a\" Method=\"\" Template=\"\" Mnemonic=\"\"/></HTTP_REST_Server>",
            XmlRead::Loaded, QString()},
        // The root is looked up by its name, but a file is one document: another element beside it damages it.
        {"<Other/><HTTP_REST_Server><row Endpoint=\"/a\" Method=\"\" Template=\"\" Mnemonic=\"\"/></HTTP_REST_Server>",
            XmlRead::Damaged, QStringLiteral("it holds text or elements outside its root element")},
        {"<HTTP_REST_Server><row", XmlRead::Damaged, QStringLiteral("it is not well-formed XML")},
        {"<Other/>", XmlRead::Damaged, QStringLiteral("it has no HTTP_REST_Server element")},
        {"<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/a\" Method=\"\" Template=\"\" Mnemonic=\"\"/>"
         "<row Enable=\"Y\" Endpoint=\"/b\" Method=\"\" Template=\"\"/></HTTP_REST_Server>",
            XmlRead::Damaged, QStringLiteral("row 2 has no Mnemonic attribute")},
    };
    for (const Case &c : cases) {
        dir.write(QStringLiteral("HTTP_REST_Server.xml"), c.file);
        const HttpServerFileRead read = Load_HTTP_REST_Server(path);
        EXPECT_EQ(read.outcome, c.outcome) << c.file.constData();
        // A file that loads has to leave the fault empty, as its case expects an empty text.
        EXPECT_EQ(composedText(read.fault), c.fault) << c.file.constData();
        if (c.outcome == XmlRead::Loaded)
            EXPECT_EQ(read.rows.at(0), (QStringList {QStringLiteral("Y"), QStringLiteral("/a"), {}, {}, {}}));
        else
            EXPECT_EQ(read.rows, freshHttpServerRows()) << "nothing partly read is given";
    }
}
