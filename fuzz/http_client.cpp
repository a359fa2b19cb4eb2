// HTTP_REST_Client.xml: read whole and read as the clients window reads it (rules on demand), which must agree;
// checked as the window checks it on OK; written back and read again to the same clients.
#include "FuzzSupport.h"

#include "common/ProgramState.h"
#include "services/HttpClientChecks.h"
#include "services/HttpClientEdits.h"
#include "services/HttpClientFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(205);
    const QString &path = state.File_HTTP_REST_Client;
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    QList<TClient> clients;
    const HttpClientFileRead read = Load_HTTP_REST_Client_Configuration(path, clients);
    HttpClientEdits edits;
    const HttpClientFileRead opened = edits.open(path);
    if (opened.outcome != read.outcome || opened.clientsLeftOut != read.clientsLeftOut || edits.all() != clients)
        fuzz::fuzzFault("the clients window reads other clients than the load");
    checkHttpClients(clients);
    if (read.outcome != XmlRead::Loaded)
        return 0;

    static const QString copy = fuzz::programFile(QStringLiteral("HTTP_REST_Client.xml"));
    if (!Save_HTTP_REST_Client_Configuration(copy, clients, state.Product_Type))
        fuzz::fuzzFault("HTTP_REST_Client.xml could not be written");
    QList<TClient> again;
    if (Load_HTTP_REST_Client_Configuration(copy, again).outcome != XmlRead::Loaded || again != clients)
        fuzz::fuzzFault("HTTP_REST_Client.xml did not read back as written", fuzz::readFile(copy));
    return 0;
}
