/*
 * Checks that settings are read from an ini file in the program's folder and that a value the file
 * doesn't give falls back to a built-in one.
 */
#include "common/ProgramSettings.h"

#include <gtest/gtest.h>

#include "support/TempProgramDir.h"

TEST(ProgramSettings, BuiltInDefaultsAndTheIniBesideTheProgram)
{
    TempProgramDir dir;
    const ProgramSettings defaults = ProgramSettings::load(dir.path());
    EXPECT_EQ(defaults.makerWebServer, QStringLiteral("https://www.brivex.com"));
    EXPECT_EQ(defaults.factoryCredential, QStringLiteral("admin"));

    // The two slashes at the end are cut on loading.
    dir.write(QStringLiteral("Tessaran.ini"),
              "[Maker]\nWebServer=http://10.0.0.1:8080//\n[Converter]\nFactoryCredential=guest\n");
    const ProgramSettings set = ProgramSettings::load(dir.path());
    EXPECT_EQ(set.makerWebServer, QStringLiteral("http://10.0.0.1:8080"));
    EXPECT_EQ(set.factoryCredential, QStringLiteral("guest"));

    // The section is there without the key, so the fallback goes key by key.
    dir.write(QStringLiteral("Tessaran.ini"), "[Converter]\nOther=1\n");
    EXPECT_EQ(ProgramSettings::load(dir.path()).factoryCredential, QStringLiteral("admin"));
}
