/*
 * Checks the HTTP REST client's logic without opening a window: the summaries of a rule's entries,
 * the check for the first fault, the row commands on a fixed-length rule list, the XML file, and
 * the editing object that puts off reading a client's rules. The saved file is tested in two ways:
 * it is read back and compared with what was saved, and its bytes are compared with those of a
 * second writer in this test that builds a pugixml document. Tests that need files or message
 * texts use a fixture with a temporary directory and the default strings.
 */
#include <functional>

#include <QList>

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "services/HttpClientChecks.h"
#include "services/HttpClientEdits.h"
#include "services/HttpClientFile.h"
#include "services/HttpClientModel.h"
#include "services/HttpClientRules.h"
#include "support/TempProgramDir.h"

namespace {

// The values are passed in the order in which THeaderParam declares its fields, so a change of
// that order has to be followed here.
THeaderParam entry(bool enable, const char *key, const char *value, const char *mnemonic = "")
{
    return {enable, QString::fromUtf8(key), QString::fromUtf8(value), QString::fromUtf8(mnemonic)};
}

// A rule that passes the check.
TRule goodRule(const char *path = "/values")
{
    // The rule is enabled and off the timer by default, so its time may stay empty, while a
    // timeout is required in any case.
    TRule rule;
    rule.FReadOpt = QStringLiteral("Read");
    rule.FMethod = QStringLiteral("GET");
    rule.FPath = QString::fromUtf8(path);
    rule.FTimeOut = QStringLiteral("10");
    rule.FTemplateType = QStringLiteral("json");
    rule.FTemplate = QStringLiteral("$VALUE$");
    return rule;
}

TClient enabledClient()
{
    // The rule slots stay empty; tests that need rules fill them in.
    TClient client;
    client.FEnable = true;
    client.FURL = QStringLiteral("http://server.example/api");
    return client;
}

// The bytes of the file as it was saved from a document built whole, the reference of the streamed save.
QByteArray documentWriterBytes(const TempProgramDir &dir, const QList<TClient> &clients, int productType)
{
    // Each lambda appends an attribute, so the order of the calls below is the order of the
    // attributes in the file.
    const auto flag = [](pugi::xml_node element, const char *name, bool value) {
        element.append_attribute(name) = value ? "Y" : "N";
    };
    // The value is passed as a plain C string, so it ends at the first zero character: "cut", a
    // zero and "here" is written as "cut".
    const auto text = [](pugi::xml_node element, const char *name, const QString &value) {
        element.append_attribute(name) = value.toUtf8().constData();
    };
    const auto entries = [&](pugi::xml_node rule, const char *listName, const char *entryName,
                             const QList<THeaderParam> &list) {
        // The list element is added before its entries, so a rule without entries still gets an
        // empty element.
        pugi::xml_node listElement = rule.append_child(listName);
        for (const THeaderParam &each : list) {
            pugi::xml_node element = listElement.append_child(entryName);
            flag(element, "Enable", each.FEnable);
            text(element, "Key", each.FKey);
            text(element, "Value", each.FValue);
            text(element, "Mnemonic", each.FMnemonic);
        }
    };
    pugi::xml_document document;
    // append_child returns the new child, so this is the inner Clients_List. The comment is added
    // to the document itself and therefore follows the root element.
    pugi::xml_node list = document.append_child("HTTP_REST_Client").append_child("Clients_List");
    document.append_child(pugi::node_comment)
        .set_value(productType == 222 ? "SW_VERSION = 1.001" : "SW_VERSION = 1.000");
    for (const TClient &client : clients) {
        pugi::xml_node element = list.append_child("Client");
        flag(element, "Enable", client.FEnable);
        text(element, "URL", client.FURL);
        flag(element, "EnableTLS", client.FEnableTLS);
        text(element, "ServerCert", client.FServerCert);
        text(element, "ClientCert", client.FClientCert);
        text(element, "ClientKey", client.FClientKey);
        text(element, "ClientKeyPass", client.FClientKeyPass);
        text(element, "Mnemonic", client.FMnemonic);
        // Every slot is written, used or not, so the position of a Rule element is the rule's row.
        pugi::xml_node rules = element.append_child("Rules_List");
        for (const TRule &rule : client.Rules_List) {
            pugi::xml_node ruleElement = rules.append_child("Rule");
            flag(ruleElement, "Enable", rule.FEnable);
            text(ruleElement, "Read", rule.FReadOpt);
            text(ruleElement, "Method", rule.FMethod);
            text(ruleElement, "Path", rule.FPath);
            text(ruleElement, "TimeOut", rule.FTimeOut);
            flag(ruleElement, "OnChange", rule.FOnChange);
            flag(ruleElement, "OnCommand", rule.FOnCommand);
            flag(ruleElement, "OnTimer", rule.FOnTimer);
            text(ruleElement, "Time", rule.FTime);
            text(ruleElement, "TemplateType", rule.FTemplateType);
            text(ruleElement, "Template", rule.FTemplate);
            text(ruleElement, "Mnemonic", rule.FMnemonic);
            entries(ruleElement, "Headers_List", "Header", rule.Headers_List);
            entries(ruleElement, "Parameters_List", "Parameter", rule.Parameters_List);
        }
    }
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The reference has
    // its own file name, so it does not overwrite the file it is compared with.
    EXPECT_TRUE(saveXmlFile(document, dir.filePath(QStringLiteral("reference.xml")), XmlLayout::Compact));
    return dir.read(QStringLiteral("reference.xml"));
}

class HttpClientCore : public testing::Test
{
protected:
    // Runs before each test body, so the message texts are there when a check composes a fault.
    HttpClientCore() : st(205, dir.path()) { st.Lang_Strings.Load_Default_Strings(QStringLiteral("admin")); }

    // Must stay above the state, which is built after it and takes its path.
    TempProgramDir dir;
    ProgramState st;
};

} // namespace

TEST(HttpClientModel, SummariesJoinTheEntries)
{
    TRule rule;
    // No entries give an empty string, not a pair of empty braces.
    EXPECT_EQ(rule.GetHeaders(), QString());
    rule.Headers_List = {entry(true, "Accept", "text/plain", "m"), entry(false, "Host", "example")};
    rule.Parameters_List = {entry(true, "id", "")};
    // The enabled flag appears as 1 or 0, and the mnemonic is left out: "m" is not in the text.
    EXPECT_EQ(rule.GetHeaders(),
              QStringLiteral("{[En=1, Key=Accept, Value=text/plain],[En=0, Key=Host, Value=example]}"));
    EXPECT_EQ(rule.GetParameters(), QStringLiteral("{[En=1, Key=id, Value=]}"));
}

TEST_F(HttpClientCore, CheckGivesTheFirstFaultOfTheRulesTheConverterCarries)
{
    struct Case {
        const char *name;
        std::function<void(QList<TClient> &)> change;
        int textId;  // 0: passes
        // Empty where only the number is compared.
        QString text;
    };
    // The explicit return type matters: without it the lambda would return a copy, and the cases
    // would change that instead of the list. The number counts from 1, as in the messages.
    const auto rule = [](QList<TClient> &clients, int number) -> TRule & {
        return clients[0].Rules_List[number - 1];
    };
    // The fault numbers do not follow the order of the checks: a missing template type, 3174, is
    // found before a missing template, 3173.
    const QList<Case> cases{
        {"good rules pass", [](QList<TClient> &) {}, 0, {}},
        {"an empty rule: left out, the rules after it are checked",
         [&](QList<TClient> &c) {
             // A new rule has no path and holds nothing, so it is passed over. The fault in row 2
             // shows that the check goes on after it.
             rule(c, 1) = TRule();
             rule(c, 2).FMethod.clear();
         },
         3169, QStringLiteral("Error in Clietn Row 1 and in Rule Row 2! Method cannot be empty")},
        {"no path in an enabled rule that holds anything: refused",
         [&](QList<TClient> &c) { rule(c, 1).FPath.clear(); }, 3170,
         QStringLiteral("Error in Clietn Row 1 and in Rule Row 1! Path is not correct")},
        {"no path in a disabled rule: kept as it is",
         [&](QList<TClient> &c) {
             // The same missing path is a fault in the case above; only the enabled flag differs.
             rule(c, 1).FPath.clear();
             rule(c, 1).FEnable = false;
         },
         0, {}},
        {"disabled rule skipped",
         [&](QList<TClient> &c) {
             rule(c, 1).FEnable = false;
             rule(c, 1).FReadOpt.clear();
         },
         0, {}},
        {"disabled client skipped",
         [&](QList<TClient> &c) {
             // The blank Read would give 3168 in an enabled client.
             c[0].FEnable = false;
             rule(c, 1).FReadOpt.clear();
         },
         0, {}},
        {"blank read", [&](QList<TClient> &c) { rule(c, 2).FReadOpt = QStringLiteral(" "); }, 3168,
         QStringLiteral("Error in Clietn Row 1 and in Rule Row 2! Read cannot be empty")},
        {"timeout 0", [&](QList<TClient> &c) { rule(c, 1).FTimeOut = QStringLiteral("0"); }, 3171,
         QStringLiteral("Error in Clietn Row 1 and in Rule Row 1! Timeout must between 1 and 100000 seconds")},
        {"timeout 100001", [&](QList<TClient> &c) { rule(c, 1).FTimeOut = QStringLiteral("100001"); }, 3171, {}},
        {"timeout no number", [&](QList<TClient> &c) { rule(c, 1).FTimeOut = QStringLiteral("x"); }, 3171, {}},
        {"timeout 100000", [&](QList<TClient> &c) { rule(c, 1).FTimeOut = QStringLiteral("100000"); }, 0, {}},
        {"time unchecked without timer", [&](QList<TClient> &c) { rule(c, 1).FTime = QStringLiteral("0"); }, 0, {}},
        {"time 10000000 on timer",
         [&](QList<TClient> &c) {
             // The highest time allowed; the next case is one above it.
             rule(c, 1).FOnTimer = true;
             rule(c, 1).FTime = QStringLiteral("10000000");
         },
         0, {}},
        {"time 10000001 on timer",
         [&](QList<TClient> &c) {
             rule(c, 1).FOnTimer = true;
             rule(c, 1).FTime = QStringLiteral("10000001");
         },
         3172,
         QStringLiteral("Error in Clietn Row 1 and in Rule Row 1! Time must between 1 and 10000000 milliseconds")},
        {"no template type and no template: the type first",
         [&](QList<TClient> &c) {
             // Both are missing, so the number shows which is looked at first.
             rule(c, 1).FTemplateType.clear();
             rule(c, 1).FTemplate.clear();
         },
         3174, {}},
        {"no template", [&](QList<TClient> &c) { rule(c, 1).FTemplate = QStringLiteral("  "); }, 3173, {}},
        {"second client numbered 2",
         [&](QList<TClient> &c) {
             // The copy is enabled and its rules pass, so the cleared method is the only fault and
             // has to be reported for client row 2.
             c.append(c[0]);
             c[1].Rules_List[0].FMethod.clear();
         },
         3169, QStringLiteral("Error in Clietn Row 2 and in Rule Row 1! Method cannot be empty")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from one enabled client with good rules in rows 1 and 2 and empty slots
        // after them.
        QList<TClient> clients{enabledClient()};
        clients[0].Rules_List[0] = goodRule("/a");
        clients[0].Rules_List[1] = goodRule("/b");
        each.change(clients);
        const std::optional<HttpClientFault> fault = checkHttpClients(clients);
        EXPECT_EQ(fault ? fault->textId : 0, each.textId);
        // Several cases share a number, so the text is compared only where the case gives one.
        if (fault && !each.text.isEmpty()) {
            EXPECT_EQ(fault->text, each.text);
        }
    }
    // An empty list has nothing to check and passes.
    EXPECT_FALSE(checkHttpClients({}));
    EXPECT_FALSE(checkHttpClients({enabledClient()})) << "a new client's empty rules pass";
}

TEST(HttpClientRules, CopyPasteInsertAndDelete)
{
    QList<TRule> rules(MaxRules);
    rules[0] = goodRule("/three");
    // Three entries here against one in the next rule: if anything of the first copy survived the
    // second, the count after the paste would show it.
    rules[0].Headers_List = {entry(true, "A", "1"), entry(true, "B", "2"), entry(false, "C", "3")};
    rules[1] = goodRule("/one");
    rules[1].FTemplateType = QStringLiteral("raw");
    rules[1].Headers_List = {entry(true, "D", "4")};
    rules[1].Parameters_List = {entry(true, "p", "5")};

    EXPECT_FALSE(pasteRule(rules, 5, std::nullopt)) << "no copy yet";
    // Copied first and then replaced by the copy of row 2, so the paste has to bring the later
    // one.
    std::optional<TRule> copied = copyRule(rules, 1);
    copied = copyRule(rules, 2);
    ASSERT_TRUE(pasteRule(rules, 5, copied));
    EXPECT_EQ(rules[4], rules[1]);
    EXPECT_EQ(rules[4].Headers_List.size(), 1);
    EXPECT_EQ(rules[4].FTemplateType, QStringLiteral("raw"));

    // Delete Row 5: the rules below move up and an empty, enabled rule ends the list.
    rules[5] = goodRule("/six");
    // With a marked rule in row 6 and another in the last row, the shift can be seen at both ends:
    // index 5 moves to 4, and the last index moves up by one.
    rules[MaxRules - 1] = goodRule("/last");
    deleteRule(rules, 5);
    EXPECT_EQ(rules.size(), MaxRules);
    EXPECT_EQ(rules[4].FPath, QStringLiteral("/six"));
    EXPECT_EQ(rules[MaxRules - 2].FPath, QStringLiteral("/last"));
    EXPECT_EQ(rules[MaxRules - 1], TRule());

    // Insert Row while the last slot is in use would lose it: refused, nothing moves.
    rules[MaxRules - 1].Parameters_List = {entry(false, "k", "")};
    // The whole list is kept for comparison, so a refused insert that moved any rule would be
    // noticed.
    const QList<TRule> full = rules;
    EXPECT_FALSE(insertRule(rules, 1));
    EXPECT_EQ(rules, full);
    rules[MaxRules - 1] = TRule();
    rules[MaxRules - 1].FOnTimer = true;  // truth values alone leave a slot free
    ASSERT_TRUE(insertRule(rules, 1));
    EXPECT_EQ(rules.size(), MaxRules);
    EXPECT_EQ(rules[0], TRule());
    // The first rule moved from index 0 to 1, and the free last slot dropped out, which keeps the
    // length.
    EXPECT_EQ(rules[1].FPath, QStringLiteral("/three"));
}

TEST_F(HttpClientCore, FileRoundTripKeepsEveryFieldInTheWrittenOrder)
{
    // The second client is a new one apart from its address and mnemonic, so defaults go through
    // the file as well.
    QList<TClient> clients{enabledClient(), TClient()};
    clients[0].FEnableTLS = true;
    clients[0].FServerCert = QStringLiteral("server.pem");
    clients[0].FClientCert = QStringLiteral("client.pem");
    clients[0].FClientKey = QStringLiteral("client.key");
    clients[0].FClientKeyPass = QStringLiteral("pässword");
    clients[0].FMnemonic = QStringLiteral("first");
    // The reference stays valid because the rule list is not resized while it is in use. Slot 3
    // has empty slots before it, so reading has to keep the position.
    TRule &rule = clients[0].Rules_List[3];
    rule = goodRule("/a?b=<c>&d");
    rule.FOnChange = true;
    rule.FOnCommand = true;
    rule.FOnTimer = true;
    rule.FTime = QStringLiteral("500");
    // Quotes and a line break have to survive an attribute value. The text comparison below stops
    // at Template=, so it is the read-back that checks them.
    rule.FTemplate = QStringLiteral("{\"v\":\"$VALUE$\"}\r\nline");
    rule.FMnemonic = QStringLiteral("m");
    rule.Headers_List = {entry(true, "Accept", "text/plain", "h1"), entry(false, "Host", "x")};
    rule.Parameters_List = {entry(true, "id", "7", "p1")};
    clients[1].FURL = QStringLiteral("https://second");
    clients[1].FMnemonic = QString(300, QChar(0xE9));  // longer than most values, and not ASCII

    const QString path = dir.filePath(QStringLiteral("HTTP_REST_Client.xml"));
    // The product type changes only the version comment; the rest of the file is expected to be
    // the same for both.
    for (int productType : {205, 222}) {
        SCOPED_TRACE(productType);
        ASSERT_TRUE(Save_HTTP_REST_Client_Configuration(path, clients, productType));
        const QByteArray text = dir.read(QStringLiteral("HTTP_REST_Client.xml"));
        EXPECT_TRUE(text.startsWith("<HTTP_REST_Client><Clients_List><Client Enable=\"Y\" URL="))
            << text.left(80).data();
        EXPECT_TRUE(text.contains(productType == 222 ? "<!--SW_VERSION = 1.001-->" : "<!--SW_VERSION = 1.000-->"));
        EXPECT_TRUE(text.contains("<Client Enable=\"Y\" URL=\"http://server.example/api\" EnableTLS=\"Y\" "
                                  "ServerCert=\"server.pem\" ClientCert=\"client.pem\" ClientKey=\"client.key\" "
                                  "ClientKeyPass=\"p\xc3\xa4ssword\" Mnemonic=\"first\">"));
        EXPECT_TRUE(text.contains("<Rule Enable=\"Y\" Read=\"Read\" Method=\"GET\" Path=\"/a?b=&lt;c>&amp;d\" "
                                  "TimeOut=\"10\" OnChange=\"Y\" OnCommand=\"Y\" OnTimer=\"Y\" Time=\"500\" "
                                  "TemplateType=\"json\" Template="));
        EXPECT_TRUE(text.contains("<Header Enable=\"Y\" Key=\"Accept\" Value=\"text/plain\" Mnemonic=\"h1\"/>"));
        EXPECT_TRUE(text.contains("<Parameter Enable=\"Y\" Key=\"id\" Value=\"7\" Mnemonic=\"p1\"/>"));
        EXPECT_EQ(text.count("<Rule "), 2 * MaxRules) << "every slot is written";

        // A new list in each round, so nothing from the round before can make the comparison
        // succeed.
        QList<TClient> read;
        const HttpClientFileRead outcome = Load_HTTP_REST_Client_Configuration(path, read);
        EXPECT_EQ(outcome.outcome, XmlRead::Loaded);
        EXPECT_EQ(read, clients);
    }
}

TEST_F(HttpClientCore, TheStreamedFileHoldsTheBytesOfTheDocumentWriter)
{
    // The values are chosen for what a writer has to escape or encode, since the streamed save
    // does this apart from the document writer and must reach the same bytes.
    QList<TClient> clients{enabledClient(), TClient(), TClient()};
    clients[0].FURL = QStringLiteral("http://h/?a=1&b=<2>&c=\"3\"&d='4'");
    // Whitespace and control characters in one value: a tab, a carriage return with line feed, the
    // code 2 and the code 127.
    clients[0].FClientKeyPass = QStringLiteral("tab\there\r\nnext\x02") + QChar(0x7f);
    // Characters that take two, three and four bytes in UTF-8, the last one a surrogate pair in
    // the QString.
    clients[0].FMnemonic = QStringLiteral("\u00e4\u20ac\U0001F600");
    TRule &rule = clients[0].Rules_List[0];
    rule = goodRule("/x?y=\"z\"");
    rule.FOnChange = true;
    rule.FTemplate = QStringLiteral("{\"v\":\"$VALUE$\"}\r\n\t<end>");
    // The second entry is disabled and wholly empty, yet it must still be written as an element.
    rule.Headers_List = {entry(true, "Accept", "a&b", "h\n"), entry(false, "", "")};
    rule.Parameters_List = {entry(true, "<id>", "'7'")};
    // The 300 characters become 600 bytes in UTF-8, and they sit in the last slot, at the end of
    // the client's rules.
    clients[0].Rules_List[MaxRules - 1].FMnemonic = QString(300, QChar(0xE9));
    // The reference ends the value at the zero character, so the streamed save has to write just
    // "cut".
    clients[1].FMnemonic = QStringLiteral("cut") + QChar(0) + QStringLiteral("here");
    const QString path = dir.filePath(QStringLiteral("HTTP_REST_Client.xml"));
    for (int productType : {205, 222}) {
        SCOPED_TRACE(productType);
        ASSERT_TRUE(Save_HTTP_REST_Client_Configuration(path, clients, productType));
        EXPECT_EQ(dir.read(QStringLiteral("HTTP_REST_Client.xml")), documentWriterBytes(dir, clients, productType));
    }
    // Without clients the list element closes itself, and the version comment is still written.
    ASSERT_TRUE(Save_HTTP_REST_Client_Configuration(path, {}, 205));
    EXPECT_EQ(dir.read(QStringLiteral("HTTP_REST_Client.xml")),
              "<HTTP_REST_Client><Clients_List/></HTTP_REST_Client><!--SW_VERSION = 1.000-->");
}

TEST_F(HttpClientCore, EditsReadAClientsRulesWhenFirstAskedForAndKeepEveryChange)
{
    // Address, mnemonic and entries are set for each client, and the first two carry its number,
    // so rules given to the wrong client would show in the comparison.
    QList<TClient> stored(3);
    for (int index = 0; index < 3; ++index) {
        stored[index].FURL = QStringLiteral("http://c%1").arg(index + 1);
        stored[index].Rules_List[0] = goodRule("/rule");
        stored[index].Rules_List[0].FMnemonic = QStringLiteral("of %1").arg(index + 1);
        stored[index].Rules_List[7].Headers_List = {entry(true, "Client", "x", "y")};
    }
    const QString path = dir.filePath(QStringLiteral("HTTP_REST_Client.xml"));
    ASSERT_TRUE(Save_HTTP_REST_Client_Configuration(path, stored, 205));

    HttpClientEdits edits;
    ASSERT_EQ(edits.open(path).outcome, XmlRead::Loaded);
    ASSERT_EQ(edits.size(), 3);
    // The fields of a client are there right after opening, without its rules.
    EXPECT_EQ(edits.fields(2).FURL, QStringLiteral("http://c3"));
    EXPECT_TRUE(edits.fields(2).Rules_List.isEmpty()) << "not read before it is asked for";
    // Asking for the whole client is what reads its rules; slot 8 with its entry is part of the
    // comparison.
    EXPECT_EQ(edits.client(1), stored[1]);

    // A change, a deletion before the third client is read and an added client: each client keeps its own rules.
    edits.client(1).Rules_List[0].FPath = QStringLiteral("/changed");
    // The second client moves to index 0 and the third, whose rules are still unread, to index 1.
    // Its rules must nevertheless come from the third Client element of the file.
    edits.removeAt(0);
    TClient added;
    added.FURL = QStringLiteral("http://added");
    edits.append(added);
    QList<TClient> expected{stored[1], stored[2], added};
    expected[0].Rules_List[0].FPath = QStringLiteral("/changed");
    // Asking for all clients also reads the rules that were still outstanding, while the changed
    // path must not be replaced by the one in the file.
    EXPECT_EQ(edits.all(), expected);

    // The edits were never saved, so the file still holds the stored clients.
    ASSERT_EQ(edits.open(path).outcome, XmlRead::Loaded);
    EXPECT_EQ(edits.all(), stored) << "opening again drops the changes";
}

TEST_F(HttpClientCore, FileFallbacksAndLimits)
{
    QList<TClient> read;
    EXPECT_EQ(Load_HTTP_REST_Client_Configuration(dir.filePath(QStringLiteral("none.xml")), read).outcome,
              XmlRead::Missing);
    EXPECT_TRUE(read.isEmpty());

    // Missing truth attributes are false, a missing template type empty; rules beyond the slots are not read.
    QByteArray text = "<?xml version=\"1.0\"?><!--x--><HTTP_REST_Client><Clients_List>"
                      "<Client URL=\"u\" ServerCert=\"\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\" "
                      "Mnemonic=\"\"><Rules_List>";
    // Three rules more than there are slots. The paths count from 0, so the last rule that is kept
    // has the path /511.
    for (int i = 0; i < MaxRules + 3; ++i)
        text += "<Rule Enable=\"Y\" Read=\"\" Method=\"\" Path=\"/" + QByteArray::number(i)
                + "\" TimeOut=\"\" Time=\"\" Template=\"\" Mnemonic=\"\"/>";
    text += "</Rules_List></Client></Clients_List></HTTP_REST_Client>";
    dir.write(QStringLiteral("c.xml"), text);
    EXPECT_EQ(Load_HTTP_REST_Client_Configuration(dir.filePath(QStringLiteral("c.xml")), read).outcome,
              XmlRead::Loaded);
    ASSERT_EQ(read.size(), 1);
    EXPECT_FALSE(read[0].FEnable);
    EXPECT_EQ(read[0].Rules_List.size(), MaxRules);
    EXPECT_EQ(read[0].Rules_List.last().FPath, QStringLiteral("/511"));
    // An FTP rule without this attribute makes its file damaged; here it only leaves the type
    // empty, not at some default.
    EXPECT_TRUE(read[0].Rules_List[0].FTemplateType.isEmpty());
}

TEST_F(HttpClientCore, ADamagedFileGivesNoClient)
{
    // An opening tag only, so that a case can put rules before the closing tag.
    const QByteArray client = "<Client Enable=\"Y\" URL=\"u\" EnableTLS=\"N\" ServerCert=\"\" ClientCert=\"\" "
                              "ClientKey=\"\" ClientKeyPass=\"\" Mnemonic=\"\">";
    // The truth attributes and TemplateType are missing on purpose or may be missing: the expected
    // faults name other attributes, so these do not count as damage.
    const QByteArray rule = "<Rule Enable=\"Y\" Read=\"\" Method=\"\" Path=\"\" TimeOut=\"\" Time=\"\" "
                            "Template=\"\" Mnemonic=\"\">";
    const auto file = [](const QByteArray &clients) {
        return "<HTTP_REST_Client><Clients_List>" + clients + "</Clients_List></HTTP_REST_Client>";
    };
    // Cases that need one attribute less make their own copy of a tag first, because replace
    // changes the array it is called on.
    const QByteArray good = client + "</Client>";
    struct Case {
        const char *name;
        QByteArray text;
        const char *fault;
    };
    // A fault names its place by numbers that count from 1, down to the entry of a list. Rules are
    // numbered within their client: the second rule of the second client is client 2, rule 2.
    // Cutting three characters breaks the closing root tag.
    const QList<Case> cases{
        {"not well-formed", file(good).chopped(3), "it is not well-formed XML"},
        {"client without URL", file(good + QByteArray(good).replace(" URL=\"u\"", "")),
         "client 2: the element Client has no attribute URL"},
        {"rule without Path",
         file(client + "<Rules_List>" + rule + "</Rule>" + QByteArray(rule).replace(" Path=\"\"", "")
              + "</Rule></Rules_List></Client>"),
         "client 1, rule 2: the element Rule has no attribute Path"},
        {"a later client's rule without Path",
         file(good + client + "<Rules_List>" + rule + "</Rule>" + QByteArray(rule).replace(" Path=\"\"", "")
              + "</Rule></Rules_List></Client>"),
         "client 2, rule 2: the element Rule has no attribute Path"},
        {"parameter without Value",
         file(client + "<Rules_List>" + rule
              + "<Parameters_List><Parameter Key=\"k\" Mnemonic=\"\"/></Parameters_List></Rule></Rules_List></Client>"),
         "client 1, rule 1, Parameters_List entry 1: the element Parameter has no attribute Value"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        dir.write(QStringLiteral("d.xml"), each.text);
        // Starts with one client, so the empty list below proves that a damaged file clears what
        // was there.
        QList<TClient> read{TClient()};
        const HttpClientFileRead outcome =
            Load_HTTP_REST_Client_Configuration(dir.filePath(QStringLiteral("d.xml")), read);
        EXPECT_EQ(outcome.outcome, XmlRead::Damaged);
        EXPECT_EQ(composedText(outcome.fault), QString::fromUtf8(each.fault));
        EXPECT_TRUE(read.isEmpty());

        // Opened for editing, the rules are checked at once although they are read later.
        HttpClientEdits edits;
        const HttpClientFileRead opened = edits.open(dir.filePath(QStringLiteral("d.xml")));
        EXPECT_EQ(opened.outcome, XmlRead::Damaged);
        // Both ways of reading have to find the same fault at the same place, even where it lies
        // in the rules of a later client.
        EXPECT_EQ(opened.fault, outcome.fault);
        EXPECT_EQ(edits.size(), 0);
    }
}
