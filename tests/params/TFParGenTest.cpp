#include "params/TFParGen.h"

#include <QDialog>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "support/ProgramFixture.h"

namespace {

TFParGen &parGenOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FParGen;
}

int elementCount(const QByteArray &file)
{
    return int(file.count("</")) + int(file.count("/>"));
}

} // namespace

TEST(TFParGen, OkChecksThenWritesThenCloses)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    const QString file = QStringLiteral("PROJECTS/P/ParGen.xml");

    // A fault keeps the window open and writes nothing; the corrected entry is saved and the window closes.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
        auto &parGen = static_cast<TFParGen &>(window);
        parGen.values().setValue(QStringLiteral("Ethernet_Interfaces_Eth0_IP1"), QStringLiteral("256"));
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(fixture.dir.exists(file));
        parGen.values().setValue(QStringLiteral("Ethernet_Interfaces_Eth0_IP1"), QStringLiteral("10"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 489);

    const QByteArray saved = fixture.dir.read(file);
    EXPECT_TRUE(saved.startsWith("<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code>")) << saved.data();
    EXPECT_TRUE(saved.contains("<Ethernet_Interfaces_Eth0_IP1>10</Ethernet_Interfaces_Eth0_IP1>"));
    EXPECT_TRUE(saved.contains("<!--SW_VERSION = 1.000-->"));

    // The next showing reads what was saved; Cancel writes nothing.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
        auto &parGen = static_cast<TFParGen &>(window);
        EXPECT_EQ(parGen.values().value(QStringLiteral("Ethernet_Interfaces_Eth0_IP1")), QStringLiteral("10"));
        parGen.values().setValue(QStringLiteral("Ethernet_Interfaces_Eth0_IP1"), QStringLiteral("11"));
        clickButton(window, "Btn_Cancel");
    });
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Rejected);
    EXPECT_EQ(fixture.dir.read(file), saved);
}

TEST(TFParGen, ADamagedFileIsNeitherShownNorOverwritten)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Select_Product_Code>QXH205");
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &) {});
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Rejected);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml")), QByteArray("<Par_Gen><Select_Product_Code>QXH205"));
}

TEST(TFParGen, ANewProjectSavedUnchangedHoldsTheModelsKeys)
{
    for (const auto &[type, elements] : {std::pair{205, 97}, {0, 76}}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
        EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted) << type;
        EXPECT_EQ(elementCount(fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml"))), elements + 1) << type;
    }
}
