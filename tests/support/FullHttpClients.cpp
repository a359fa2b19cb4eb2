/*
 * Builds a large XML text and the certificate files it names by appending pieces to one byte
 * array. fullHttpClientsXml() calls addClient() for each client, which calls addRule() for each
 * rule and that addTemplate(). Which branch a client or rule takes depends only on remainders of
 * its index, so the output is the same on each run and a test can work out what a given rule
 * holds.
 */
#include "support/FullHttpClients.h"

#include <charconv>

namespace {

// Appends the pieces in order: texts, and numbers written in decimal.
void add(QByteArray &xml, const char *text)
{
    xml.append(text);
}

// Twelve characters hold the longest 32-bit value, -2147483648, which has eleven. to_chars writes
// no closing zero, so the length comes from the pointer it returns.
void add(QByteArray &xml, int value)
{
    char digits[12];
    xml.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

// Each piece goes to one of the two plain overloads above, which win over the template for a
// single argument; without them the call would recurse.
template<class... Pieces> void add(QByteArray &xml, const Pieces &...pieces)
{
    (add(xml, pieces), ...);
}

// Four kinds of template: plain JSON, line ends with a backslash and a slash, accented letters with the euro sign
// and an emoji (raw UTF-8), and control characters given as character references.
void addTemplate(QByteArray &xml, int rule)
{
    // Rules 0, 4, 8 and so on take the first kind, rules 3, 7, 11 the last.
    switch (rule % 4) {
    case 0:
        add(xml, "{&quot;value&quot;:$VALUE$,&quot;rule&quot;:", rule, "}");
        break;
    case 1:
        add(xml, "line 1&#10;line 2&#13;&#10;&#9;tab \\ back/slash");
        break;
    case 2:
        add(xml, "Temp\xC3\xA9rature \xE2\x82\xAC \xF0\x9F\x98\x80 $VALUE$");
        break;
    default:
        add(xml, "ctl&#1;&#8;&#12;&#31;&#127;&#x85;&#xFEFF; &lt;v&gt; &amp; $VALUE$");
    }
}

void addRule(QByteArray &xml, int client, int rule)
{
    // Rules 96, 193, 290, 387 and 484 are disabled. Every fifth rule writes, its word in lower
    // case between blanks.
    add(xml, "<Rule Enable=\"", rule % 97 != 96 ? "Y" : "N", "\" Read=\"", rule % 5 == 0 ? " write " : "Read",
        "\" Method=\"", rule % 2 ? "POST" : "GET", "\" Path=\"");
    // Rules 100, 201, 302, 403 and 504 keep an empty path.
    if (rule % 101 != 100)
        add(xml, "/api/v1/c", client, "/point/", rule);
    // Leading blanks and a plus sign are whole numbers too.
    add(xml, "\" TimeOut=\"");
    // Rule 27 gets " 28", rule 28 "+5" and rule 29 "10".
    if (rule % 3 == 0)
        add(xml, " ", rule % 30 + 1);
    else
        add(xml, rule % 3 == 1 ? "+5" : "10");
    // The tests run both ways: a remainder of 0 means Y in all three flags, but for TemplateType
    // it means that the attribute is left out, as in rules 0, 11 and 22.
    add(xml, "\" OnChange=\"", rule % 3 ? "N" : "Y", "\" OnCommand=\"", rule % 7 ? "N" : "Y", "\" OnTimer=\"",
        rule % 2 == 0 ? "Y" : "N", "\" Time=\"", 1000 + rule, "\"", rule % 11 ? " TemplateType=\"json\"" : "",
        " Template=\"");
    addTemplate(xml, rule);
    add(xml, "\" Mnemonic=\"m", rule,
        "\"><Headers_List>"
        "<Header Enable=\"Y\" Key=\"Accept\" Value=\"application/json\" Mnemonic=\"\"/>"
        "<Header Enable=\"",
        rule % 5 ? "N" : "Y",
        "\" Key=\"X-Note/\xC3\xA9\" Value=\"&quot;q&quot; \\ \xE2\x82\xAC\" Mnemonic=\"\"/>"
        "</Headers_List><Parameters_List><Parameter Enable=\"Y\" Key=\"id\" Value=\"",
        rule, "\" Mnemonic=\"\"/></Parameters_List></Rule>\n");
}

void addClient(QByteArray &xml, int client)
{
    // Clients 49 and 99 are disabled, each tenth uses TLS, and each twentieth also names
    // client.pem.
    add(xml, "<Client Enable=\"", client % 50 != 49 ? "Y" : "N", "\" URL=\"https://server", client,
        ".example:8443/\xC3\xBC\" EnableTLS=\"", client % 10 == 0 ? "Y" : "N", "\" ServerCert=\"ca", client,
        ".pem\" ClientCert=\"", client % 20 ? "" : "client.pem", "\" ClientKey=\"\" ClientKeyPass=\"p&quot;w/", client,
        "\" Mnemonic=\"\">\n<Rules_List>\n");
    for (int r = 0; r < 512; ++r)
        addRule(xml, client, r);
    add(xml, "</Rules_List>\n</Client>\n");
}

} // namespace

QByteArray fullHttpClientsXml()
{
    QByteArray xml;
    // 26 MiB for 51,200 rules, about 532 bytes each, spares the array repeated growing and
    // copying.
    xml.reserve(26 << 20);
    add(xml, "<HTTP_REST_Client>\n<Clients_List>\n");
    for (int c = 0; c < 100; ++c)
        addClient(xml, c);
    add(xml, "</Clients_List>\n</HTTP_REST_Client>\n<!--SW_VERSION = 1.000-->\n");
    return xml;
}

std::vector<std::pair<QString, QByteArray>> fullHttpClientsCertificates()
{
    std::vector<std::pair<QString, QByteArray>> files;
    // The step of 10 must match the TLS condition in addClient(): ca0.pem to ca90.pem.
    for (int c = 0; c < 100; c += 10) {
        QByteArray pem;
        add(pem, "-----BEGIN CERTIFICATE-----\r\nMIIB/ca", c, "+=\r\n-----END CERTIFICATE-----\r\n");
        files.emplace_back(QStringLiteral("ca%1.pem").arg(c), pem);
    }
    // Ends its lines with LF and has no line end after the last, unlike the CRLF files above.
    files.emplace_back(
        QStringLiteral("client.pem"), "-----BEGIN CERTIFICATE-----\nMIIB/client+=\n-----END CERTIFICATE-----");
    return files;
}
