/*
 * Checks how project files are shared within a run: one ProjectFiles object keeps a reader for
 * each path it has opened and hands out references to it. A missing file still gives a usable
 * reader, while a damaged one throws OutputError.
 */
#include "common/ProjectFiles.h"

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

TEST(ProjectFiles, EachFileIsReadOncePerRun)
{
    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    dir.write(QStringLiteral("ParGen.xml"), "<Par_Gen><Key>first</Key></Par_Gen>");
    const ProjectFiles files;
    const ProjectFileReader &first = files.open(path);
    EXPECT_EQ(first.text("Key"), QStringLiteral("first"));

    // A later writer of the same run reads what the first one read, even when the file has changed since.
    dir.write(QStringLiteral("ParGen.xml"), "<Par_Gen><Key>second</Key></Par_Gen>");
    // Comparing addresses shows that the same reader is returned, not a second one with equal
    // content.
    EXPECT_EQ(&files.open(path), &first);
    EXPECT_EQ(files.open(path).text("Key"), QStringLiteral("first"));
    EXPECT_EQ(ProjectFiles().open(path).text("Key"), QStringLiteral("second")) << "the next run reads it anew";

    const ProjectFileReader &missing = files.open(dir.filePath(QStringLiteral("BACnet_Master_Access.xml")));
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.text("Key", QStringLiteral("default")), QStringLiteral("default"));
}

TEST(ProjectFiles, ADamagedFileEndsTheRunEachTimeItIsNeeded)
{
    TempProgramDir dir;
    const ProgramState st(205, dir.path());  // faults are told in texts of the text table
    dir.write(QStringLiteral("ParGen.xml"), "<Par_Gen><Key>");
    const ProjectFiles files;
    // The second pass shows that a failed open leaves nothing behind that a later open would
    // return as a sound reader.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            files.open(dir.filePath(QStringLiteral("ParGen.xml")));
            ADD_FAILURE() << "a damaged file was read";
        } catch (const OutputError &error) {
            EXPECT_TRUE(error.message.contains(QStringLiteral("ParGen.xml is damaged"))) << error.message.toStdString();
        }
    }
}
