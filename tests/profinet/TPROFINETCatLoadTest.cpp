#include "profinet/TPROFINETCatLoad.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include "support/TempProgramDir.h"

namespace {

QStringList loadedNames(const QString &catalogDir)
{
    TPROFINETCatLoad loader(catalogDir, nullptr);
    loader.start();
    EXPECT_TRUE(loader.wait(10000));
    QStringList names;
    for (const QString &path : loader.catalogueFiles())
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

TEST(TPROFINETCatLoad, ReadsTheDescriptionFilesOfTheCatalogueFolder)
{
    TempProgramDir dir;
    for (const char *name : {"GSDML-V2.3-b.xml", "gsdml-a.XML", "notes.xml", "GSDML-c.txt"})
        dir.write(QStringLiteral("PROFINET_Catalog/") + QString::fromLatin1(name), "<ISO15745Profile/>");
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-folder.xml/inner"), {});

    EXPECT_EQ(loadedNames(dir.filePath(QStringLiteral("PROFINET_Catalog"))),
              (QStringList{QStringLiteral("GSDML-V2.3-b.xml"), QStringLiteral("gsdml-a.XML")}));
    EXPECT_TRUE(loadedNames(QString()).isEmpty());
    EXPECT_TRUE(loadedNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
