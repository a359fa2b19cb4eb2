/*
 * Follows what happens when the program starts: its folders are made, the last project is reopened
 * and the language is loaded. In each test createProgramFolders runs first on a state for a
 * temporary folder, because the later steps look below the paths it sets. Results are read from
 * the state's fields and, for the folders, from the disk.
 */
#include "app/StartUp.h"

#include <gtest/gtest.h>

#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

TEST(StartUp, FoldersBesideTheProgram)
{
    for (int type : productTypes()) {
        TempProgramDir dir;
        ProgramState st(type, dir.path());
        createProgramFolders(st);
        for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
            EXPECT_TRUE(dir.exists(QString::fromLatin1(folder))) << type << folder;
        // The catalog folder belongs to type 27 and the key folder to type 300. For other types
        // the folder is not made and its path in the state stays empty, which the next checks
        // compare.
        EXPECT_EQ(dir.exists(QStringLiteral("PROFINET_Catalog")), type == 27) << type;
        EXPECT_EQ(dir.exists(QStringLiteral("SSH_Keygen")), type == 300) << type;
        EXPECT_EQ(st.Catalog_Dir.isEmpty(), type != 27) << type;
        EXPECT_EQ(st.SSH_Keygen_Dir.isEmpty(), type != 300) << type;
        EXPECT_EQ(st.Projects_Dir, dir.filePath(QStringLiteral("PROJECTS")));
    }
}

TEST(StartUp, LastProjectOpensOnlyWhileItsFolderExists)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("PROJECTS/Plant/bin/keep"), {});
    dir.write(QStringLiteral("PROJECTS/AFile"), {});
    ProgramState st(205, dir.path());
    createProgramFolders(st);

    struct Case {
        const char *name;
        bool open;
    };
    // An empty name needs its own case: joined to PROJECTS it would give PROJECTS itself, a folder
    // that exists.
    for (const Case &c : {Case{"Plant", true}, Case{"Gone", false}, Case{"AFile", false}, Case{"", false}}) {
        st.Project_Name = QString::fromLatin1(c.name);
        reopenLastProject(st);
        // Set_Files must follow reopenLastProject, since the paths it sets depend on whether a
        // project is open; without one they are empty.
        st.Set_Files();
        EXPECT_EQ(st.projectOpen(), c.open) << c.name;
        EXPECT_EQ(st.Project_Name, QString::fromLatin1(c.name)) << "the name is kept";
        EXPECT_EQ(st.File_BACnet_Master_Access.isEmpty(), !c.open) << c.name;
    }
    // The last case of the loop left no project open, so this also shows that a state can open one
    // again afterwards.
    st.Project_Name = QStringLiteral("Plant");
    reopenLastProject(st);
    st.Set_Files();
    EXPECT_EQ(st.File_ParGen, dir.filePath(QStringLiteral("PROJECTS/Plant/ParGen.xml")));
    EXPECT_EQ(st.File_BACnet_Master_Access, dir.filePath(QStringLiteral("PROJECTS/Plant/BACnet_Master_Access.xml")));
}

TEST(StartUp, LanguageFallsBackToEnglish)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("LANGUAGE/Deutsch.lng"), "STR0 = Anfang\n");
    ProgramState st(205, dir.path());
    createProgramFolders(st);

    st.Language_Name = QStringLiteral("Deutsch");
    st.Load_Language();
    EXPECT_EQ(st.Lang_Strings.text(0), QStringLiteral("Anfang"));
    EXPECT_EQ(st.Language_Name, QStringLiteral("Deutsch"));

    // Another language replaces every text of the first, also those it does not set itself.
    dir.write(QStringLiteral("LANGUAGE/English.lng"), "STR1 = First step\n");
    // No file exists for this name, so loading goes to English and writes that name back into the
    // state.
    st.Language_Name = QStringLiteral("Klingon");
    st.Load_Language();
    EXPECT_EQ(st.Language_Name, QStringLiteral("English"));
    // English.lng sets only text 1. "Begin" is therefore the built-in text 0, and "Anfang" from
    // the first language is gone.
    EXPECT_EQ(st.Lang_Strings.text(0), QStringLiteral("Begin"));
    EXPECT_EQ(st.Lang_Strings.text(1), QStringLiteral("First step"));
}
