#include "common/AtomicFile.h"

#include <functional>

#include <QDir>

#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "common/ProgramState.h"
#include "common/XmlFile.h"
#include "params/ParGenFile.h"
#include "services/HttpClientFile.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFixture.h"

// Every kind of file the program writes, saved where the disk takes no more than a few bytes: the save says it
// failed and the old file is still whole. Small files matter most: they fit Qt's write buffer, so only the final
// flush can fail.
TEST(AtomicFile, AFailedSaveOfAnyKindLeavesTheOldFileWhole)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    ProgramState &st = state();
    const QByteArray old = "<Old>whole</Old>";
    struct Kind {
        const char *name;
        QString path;
        std::function<bool()> save;
    };
    ParGenValues values;
    fillNewProject(values, 205, st.Settings);
    const Kind kinds[] = {
        {"bytes", fixture.dir.filePath(QStringLiteral("plain.bin")),
         [&] { return saveFileAtomically(fixture.dir.filePath(QStringLiteral("plain.bin")), QByteArray(300, 'x')); }},
        {"settings", fixture.dir.filePath(QStringLiteral("Tessaran.xml")), [&] { return writeSettingsFile(st); }},
        {"general parameters", st.File_ParGen, [&] { return writeParGen(st.File_ParGen, values, 205); }},
        {"BACnet lists", st.File_BACnet_Master_Access,
         [&] { return writeBACnetMasterAccess(freshBACnetMasterLists(), st.File_BACnet_Master_Access); }},
        {"HTTP clients", st.File_HTTP_REST_Client,
         [&] { return Save_HTTP_REST_Client_Configuration(st.File_HTTP_REST_Client, QList<TClient>(1), 205); }},
    };
    for (const Kind &kind : kinds) {
        QFile::remove(kind.path);
        fixture.dir.write(QDir(fixture.dir.path()).relativeFilePath(kind.path), old);
        bool saved = true;
        {
            const FileSizeLimit limit(64);
            saved = kind.save();
        }
        EXPECT_FALSE(saved) << kind.name;
        EXPECT_EQ(fixture.dir.read(QDir(fixture.dir.path()).relativeFilePath(kind.path)), old) << kind.name;
        // Without the limit the same save goes through.
        EXPECT_TRUE(kind.save()) << kind.name;
        EXPECT_NE(fixture.dir.read(QDir(fixture.dir.path()).relativeFilePath(kind.path)), old) << kind.name;
    }
}
