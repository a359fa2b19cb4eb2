// HTTP_REST_Server.xml: read as the server window reads it, checked as the window checks it on OK, written back and
// read again to the same endpoints; the converter's httpServerConverter.json written from it is JSON.
#include "FuzzSupport.h"

#include <algorithm>

#include <QDir>
#include <QFile>

#include "common/OutputError.h"
#include "common/PendingFiles.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/HttpServerChecks.h"
#include "services/HttpServerFile.h"
#include "services/HttpServerJson.h"

// The input becomes the project's own server file, which the load and then the converter work
// from. The converter part runs whatever the load's outcome, so it also meets files that didn't
// load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(103);
    const QString &path = state.File_HTTP_REST_Server;
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    const HttpServerFileRead read = Load_HTTP_REST_Server(path);
    // Tested before the outcome is looked at: a file that fails to load must still give the full
    // list of rows.
    if (read.rows.size() != HttpServerRows)
        fuzz::fuzzFault("the endpoint list does not have its 512 rows");
    checkHttpServerRows(read.rows);
    if (read.outcome == XmlRead::Loaded) {
        static const QString copy = fuzz::programFile(QStringLiteral("HTTP_REST_Server.xml"));
        if (!Save_HTTP_REST_Server(copy, read.rows, state.Product_Type))
            fuzz::fuzzFault("HTTP_REST_Server.xml could not be written");
        // What is saved is the rows with an endpoint.
        const QList<QStringList> saved = savedEntries(read.rows, HttpServerColumn::Endpoint);
        // Saving drops the rows without an endpoint, so the gaps close on reading. If only rows 3
        // and 10 have one, they are expected back as rows 0 and 1, with fresh rows after them.
        QList<QStringList> expected = freshHttpServerRows();
        // std::copy overwrites existing rows and can't lengthen the list, so the saved entries
        // must not outnumber the fresh rows.
        std::copy(saved.begin(), saved.end(), expected.begin());
        const HttpServerFileRead again = Load_HTTP_REST_Server(copy);
        if (again.outcome != XmlRead::Loaded || again.rows != expected)
            fuzz::fuzzFault("HTTP_REST_Server.xml did not read back as written", fuzz::readFile(copy));
    }

    const QString json = QDir(state.Project_Dir).filePath(QStringLiteral("bin/httpServerConverter.json"));
    // Clears an earlier input's result, which would otherwise be taken for a file left by a
    // refusal or be parsed as this input's output.
    fuzz::removeFile(json);
    try {
        PendingFiles output;
        Write_HTTP_Server_Json(ProjectFiles(), output);
        output.save();
    } catch (const OutputError &error) {
        // A refusal is accepted only if it gives a message and leaves no file behind, which also
        // covers an error thrown by save itself.
        if (error.message.isEmpty() || QFile::exists(json))
            fuzz::fuzzFault("a refused converter file left a file or no message");
        return 0;
    }
    if (!fuzz::isJson(fuzz::readFile(json)))
        fuzz::fuzzFault("httpServerConverter.json is not JSON", fuzz::readFile(json));
    return 0;
}
