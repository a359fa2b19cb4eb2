/*
 * Checks the JSON text that JsonWriter builds from chained calls, and its way to disk. Members
 * appear in the order of the calls. Save_Json_File hands the finished text to a PendingFiles, and
 * the file itself appears only with save(). Errors therefore show at two points: a bad number when
 * the text is handed over, an unusable path when it is saved.
 */
#include "common/JsonWriter.h"

#include <utility>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/PendingFiles.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

TEST(JsonWriter, Escaping)
{
    // The output is pure ASCII: a character beyond it is written as its UTF-16 units in upper-case
    // hex, so the emoji U+1F600 becomes the pair D83D and DE00. Control characters without a short
    // form use the same notation, while 0x7F passes unchanged.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("/\"\n"), "\"\\/\\\"\\n\""},
        {QStringLiteral("\\n"), "\"\\\\n\""}, // a certificate line break as stored: two backslashes and n
        {QStringLiteral("\b\t\f\r"), "\"\\b\\t\\f\\r\""},
        {QStringLiteral("\u00e9\u20ac"), "\"\\u00E9\\u20AC\""},
        {QString(QChar(0x1f)) + QChar(0x0b) + QChar(0), "\"\\u001F\\u000B\\u0000\""},
        {QStringLiteral("\x7f ~"), "\"\x7f ~\""},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\"\\uD83D\\uDE00\""},
        {QString(), "\"\""},
    };
    for (const auto &[text, json] : cases) {
        EXPECT_EQ(JsonWriter().string(text).text(), json) << json.data();
        // The same text as UTF-8, as a parsed project file gives it.
        const QByteArray utf8 = text.toUtf8();
        // The size is passed explicitly because one case contains a zero character, at which a
        // view built from the pointer alone would end.
        EXPECT_EQ(JsonWriter().string(std::string_view(utf8.constData(), size_t(utf8.size()))).text(), json)
            << json.data();
    }
}

TEST(JsonWriter, ValuesAndOrder)
{
    JsonWriter json;
    json.beginObject();
    json.name("z").integer(-1);
    json.name("a").integer(0);
    // A repeated name is neither merged nor refused; both members are written.
    json.name("a").boolean(true);
    json.name("list").beginArray();
    json.null();
    json.boolean(false);
    json.beginObject().endObject();
    json.beginArray().endArray();
    json.endArray();
    json.name("port").numberText(QStringLiteral("1883"));
    // Number text is parsed and written anew, as JSON forbids leading zeros: "010" becomes 10.
    json.name("time").numberText(QStringLiteral("010"));
    json.name("max").numberText(QStringLiteral("2147483647"));
    json.name("min").numberText(QStringLiteral("-2147483648"));
    json.endObject();
    EXPECT_EQ(json.text(),
        QByteArray("{\"z\":-1,\"a\":0,\"a\":true,\"list\":[null,false,{},[]],\"port\":1883,\"time\":10,"
                   "\"max\":2147483647,\"min\":-2147483648}"));
}

TEST(JsonWriter, SavedFiles)
{
    TempProgramDir dir;
    const ProgramState st(205, dir.path());  // faults are told in texts of the text table
    // Builds a new writer for each call, since Save_Json_File is given the writer as a temporary.
    const auto root = [] {
        JsonWriter json;
        json.beginObject().name("path").string(QStringLiteral("/\"\n")).endObject();
        return json;
    };
    const QString path = dir.filePath(QStringLiteral("network.json"));
    PendingFiles output;
    Save_Json_File(root(), path, output);
    EXPECT_FALSE(dir.exists(QStringLiteral("network.json"))) << "handed over, not yet saved";
    output.save();
    const QByteArray first = dir.read(QStringLiteral("network.json"));
    EXPECT_EQ(first, QByteArray("{\"path\":\"\\/\\\"\\n\"}\r\n"));
    // 16 bytes for the opening brace, name, colon and value, one for the closing brace and two for
    // the line end.
    EXPECT_EQ(first.size(), 19);

    // A number that is none stops with a message naming the file, and nothing is handed over.
    for (const QString &bad : {QString(), QStringLiteral("12a"), QStringLiteral("1,2"), QStringLiteral("-"),
             QStringLiteral("2147483648"), QStringLiteral("-2147483649"), QStringLiteral("4294967296")}) {
        JsonWriter number;
        // Stands outside the try block: a bad number must not throw here, only when the text is
        // handed over. The accepted range is that of a signed 32-bit integer, and 4294967296 would
        // wrap to 0 if it were merely cut to 32 bits.
        number.beginObject().name("port").numberText(bad).endObject();
        PendingFiles refused;
        try {
            Save_Json_File(std::move(number), path, refused);
            ADD_FAILURE() << "saved " << bad.toStdString();
        } catch (const OutputError &error) {
            EXPECT_TRUE(error.message.contains(QStringLiteral("network.json"))) << error.message.toStdString();
        }
        // Had the refused text been queued after all, this would overwrite the good file and the
        // comparison after the loop would fail.
        refused.save();
    }
    EXPECT_EQ(dir.read(QStringLiteral("network.json")), first) << "a refused file leaves the old one";

    // A file that cannot be made stops the save, naming it.
    PendingFiles nowhere;
    // The folder no/bin does not exist, but handing over does not touch the disk, so only save()
    // throws.
    Save_Json_File(root(), dir.filePath(QStringLiteral("no/bin/vpn.json")), nowhere);
    EXPECT_THROW(nowhere.save(), OutputError);
}
