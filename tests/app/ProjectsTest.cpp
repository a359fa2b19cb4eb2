/*
 * Exercises project folders under PROJECTS: creating them, listing them and finding one by name.
 * The creation test fills a temporary program folder, lets createProgramFolders prepare a
 * ProgramState and then calls createProject repeatedly on that same state, checking the returned
 * number, the state and the disk. The other test needs no ProgramState: it lists a folder directly
 * and passes the resulting list to Search_Open_Conf, so the order of the list decides the index
 * that comes back.
 */
#include "app/Projects.h"

#include <QFile>

#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

TEST(Projects, CreationRefusesNamesThatCannotBeAProjectFolder)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("PROJECTS/Plant/bin/.keep"), {});
    dir.write(QStringLiteral("PROJECTS/AFile"), {});
    ProgramState st(205, dir.path());
    createProgramFolders(st);

    struct Case {
        QString name;
        int refusal;
    };
    // The numbers separate the reasons: 113 for nothing but blanks, 106 for an existing project,
    // 105 for a file in the way, 111 for characters or dots a folder name may not have, 112 for
    // length. Length counts encoded bytes, not characters: 128 times U+00FC is 128 * 2 = 256 bytes
    // in UTF-8, one more than the 255 accepted below.
    const Case cases[] = {
        {QString(), 113},
        {QStringLiteral(" \t "), 113},  // blanks only
        {QStringLiteral("Plant"), 106},
        {QStringLiteral("PLANT"), 106},  // differs only in letter case
        {QStringLiteral(" plant "), 106},  // or in blanks at its ends
        {QStringLiteral("AFile"), 105},  // a file stands there
        {QStringLiteral("afile"), 105},
        {QStringLiteral("."), 111},
        {QStringLiteral(".."), 111},
        {QStringLiteral("../Outside"), 111},
        {QStringLiteral("a/b"), 111},
        {QStringLiteral("a\\b"), 111},
        {QStringLiteral("C:"), 111},
        {QStringLiteral("what?"), 111},
        {QStringLiteral("star*"), 111},
        {QStringLiteral("\"quoted\""), 111},
        {QStringLiteral("<less"), 111},
        {QStringLiteral("more>"), 111},
        {QStringLiteral("pipe|"), 111},
        {QStringLiteral("tab\there"), 111},
        {QStringLiteral("line\nbreak"), 111},
        {QString(256, u'a'), 112},
        {QString(128, QChar(0x00fc)), 112},  // 256 bytes as a folder name
    };
    for (const Case &c : cases) {
        EXPECT_EQ(createProject(st, c.name), c.refusal) << c.name.toStdString();
        EXPECT_FALSE(st.projectOpen()) << c.name.toStdString();
    }
    // Seen from PROJECTS, "../Outside" would land here, directly in the program folder.
    EXPECT_FALSE(dir.exists(QStringLiteral("Outside")));
    // Plant is still the one project, so no refused name left a folder behind.
    EXPECT_EQ(Load_Existing_Configuration(st.Projects_Dir), QStringList{QStringLiteral("Plant")});

    // The longest name a folder takes.
    EXPECT_EQ(createProject(st, QString(255, u'b')), 0);
    // Blanks within a name and non-ASCII letters are fine; blanks at its ends, which no list shows, are dropped.
    EXPECT_EQ(createProject(st, QStringLiteral(" Anlage M\u00fcnchen ")), 0);
    EXPECT_TRUE(st.projectOpen());
    EXPECT_EQ(st.Project_Name, QStringLiteral("Anlage M\u00fcnchen"));
    EXPECT_TRUE(dir.exists(QStringLiteral("PROJECTS/Anlage M\u00fcnchen/bin")));
    // The test does not call Set_Files, so a successful createProject must itself have filled in
    // the file paths.
    EXPECT_EQ(st.File_ParGen, dir.filePath(QStringLiteral("PROJECTS/Anlage M\u00fcnchen/ParGen.xml")));
}

TEST(Projects, ListingAndLookUp)
{
    TempProgramDir dir;
    for (const char *name : {"beta", "Alpha", "gamma", ".hidden", "Beta2"})
        dir.write(QStringLiteral("PROJECTS/") + QString::fromLatin1(name) + QStringLiteral("/bin/.keep"), {});
    dir.write(QStringLiteral("PROJECTS/afile.xml"), {});
    // A link to a folder is a project; a link that leads nowhere is none.
    dir.write(QStringLiteral("elsewhere/delta/bin/.keep"), {});
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere/delta")), dir.filePath(QStringLiteral("PROJECTS/delta"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere/gone")), dir.filePath(QStringLiteral("PROJECTS/gone"))));
    const QStringList names = Load_Existing_Configuration(dir.filePath(QStringLiteral("PROJECTS")));
    // Sorting ignores letter case: "beta" comes before "Beta2", while plain character order would
    // put "Beta2" first. The hidden folder and the XML file are left out.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Beta2"),
                                  QStringLiteral("delta"), QStringLiteral("gamma")}));
    EXPECT_TRUE(Load_Existing_Configuration(dir.filePath(QStringLiteral("missing"))).isEmpty());

    // The result is the position in the given list, so "BETA" finds "beta" at 1; -1 means not
    // found, also for an empty name.
    EXPECT_EQ(Search_Open_Conf(names, QStringLiteral("BETA")), 1);
    EXPECT_EQ(Search_Open_Conf(names, QStringLiteral("gamma")), 4);
    EXPECT_EQ(Search_Open_Conf(names, QStringLiteral("epsilon")), -1);
    EXPECT_EQ(Search_Open_Conf(names, QString()), -1);
    // Only ASCII letters compare without regard to case.
    EXPECT_EQ(Search_Open_Conf({QStringLiteral("\u00e4rger")}, QStringLiteral("\u00c4RGER")), -1);
}
