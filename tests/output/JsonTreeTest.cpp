/*
 * Builds small trees through the JsonValue factories and checks both ways out of them: the text
 * that Json_Text returns, and the file that Save_Json_File makes of a tree, read back from a
 * temporary program folder. The file is the compact text followed by CR LF. A save that fails
 * throws OutputError and leaves the earlier file, which is why the bad numbers are saved over a
 * file whose bytes are known.
 */
#include "output/JsonTree.h"

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "support/TempProgramDir.h"

TEST(JsonTree, Escaping)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("/\"\n"), "\"\\/\\\"\\n\""},
        {QStringLiteral("\\n"), "\"\\\\n\""},  // a certificate line break as stored: two backslashes and n
        {QStringLiteral("\b\t\f\r"), "\"\\b\\t\\f\\r\""},
        {QStringLiteral("\u00e9\u20ac"), "\"\\u00E9\\u20AC\""},
        {QString(QChar(0x1f)) + QChar(0x0b) + QChar(0), "\"\\u001F\\u000B\\u0000\""},
        {QStringLiteral("\x7f ~"), "\"\x7f ~\""},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\"\\uD83D\\uDE00\""},
        {QString(), "\"\""},
    };
    for (const auto &[text, json] : cases)
        EXPECT_EQ(Json_Text(JsonValue::string(text)), json) << json.data();
}

TEST(JsonTree, ValuesAndOrder)
{
    JsonValue root = JsonValue::object();
    root.add(QStringLiteral("z"), JsonValue::integer(-1));
    root.add(QStringLiteral("a"), JsonValue::integer(0));
    root.add(QStringLiteral("a"), JsonValue::boolean(true));
    // add hands back a reference to the array inside root, so the appends below reach the tree
    // itself; they are finished before root gets its next member.
    JsonValue &list = root.add(QStringLiteral("list"), JsonValue::array());
    list.append(JsonValue::null());
    list.append(JsonValue::boolean(false));
    list.append(JsonValue::object());
    list.append(JsonValue::array());
    root.add(QStringLiteral("port"), JsonValue::numberText(QStringLiteral("1883")));
    // 010 is not a valid JSON number, so the text is read as a value and comes out as 10.
    root.add(QStringLiteral("time"), JsonValue::numberText(QStringLiteral("010")));
    EXPECT_EQ(Json_Text(root),
              QByteArray("{\"z\":-1,\"a\":0,\"a\":true,\"list\":[null,false,{},[]],\"port\":1883,\"time\":10}"));
}

TEST(JsonTree, SavedFiles)
{
    TempProgramDir dir;
    JsonValue root = JsonValue::object();
    root.add(QStringLiteral("path"), JsonValue::string(QStringLiteral("/\"\n")));
    const QString path = dir.filePath(QStringLiteral("network.json"));
    Save_Json_File(root, path);
    const QByteArray first = dir.read(QStringLiteral("network.json"));
    EXPECT_EQ(first, QByteArray("{\"path\":\"\\/\\\"\\n\"}\r\n"));
    // 17 bytes of JSON, with two each for the escaped slash, quote and line break, and then CR LF.
    EXPECT_EQ(first.size(), 19);
    Save_Json_File(root, path);
    EXPECT_EQ(dir.read(QStringLiteral("network.json")), first);

    // A number that is none, or a file that cannot be made, stops with a message naming the file.
    for (const QString &bad : {QString(), QStringLiteral("12a"), QStringLiteral("1,2"), QStringLiteral("-")}) {
        JsonValue number = JsonValue::object();
        number.add(QStringLiteral("port"), JsonValue::numberText(bad));
        try {
            Save_Json_File(number, path);
            ADD_FAILURE() << "saved " << bad.toStdString();
        } catch (const OutputError &error) {
            EXPECT_TRUE(error.message.contains(QStringLiteral("network.json"))) << error.message.toStdString();
        }
    }
    EXPECT_EQ(dir.read(QStringLiteral("network.json")), first) << "a refused file leaves the old one";
    // The folder no/bin does not exist, and a save does not make it.
    EXPECT_THROW(Save_Json_File(root, dir.filePath(QStringLiteral("no/bin/vpn.json"))), OutputError);
}
