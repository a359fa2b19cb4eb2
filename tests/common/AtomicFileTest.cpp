#include "common/AtomicFile.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/EdeExport.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/XmlFile.h"
#include "output/OutputDriver.h"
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

namespace {

// A symbolic link at link to target, which may be relative to the link's folder.
void makeLink(const QString &target, const QString &link)
{
    std::error_code error;
    std::filesystem::create_symlink(QFile::encodeName(target).toStdString(), QFile::encodeName(link).toStdString(),
                                    error);
    ASSERT_FALSE(error) << link.toStdString();
}

// The file or link at the path is gone, and so is a folder there.
void removeEntry(const QString &path)
{
    std::error_code error;
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), error);
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Saves never write outside their folder. A link at the saved path is replaced by the new file, whether it leads to
// a file or a folder outside; a folder on the way that leads out of the project folder refuses the save with a
// message naming the file, as a failed save. What the links point to keeps its bytes, and nothing is added there.
TEST(AtomicFile, SavesStayInTheirFolder)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    ProgramState &st = state();
    ParGenValues values;
    fillNewProject(values, 205, st.Settings);
    const TempProgramDir outside;
    const QByteArray outsideBytes = "not the project's";

    struct Saver {
        const char *name;
        QString path;
        std::function<bool()> save;
    };
    const Saver bank{"converter file", fixture.projectFile(QStringLiteral("bin/bank1.bin")), [] {
                         try {
                             Write_Bank_File(4, {1, 2, 3, 4}, QStringLiteral("bank1.bin"));
                             return true;
                         } catch (const OutputError &) {
                             return false;
                         }
                     }};
    const Saver parGen{"project file", st.File_ParGen, [&] { return writeParGen(st.File_ParGen, values, 205); }};
    const Saver settings{"settings file", fixture.dir.filePath(QStringLiteral("Tessaran.xml")),
                         [&] { return writeSettingsFile(st); }};

    enum class Link { ToFile, RelativeToFile, ToFolder, BinToFolder, BinRelativeToFolder };
    struct Case {
        const Saver &saver;
        Link link;
        bool saved;
    };
    const Case cases[] = {
        {bank, Link::ToFile, true},
        {bank, Link::RelativeToFile, true},
        {bank, Link::ToFolder, true},
        {bank, Link::BinToFolder, false},
        {bank, Link::BinRelativeToFolder, false},
        {parGen, Link::ToFile, true},
        {parGen, Link::RelativeToFile, true},
        {settings, Link::ToFile, true},
        {settings, Link::RelativeToFile, true},
    };
    const QString bin = fixture.projectFile(QStringLiteral("bin"));
    const QString outsideFile = outside.filePath(QStringLiteral("x"));
    const QString outsideFolder = outside.filePath(QStringLiteral("folder"));
    for (const Case &c : cases) {
        const int link = int(c.link);
        SCOPED_TRACE(std::string(c.saver.name) + ", link kind " + std::to_string(link));
        outside.write(QStringLiteral("x"), outsideBytes);
        outside.write(QStringLiteral("folder/bank1.bin"), outsideBytes);
        removeEntry(bin);
        QDir().mkpath(bin);
        removeEntry(c.saver.path);
        const QString folder = QFileInfo(c.saver.path).absolutePath();
        switch (c.link) {
        case Link::ToFile:
            makeLink(outsideFile, c.saver.path);
            break;
        case Link::RelativeToFile:
            makeLink(QDir(folder).relativeFilePath(outsideFile), c.saver.path);
            break;
        case Link::ToFolder:
            makeLink(outsideFolder, c.saver.path);
            break;
        case Link::BinToFolder:
            removeEntry(bin);
            makeLink(outsideFolder, bin);
            break;
        case Link::BinRelativeToFolder:
            removeEntry(bin);
            makeLink(QDir(fixture.projectFile(QString())).relativeFilePath(outsideFolder), bin);
            break;
        }
        if (!c.saved)
            fixture.desktop.answerMessage(MessageButton::Ok);
        const qsizetype messagesBefore = fixture.desktop.messages().size();

        EXPECT_EQ(c.saver.save(), c.saved);

        EXPECT_EQ(outside.read(QStringLiteral("x")), outsideBytes);
        EXPECT_EQ(outside.read(QStringLiteral("folder/bank1.bin")), outsideBytes);
        EXPECT_EQ(entriesOf(outside.path()), QStringList({QStringLiteral("folder"), QStringLiteral("x")}));
        EXPECT_EQ(entriesOf(outsideFolder), QStringList{QStringLiteral("bank1.bin")});
        if (c.saved) {
            EXPECT_FALSE(QFileInfo(c.saver.path).isSymLink());
            EXPECT_TRUE(QFileInfo(c.saver.path).isFile());
            EXPECT_GT(QFileInfo(c.saver.path).size(), 0);
            EXPECT_EQ(entriesOf(folder).filter(QStringLiteral(".new")), QStringList());
            EXPECT_EQ(fixture.desktop.messages().size(), messagesBefore);
        } else {
            ASSERT_EQ(fixture.desktop.messages().size(), messagesBefore + 1);
            const MessageRequest &message = fixture.desktop.messages().back();
            EXPECT_EQ(message.kind, MessageKind::Error);
            EXPECT_EQ(message.text,
                QStringLiteral("The file %1 is not saved: a link in its path leads out of the folder %2.")
                    .arg(c.saver.path, st.Project_Dir));
        }
    }
    removeEntry(bin);
}

// Links that are the user's own are followed: a projects folder on another disk, a folder of the project that is a
// link to another folder of the project, and any link on the way to a file the user chose in a save dialog.
TEST(AtomicFile, TheUsersOwnLinksAreFollowed)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    ProgramState &st = state();
    const TempProgramDir otherDisk;
    const QString projects = fixture.dir.filePath(QStringLiteral("PROJECTS"));
    ASSERT_TRUE(QDir().rename(projects, otherDisk.filePath(QStringLiteral("PROJECTS"))));
    makeLink(otherDisk.filePath(QStringLiteral("PROJECTS")), projects);
    ParGenValues values;
    fillNewProject(values, 205, st.Settings);
    EXPECT_TRUE(writeParGen(st.File_ParGen, values, 205));
    EXPECT_TRUE(otherDisk.exists(QStringLiteral("PROJECTS/P/ParGen.xml")));

    const QString bin = fixture.projectFile(QStringLiteral("bin"));
    removeEntry(bin);
    QDir().mkpath(fixture.projectFile(QStringLiteral("images")));
    makeLink(QStringLiteral("images"), bin);
    EXPECT_TRUE(saveFileAtomically(fixture.projectFile(QStringLiteral("bin/bank1.bin")), "bank"));
    EXPECT_EQ(otherDisk.read(QStringLiteral("PROJECTS/P/images/bank1.bin")), "bank");

    const TempProgramDir elsewhere;
    makeLink(elsewhere.path(), fixture.projectFile(QStringLiteral("exports")));
    EXPECT_TRUE(Create_EDE_File(fixture.projectFile(QStringLiteral("exports/objects.csv")), QDateTime()));
    EXPECT_TRUE(elsewhere.exists(QStringLiteral("objects.csv")));
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
}
