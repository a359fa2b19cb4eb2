// FTP_Client.xml: read as the FTP clients window reads it, checked as the window checks it on OK, written back and
// read again to the same servers; the converter's ftpClientConverter.json written from it is JSON.
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>

#include "common/OutputError.h"
#include "common/PendingFiles.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/FtpClientChecks.h"
#include "services/FtpClientFile.h"
#include "services/FtpClientJson.h"

// The input becomes the project's own client file, which the load and then the converter work
// from. The converter part runs whatever the load's outcome, so a file the window can't read whole
// still reaches the JSON writer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(400);
    const QString &path = state.File_FTP_Client;
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    QList<Ftp::TServer> servers;
    const FtpClientFileRead read = Load_FTP_Client_Configuration(path, servers);
    checkFtpServers(servers);
    if (read.outcome == XmlRead::Loaded) {
        // Being static, the path is made once and shared by later inputs; each save therefore has
        // to replace what the one before it wrote.
        static const QString copy = fuzz::programFile(QStringLiteral("FTP_Client.xml"));
        if (!Save_FTP_Client_Configuration(copy, servers))
            fuzz::fuzzFault("FTP_Client.xml could not be written");
        QList<Ftp::TServer> again;
        // The comparison is with the servers that were loaded, not with the input's bytes, so a
        // difference in layout between the input and the copy doesn't count.
        if (Load_FTP_Client_Configuration(copy, again).outcome != XmlRead::Loaded || again != servers)
            fuzz::fuzzFault("FTP_Client.xml did not read back as written", fuzz::readFile(copy));
    }

    const QString json = QDir(state.Project_Dir).filePath(QStringLiteral("bin/ftpClientConverter.json"));
    // A file left by an earlier input would make a refusal look as if it had written one, or be
    // parsed below in place of this input's result.
    fuzz::removeFile(json);
    try {
        PendingFiles output;
        Write_FTP_Client_Json(ProjectFiles(), output);
        output.save();
    } catch (const OutputError &error) {
        if (error.message.isEmpty() || QFile::exists(json))
            fuzz::fuzzFault("a refused converter file left a file or no message");
        // A refusal with a message and no file is a valid end, and there is nothing left to parse.
        return 0;
    }
    if (!fuzz::isJson(fuzz::readFile(json)))
        fuzz::fuzzFault("ftpClientConverter.json is not JSON", fuzz::readFile(json));
    return 0;
}
