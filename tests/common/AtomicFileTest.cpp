#include "common/AtomicFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/EdeExport.h"
#include "common/ProgramState.h"
#include "common/XmlFile.h"
#include "params/ParGenFile.h"
#include "services/HttpClientFile.h"
#include "services/TFMQTT_Broker.h"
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
        std::function<SaveResult()> save;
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
        SaveResult saved;
        {
            const FileSizeLimit limit(64);
            saved = kind.save();
        }
        ASSERT_FALSE(saved) << kind.name;
        EXPECT_EQ(saved.fault().textId, 1336) << kind.name;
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

// An entry of a folder as a save may change it: a link's target, a file's bytes and time of last change, a folder's
// entries.
struct Entry {
    QString name;
    QString link;
    QByteArray bytes;
    QDateTime modified;
    QStringList entries;
    bool operator==(const Entry &) const = default;
};

void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << entry.name.toStdString() << " (link " << entry.link.toStdString() << ", bytes " << entry.bytes.toStdString()
         << ", " << entry.modified.toString(Qt::ISODateWithMs).toStdString() << ", "
         << entry.entries.join(u' ').toStdString() << ")";
}

std::vector<Entry> contentsOf(const QString &folder)
{
    std::vector<Entry> contents;
    for (const QString &name : entriesOf(folder)) {
        const QString path = QDir(folder).filePath(name);
        const QFileInfo info(path);
        Entry entry {name, {}, {}, {}, {}};
        if (info.isSymLink()) {
            entry.link = QString::fromStdString(std::filesystem::read_symlink(info.filesystemFilePath()).string());
        } else if (info.isDir()) {
            entry.entries = entriesOf(path);
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            entry.bytes = file.readAll();
            entry.modified = info.lastModified();
        }
        contents.push_back(entry);
    }
    return contents;
}

// Gives the file a time of last change a day ago, so that a file written again shows a new one.
void makeOld(const QString &path)
{
    std::error_code error;
    std::filesystem::last_write_time(QFileInfo(path).filesystemFilePath(),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24), error);
    ASSERT_FALSE(error) << path.toStdString();
}

} // namespace

// Saves never write outside their folder. A link at the saved path is replaced by the new file, whether it leads to
// a file or a folder outside; a folder on the way that leads out of the project folder refuses the save, which
// names the folder and shows nothing itself. What the links point to keeps its bytes, and nothing is added there.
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
        std::function<SaveResult()> save;
    };
    const QString bankPath = fixture.projectFile(QStringLiteral("bin/bank1.bin"));
    const Saver bank{"converter file", bankPath, [&] { return saveFileAtomically(bankPath, "bank"); }};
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
        const SaveResult saved = c.saver.save();

        EXPECT_EQ(bool(saved), c.saved);

        EXPECT_EQ(outside.read(QStringLiteral("x")), outsideBytes);
        EXPECT_EQ(outside.read(QStringLiteral("folder/bank1.bin")), outsideBytes);
        EXPECT_EQ(entriesOf(outside.path()), QStringList({QStringLiteral("folder"), QStringLiteral("x")}));
        EXPECT_EQ(entriesOf(outsideFolder), QStringList{QStringLiteral("bank1.bin")});
        if (c.saved) {
            EXPECT_FALSE(QFileInfo(c.saver.path).isSymLink());
            EXPECT_TRUE(QFileInfo(c.saver.path).isFile());
            EXPECT_GT(QFileInfo(c.saver.path).size(), 0);
            EXPECT_EQ(entriesOf(folder).filter(QStringLiteral(".new")), QStringList());
        } else {
            EXPECT_EQ(saved.fault().textId, 1330);
            EXPECT_EQ(saved.fault().values, QStringList{st.Project_Dir});
        }
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    }
    removeEntry(bin);
}

// A save through a link writes its new file under one name beside the link and then puts it in the link's place. A
// save killed in between leaves that one file, never more, and the next save of the file clears it: a half-written
// file, a link that would lead the write out, or one left beside a link that the user has since replaced by a file.
TEST(AtomicFile, AnInterruptedSaveLeavesOneFileThatTheNextSaveClears)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    const TempProgramDir outside;
    outside.write(QStringLiteral("x"), "outside");
    const QString path = fixture.projectFile(QStringLiteral("ParGen.xml"));
    const QString left = path + QStringLiteral(".new");
    enum class Left { HalfWritten, LinkOut, BesideAFile };
    for (const Left kind : {Left::HalfWritten, Left::LinkOut, Left::BesideAFile}) {
        SCOPED_TRACE(int(kind));
        removeEntry(path);
        removeEntry(left);
        if (kind == Left::BesideAFile)
            fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen/>");
        else
            makeLink(outside.filePath(QStringLiteral("x")), path);
        if (kind == Left::LinkOut)
            makeLink(outside.filePath(QStringLiteral("x")), left);
        else
            fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml.new"), "<Par_Gen><Half");

        ASSERT_TRUE(saveFileAtomically(path, "<Par_Gen>whole</Par_Gen>"));

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml")), "<Par_Gen>whole</Par_Gen>");
        EXPECT_EQ(entriesOf(fixture.projectFile(QString())).filter(QStringLiteral("ParGen")),
            QStringList{QStringLiteral("ParGen.xml")});
        EXPECT_EQ(outside.read(QStringLiteral("x")), "outside");
        EXPECT_EQ(entriesOf(outside.path()), QStringList{QStringLiteral("x")});
    }
}

// A set of files is saved whole or not at all: when one of them cannot take its place, no file of the set is
// replaced, those before it included, and nothing is left beside them; once it can, all of them are.
TEST(AtomicFile, ASetOfFilesIsSavedWholeOrNotAtAll)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    const QStringList names = {QStringLiteral("set/a.json"), QStringLiteral("set/b.json"), QStringLiteral("set/c.bin")};
    for (const QString &name : names)
        fixture.dir.write(QStringLiteral("PROJECTS/P/") + name, "old");
    removeEntry(fixture.projectFile(names[2]));
    QDir().mkpath(fixture.projectFile(names[2]));
    const std::vector<FileToSave> set = {{fixture.projectFile(names[0]), "new a"},
        {fixture.projectFile(names[1]), "new b"}, {fixture.projectFile(names[2]), "new c"}};

    const std::optional<FileSetFault> fault = saveFilesTogether(set);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->file, 2u);
    EXPECT_EQ(fault->reason.textId, 1334);
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/set/a.json")), "old");
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/set/b.json")), "old");
    EXPECT_EQ(entriesOf(fixture.projectFile(QStringLiteral("set"))),
        QStringList({QStringLiteral("a.json"), QStringLiteral("b.json"), QStringLiteral("c.bin")}));

    removeEntry(fixture.projectFile(names[2]));
    EXPECT_FALSE(saveFilesTogether(set));
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/set/a.json")), "new a");
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/set/c.bin")), "new c");
    EXPECT_EQ(entriesOf(fixture.projectFile(QStringLiteral("set"))),
        QStringList({QStringLiteral("a.json"), QStringLiteral("b.json"), QStringLiteral("c.bin")}));
}

// What a killed save left under the names beside a file (where a save writes its new file first, and where a set
// keeps the old file aside) is cleared, an empty folder too. A folder that holds anything is never removed: a save
// that needs its name fails, naming that folder and giving the system's words, and every file stays as it was; a
// save that does not need the name goes on.
TEST(AtomicFile, ALeftoverFolderIsRemovedWhenEmptyAndNamedWhenNot)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    enum class Save { Plain, ThroughLink, Set };
    const struct {
        const char *what;
        Save save;
        const char *left;
        bool holdsFile;
        bool saved;
    } cases[] = {
        {"empty .new beside a file", Save::Plain, ".new", false, true},
        {"full .new beside a file", Save::Plain, ".new", true, true},
        {"empty .new beside a link", Save::ThroughLink, ".new", false, true},
        {"full .new beside a link", Save::ThroughLink, ".new", true, false},
        {"empty .new in a set", Save::Set, ".new", false, true},
        {"full .new in a set", Save::Set, ".new", true, false},
        {"empty .old in a set", Save::Set, ".old", false, true},
        {"full .old in a set", Save::Set, ".old", true, false},
    };
    const QString bin = fixture.projectFile(QStringLiteral("bin"));
    const QString a = fixture.projectFile(QStringLiteral("bin/a.json"));
    const QString vpn = fixture.projectFile(QStringLiteral("bin/vpn.json"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        removeEntry(bin);
        fixture.dir.write(QStringLiteral("PROJECTS/P/bin/a.json"), "old a");
        fixture.dir.write(QStringLiteral("PROJECTS/P/target.json"), "target");
        if (c.save == Save::ThroughLink)
            makeLink(QStringLiteral("../target.json"), vpn);
        else
            fixture.dir.write(QStringLiteral("PROJECTS/P/bin/vpn.json"), "old vpn");
        const QString left = vpn + QLatin1String(c.left);
        QDir().mkpath(left);
        if (c.holdsFile)
            fixture.dir.write(QStringLiteral("PROJECTS/P/bin/vpn.json%1/kept").arg(QLatin1String(c.left)), "kept");
        makeOld(a);
        makeOld(vpn);
        const std::vector<Entry> before = contentsOf(bin);

        std::optional<TextWith> fault;
        if (c.save == Save::Set) {
            const std::vector<FileToSave> set = {{a, "new a"}, {vpn, "new vpn"}};
            if (const std::optional<FileSetFault> failed = saveFilesTogether(set)) {
                EXPECT_EQ(failed->file, 1u);
                fault = failed->reason;
            }
        } else if (const SaveResult saved = saveFileAtomically(vpn, "new vpn"); !saved) {
            fault = saved.fault();
        }

        if (c.saved) {
            EXPECT_FALSE(fault);
            EXPECT_FALSE(QFileInfo(vpn).isSymLink());
            EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/bin/vpn.json")), "new vpn");
            EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/bin/a.json")),
                c.save == Save::Set ? "new a" : "old a");
            QStringList entries = {QStringLiteral("a.json"), QStringLiteral("vpn.json")};
            if (c.holdsFile)
                entries.append(QFileInfo(left).fileName());
            EXPECT_EQ(entriesOf(bin), entries);
        } else {
            EXPECT_EQ(fault, (TextWith {1339, {left, QStringLiteral("Directory not empty")}}));
            EXPECT_EQ(contentsOf(bin), before);
        }
        if (c.holdsFile) {
            EXPECT_EQ(entriesOf(left), QStringList {QStringLiteral("kept")});
        }
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/target.json")), "target");
    }
}

// When a file of a set cannot take its place after others have, those are put back: every file is as it was, its
// bytes and time of last change, a file the set added is gone again, and nothing is left beside them. Here the set
// replaces a link to a folder of the project by a file, and the file after it, whose way leads through that link,
// then finds no folder there: the system refuses its rename, and the reason gives the system's words.
TEST(AtomicFile, AFileThatCannotTakeItsPlacePutsTheSetBack)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/bin/a.json"), "old a");
    fixture.dir.write(QStringLiteral("PROJECTS/P/images/x.bin"), "old x");
    makeLink(QStringLiteral("../images"), fixture.projectFile(QStringLiteral("bin/images")));
    makeOld(fixture.projectFile(QStringLiteral("bin/a.json")));
    makeOld(fixture.projectFile(QStringLiteral("images/x.bin")));
    const QString bin = fixture.projectFile(QStringLiteral("bin"));
    const QString images = fixture.projectFile(QStringLiteral("images"));
    const std::vector<Entry> binBefore = contentsOf(bin);
    const std::vector<Entry> imagesBefore = contentsOf(images);

    const std::vector<FileToSave> set = {{fixture.projectFile(QStringLiteral("bin/a.json")), "new a"},
        {fixture.projectFile(QStringLiteral("bin/added.json")), "new added"},
        {fixture.projectFile(QStringLiteral("bin/images")), "new images"},
        {fixture.projectFile(QStringLiteral("bin/images/x.bin")), "new x"}};
    const std::optional<FileSetFault> fault = saveFilesTogether(set);

    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->file, 3u);
    EXPECT_EQ(fault->reason, (TextWith {1337, {QStringLiteral("Not a directory")}}));
    EXPECT_EQ(contentsOf(bin), binBefore);
    EXPECT_EQ(contentsOf(images), imagesBefore);
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
}

// A save that fails is told once, by what asked for it: its own message, followed by the reason the save gave. A
// window's save, a converter file of an output run and the settings file at the close, each failing its own way.
TEST(AtomicFile, AFailedSaveIsToldOnceWithItsReason)
{
    const auto toldOnce = [](ProgramFixture &fixture, int textId, const QString &text) {
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        const MessageRequest &message = fixture.desktop.messages()[0];
        EXPECT_EQ(message.kind, MessageKind::Error);
        EXPECT_EQ(message.textId, textId);
        EXPECT_EQ(message.text, text);
    };
    {
        SCOPED_TRACE("the MQTT broker window");
        ProgramFixture fixture(5, QStringLiteral("P"));
        const QString file = state().File_MQTTBroker;
        QDir().mkpath(file);
        fixture.desktop.answerModal(QStringLiteral("FMQTT_Broker"), [&](QDialog &window) {
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            EXPECT_TRUE(window.isVisible());
        });
        fixture.program().windows().FMQTT_Broker->showModal();
        toldOnce(fixture, 1456,
            QStringLiteral(
                "The MQTT broker users could not be saved in %1. A folder of the same name stands in the file's place.")
                .arg(file));
    }
    {
        SCOPED_TRACE("a converter file");
        ProgramFixture fixture(205, QStringLiteral("P"));
        const TempProgramDir outside;
        removeEntry(fixture.projectFile(QStringLiteral("bin")));
        makeLink(outside.path(), fixture.projectFile(QStringLiteral("bin")));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(fixture.mainWindow(), "Btn_CreateBin");
        toldOnce(fixture, 85,
            QStringLiteral("The converter file %1 cannot be written. A link in its path leads out of the folder %2.")
                .arg(fixture.projectFile(QStringLiteral("bin/network.json")), state().Project_Dir));
        EXPECT_EQ(entriesOf(outside.path()), QStringList());
    }
    {
        SCOPED_TRACE("the settings file");
        ProgramFixture fixture(205, QStringLiteral("P"));
        fixture.showMainWindow();
        fixture.desktop.answerMessage(MessageButton::Ok);
        {
            const FileSizeLimit limit(64);
            fixture.mainWindow().close();
        }
        toldOnce(fixture, 84,
            QStringLiteral("The settings could not be saved in %1. The new file could not be written whole: the disk "
                           "is full, or the file is larger than the system allows.")
                .arg(fixture.dir.filePath(QStringLiteral("Tessaran.xml"))));
    }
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
