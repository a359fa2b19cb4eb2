#include "support/FullHttpClients.h"

namespace {

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Four kinds of template: plain JSON, line ends with a backslash and a slash, accented letters with the euro sign
// and an emoji (raw UTF-8), and control characters given as character references.
QByteArray templateText(int rule)
{
    switch (rule % 4) {
    case 0:
        return "{&quot;value&quot;:$VALUE$,&quot;rule&quot;:" + number(rule) + "}";
    case 1:
        return "line 1&#10;line 2&#13;&#10;&#9;tab \\ back/slash";
    case 2:
        return "Temp\xC3\xA9rature \xE2\x82\xAC \xF0\x9F\x98\x80 $VALUE$";
    default:
        return "ctl&#1;&#8;&#12;&#31;&#127;&#x85;&#xFEFF; &lt;v&gt; &amp; $VALUE$";
    }
}

QByteArray rule(int client, int rule)
{
    const bool enabled = rule % 97 != 96;
    const QByteArray path = rule % 101 == 100 ? QByteArray() : "/api/v1/c" + number(client) + "/point/" + number(rule);
    // Leading blanks and a plus sign are whole numbers too.
    const QByteArray timeOut = rule % 3 == 0 ? " " + number(rule % 30 + 1) : rule % 3 == 1 ? "+5" : "10";
    const bool timed = rule % 2 == 0;
    return "<Rule Enable=\"" + QByteArray(enabled ? "Y" : "N") + "\" Read=\"" + (rule % 5 == 0 ? " write " : "Read")
        + "\" Method=\"" + (rule % 2 ? "POST" : "GET") + "\" Path=\"" + path + "\" TimeOut=\"" + timeOut
        + "\" OnChange=\"" + (rule % 3 ? "N" : "Y") + "\" OnCommand=\"" + (rule % 7 ? "N" : "Y") + "\" OnTimer=\""
        + (timed ? "Y" : "N") + "\" Time=\"" + number(1000 + rule) + "\"" + (rule % 11 ? " TemplateType=\"json\"" : "")
        + " Template=\"" + templateText(rule) + "\" Mnemonic=\"m" + number(rule)
        + "\"><Headers_List>"
          "<Header Enable=\"Y\" Key=\"Accept\" Value=\"application/json\" Mnemonic=\"\"/>"
          "<Header Enable=\""
        + (rule % 5 ? "N" : "Y")
        + "\" Key=\"X-Note/\xC3\xA9\" Value=\"&quot;q&quot; \\ \xE2\x82\xAC\" Mnemonic=\"\"/>"
          "</Headers_List><Parameters_List><Parameter Enable=\"Y\" Key=\"id\" Value=\""
        + number(rule) + "\" Mnemonic=\"\"/></Parameters_List></Rule>\n";
}

QByteArray client(int client)
{
    const bool enabled = client % 50 != 49;
    const bool tls = client % 10 == 0;
    QByteArray xml = "<Client Enable=\"" + QByteArray(enabled ? "Y" : "N") + "\" URL=\"https://server" + number(client)
        + ".example:8443/\xC3\xBC\" EnableTLS=\"" + (tls ? "Y" : "N") + "\" ServerCert=\"ca" + number(client)
        + ".pem\" ClientCert=\"" + (client % 20 ? "" : "client.pem") + "\" ClientKey=\"\" ClientKeyPass=\"p&quot;w/"
        + number(client) + "\" Mnemonic=\"\">\n<Rules_List>\n";
    for (int r = 0; r < 512; ++r)
        xml += rule(client, r);
    return xml + "</Rules_List>\n</Client>\n";
}

} // namespace

QByteArray fullHttpClientsXml()
{
    QByteArray xml = "<HTTP_REST_Client>\n<Clients_List>\n";
    for (int c = 0; c < 100; ++c)
        xml += client(c);
    return xml + "</Clients_List>\n</HTTP_REST_Client>\n<!--SW_VERSION = 1.000-->\n";
}
