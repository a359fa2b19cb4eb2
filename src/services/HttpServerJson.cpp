/*
 * Builds httpServerConverter.json in one pass over two project files. The access settings are read
 * first into a THTTP, then the endpoint rows are visited and written one by one while the "rules"
 * array is open. The finished text is handed to the run's pending output under the project's bin
 * folder.
 */
#include "services/HttpServerJson.h"

#include <utility>

#include <QDir>

#include "common/JsonWriter.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/ServiceJson.h"

namespace {

constexpr int MissingRowAttribute = 2530;

} // namespace

THTTP Read_HTTP_Server_ParGen(const ProjectFileReader &parGen, int productType)
{
    THTTP server;
    // Other product types get the default settings, which later give no "basic_auth" and
    // "https_only" false.
    if (productType < 100 || productType > 199)
        return server;
    server.EnUserPass = parGen.flag("HTTP_REST_En_User_Pass");
    server.User = parGen.text("HTTP_REST_Username");
    server.Pass = parGen.text("HTTP_REST_Password");
    server.Https_Only = parGen.text("HTTP_REST_Protocol") == u"HTTPS";
    return server;
}

void Read_HTTP_Server_XML(
    const ProjectFileReader &file, const QString &path, const std::function<void(const THTTP_Rule &)> &visit)
{
    forEachNumbered(file.root(), [&](const pugi::xml_node &row, int number) {
        if (!isOn(row, "Enable"))
            return;
        // Disabled rows have been numbered too, so the number in an error is the row's position in
        // the file.
        const auto stored
            = [&](const char *name) { return requiredAttribute(row, name, MissingRowAttribute, {path, number}); };
        // The rule holds views, not copies of the texts, so a visitor has to use or copy them
        // while the parsed file is alive.
        visit({stored("Endpoint"), stored("Method"), stored("Template")});
    });
}

void Write_HTTP_Server_Json(const ProjectFiles &files, PendingFiles &output)
{
    const ProgramState &st = state();
    const QString target = QDir(st.Project_Dir).filePath(QStringLiteral("bin/httpServerConverter.json"));
    const THTTP server = Read_HTTP_Server_ParGen(files.open(st.File_ParGen), st.Product_Type);
    JsonWriter json;
    json.beginObject();
    if (server.EnUserPass) {
        json.name("basic_auth").beginObject();
        json.name("username").string(server.User);
        json.name("password").string(server.Pass);
        json.endObject();
    }
    json.name("https_only").boolean(server.Https_Only);
    json.name("rules").beginArray();
    Read_HTTP_Server_XML(files.open(st.File_HTTP_REST_Server), st.File_HTTP_REST_Server, [&](const THTTP_Rule &rule) {
        json.beginObject();
        json.name("endpoint").string(rule.Endpoint);
        json.name("method").string(rule.Method);
        json.name("template_string").string(rule.Templeate);
        json.endObject();
    });
    json.endArray();
    json.endObject();
    Save_Json_File(std::move(json), target, output);
}
