/*
 * Drives the PROFINET catalogue window the way a user would: choosing in the tree, adding
 * description files, and closing with OK, Cancel or Return. The tests fill the catalogue folder
 * with small descriptions that differ in their product family, show the main window and queue a
 * handler, which runs while showModal has the window open. Choosing a node fills the window's
 * Selected_ fields, and these can still be read after showModal returns. Answers to file dialogs
 * and messages must be queued before the click or key that brings them up.
 */
#include "profinet/TFPROFINETCatalog.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "profinet/CatalogueTree.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "support/ProgramFixture.h"

namespace {

// Changes nothing but the product family of the minimal description. Files made here are therefore
// filed under the same "I/O" and "Maker" nodes, in a branch for their family, and are told apart
// below that by the file name in the device's caption.
QByteArray inFamily(const char *productFamily)
{
    return QByteArray::fromStdString(gsdmltest::replaced(gsdmltest::minimalGsdml(), R"(ProductFamily="Samples")",
        std::string("ProductFamily=\"") + productFamily + "\""));
}

} // namespace

// Follows one window through two showings: choosing, four attempts to add a file, OK, and then a
// second showing that is cancelled.
TEST(TFPROFINETCatalog, ChooseAndAddDevices)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-a.xml"), inFamily("Samples"));
    fixture.dir.write(QStringLiteral("elsewhere/GSDML-b.xml"), inFamily("Others"));
    // Has the name of a file already in the catalogue but another family inside, so the contents
    // show which of the two is there.
    fixture.dir.write(QStringLiteral("elsewhere/GSDML-a.xml"), inFamily("Replaced"));
    fixture.dir.write(QStringLiteral("elsewhere/GSDML-broken.xml"), "<ISO15745Profile>");
    fixture.showMainWindow();
    TFPROFINETCatalog &window = *fixture.program().windows().FPROFINETCatalog;
    // Keeps the bytes as they were before any adding, for the checks that the file was left alone.
    const QByteArray filed = fixture.dir.read(QStringLiteral("PROFINET_Catalog/GSDML-a.xml"));

    // The handler is stored now and runs inside showModal further down, in the same scope, so it
    // may capture the local variables by reference.
    fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"), [&](QDialog &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("PROFINET Devices Catalog"));
        auto &tree = *shown.findChild<QTreeView *>(QStringLiteral("TW_Catalog"));
        // The captions come as one flat list, each node followed by what is below it.
        EXPECT_EQ(treeCaptions(tree), (QStringList {"I/O", "Maker", "Samples", "Heads", "Head (GSDML-a.xml)"}));
        EXPECT_EQ(window.Selected_GSDML, nullptr);

        // Making the node current is enough to fill the Selected_ fields; OK is not needed for
        // that.
        tree.setCurrentIndex(treeNode(tree, QStringLiteral("Head (GSDML-a.xml)")));
        ASSERT_NE(window.Selected_GSDML, nullptr);
        EXPECT_EQ(window.Selected_GSDML->FGSDML_FileName, QStringLiteral("GSDML-a.xml"));
        EXPECT_EQ(window.Selected_Device_ID, QStringLiteral("T_DAP"));
        EXPECT_EQ(window.Selected_Device, QStringLiteral("Head"));
        EXPECT_EQ(window.Selected_CategoryRef, QStringLiteral("Heads"));
        // A group belongs to no single file, so moving to it clears the choice just made.
        tree.setCurrentIndex(treeNode(tree, QStringLiteral("Heads")));
        EXPECT_EQ(window.Selected_GSDML, nullptr);
        EXPECT_EQ(window.Selected_Device, QString());

        // A file from elsewhere is copied in and filed at once.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/GSDML-b.xml")));
        clickButton(shown, "Btn_AddDevice");
        EXPECT_EQ(treeCaptions(tree),
            (QStringList {
                "I/O", "Maker", "Samples", "Heads", "Head (GSDML-a.xml)", "Others", "Heads", "Head (GSDML-b.xml)"}));
        EXPECT_TRUE(fixture.dir.exists(QStringLiteral("PROFINET_Catalog/GSDML-b.xml")));

        // The catalogue's own file chosen again: nothing is copied onto it and nothing is asked.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("PROFINET_Catalog/GSDML-a.xml")));
        // No message answer is queued for this click, and the count of two messages below confirms
        // that none was shown.
        clickButton(shown, "Btn_AddDevice");
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROFINET_Catalog/GSDML-a.xml")), filed);

        // Another file of that name: asked, and No keeps the catalogue's.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/GSDML-a.xml")));
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(shown, "Btn_AddDevice");
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROFINET_Catalog/GSDML-a.xml")), filed);

        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/GSDML-broken.xml")));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_AddDevice");
        EXPECT_FALSE(fixture.dir.exists(QStringLiteral("PROFINET_Catalog/GSDML-broken.xml")));

        // Four files were chosen, and two of them led to a message: first the one whose name was
        // taken, then the broken one.
        ASSERT_EQ(fixture.desktop.messages().size(), 2);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 2210);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(fixture.desktop.messages()[1].textId, 2208);
        EXPECT_EQ(fixture.desktop.messages()[1].text,
            QStringLiteral("The file %1 cannot be read: it is not well-formed XML.")
                .arg(QDir::toNativeSeparators(fixture.dir.filePath(QStringLiteral("elsewhere/GSDML-broken.xml")))));

        tree.setCurrentIndex(treeNode(tree, QStringLiteral("Head (GSDML-b.xml)")));
        clickButton(shown, "Btn_OK");
    });
    EXPECT_EQ(window.showModal(), QDialog::Accepted);
    ASSERT_NE(window.Selected_GSDML, nullptr);
    EXPECT_EQ(window.Selected_GSDML->FGSDML_FileName, QStringLiteral("GSDML-b.xml"));

    // Shown again, nothing is chosen, and the tree is shown as it stands: nothing in it is made again.
    const QAbstractItemModel &model = *window.findChild<QTreeView *>(QStringLiteral("TW_Catalog"))->model();
    int changes = 0;
    const auto count = [&] { ++changes; };
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, count);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, count);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, count);
    fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"), [&](QDialog &shown) {
        // The first showing ended with GSDML-b.xml chosen, so the choice must have been cleared by
        // the time the window is up again.
        EXPECT_EQ(window.Selected_GSDML, nullptr);
        // Eight nodes: "I/O" and "Maker", then three for each of the two families.
        EXPECT_EQ(treeCaptions(*shown.findChild<QTreeView *>(QStringLiteral("TW_Catalog"))).size(), 8);
        clickButton(shown, "Btn_Cancel");
    });
    EXPECT_EQ(window.showModal(), QDialog::Rejected);
    EXPECT_EQ(changes, 0);
}

TEST(TFPROFINETCatalog, ADeviceAddedIsChosenAndInView)
{
    // A catalogue taller than the window: the family added last is filed at the bottom.
    ProgramFixture fixture(27, QStringLiteral("P"));
    // Each family brings three nodes, so with the two at the top the tree has 62 before the new
    // file is added.
    for (int family = 1; family <= 20; ++family) {
        const std::string name = "Family" + std::to_string(family);
        fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-%1.xml").arg(family), inFamily(name.c_str()));
    }
    fixture.dir.write(QStringLiteral("elsewhere/GSDML-new.xml"), inFamily("Newest"));
    fixture.showMainWindow();
    TFPROFINETCatalog &window = *fixture.program().windows().FPROFINETCatalog;

    fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"), [&](QDialog &shown) {
        auto &tree = *shown.findChild<QTreeView *>(QStringLiteral("TW_Catalog"));
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/GSDML-new.xml")));
        clickButton(shown, "Btn_AddDevice");
        const QModelIndex added = treeNode(tree, QStringLiteral("Head (GSDML-new.xml)"));
        // The test itself never sets the current node here, so the window must have moved to the
        // added device.
        EXPECT_EQ(tree.currentIndex(), added);
        EXPECT_TRUE(tree.selectionModel()->isSelected(added));
        // Both rectangles are in the coordinates of the viewport, and the whole row has to lie
        // inside. Being chosen is not enough, the tree must have scrolled to it.
        EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(added)));
        ASSERT_NE(window.Selected_GSDML, nullptr);
        EXPECT_EQ(window.Selected_GSDML->FGSDML_FileName, QStringLiteral("GSDML-new.xml"));
        clickButton(shown, "Btn_OK");
    });
    EXPECT_EQ(window.showModal(), QDialog::Accepted);
}

// Makes three attempts without a device and one with a device, all in a single showing, so the
// window has to survive each refusal.
TEST(TFPROFINETCatalog, OkAndReturnInsertADeviceAndRefuseAGroup)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-a.xml"), inFamily("Samples"));
    fixture.showMainWindow();
    TFPROFINETCatalog &window = *fixture.program().windows().FPROFINETCatalog;

    fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"), [&](QDialog &shown) {
        auto &tree = *shown.findChild<QTreeView *>(QStringLiteral("TW_Catalog"));
        // Nothing chosen, then a category: OK and Return say that a device must be chosen, and the window stays.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_OK");
        EXPECT_TRUE(shown.isVisible());
        tree.setCurrentIndex(treeNode(tree, QStringLiteral("Heads")));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_OK");
        EXPECT_TRUE(shown.isVisible());
        fixture.desktop.answerMessage(MessageButton::Ok);
        // The key goes to the tree itself, so the tree must pass Return on as a wish to accept.
        QTest::keyClick(&tree, Qt::Key_Return);
        EXPECT_TRUE(shown.isVisible());

        // Return on a device inserts it, as OK does.
        tree.setCurrentIndex(treeNode(tree, QStringLiteral("Head (GSDML-a.xml)")));
        QTest::keyClick(&tree, Qt::Key_Return);
        // The window is already closed while the handler is still running, without a click on OK.
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_EQ(window.showModal(), QDialog::Accepted);
    ASSERT_NE(window.Selected_GSDML, nullptr);
    EXPECT_EQ(window.Selected_GSDML->FGSDML_FileName, QStringLiteral("GSDML-a.xml"));
    // One message for each refusal; the Return on the device added none.
    ASSERT_EQ(fixture.desktop.messages().size(), 3);
    for (const MessageRequest &told : fixture.desktop.messages()) {
        EXPECT_EQ(told.textId, 2213);
        EXPECT_EQ(told.kind, MessageKind::Error);
    }
}

// A catalogue kept on another disk, its folder a link beside the program: it is loaded through the link, and a
// device added is copied there and filed.
TEST(TFPROFINETCatalog, ACatalogueOnAnotherDiskTakesAddedDevices)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    const TempProgramDir otherDisk;
    otherDisk.write(QStringLiteral("catalogue/GSDML-a.xml"), inFamily("Samples"));
    // A link cannot be made where something of that name already stands, so the folder has to go
    // first.
    ASSERT_TRUE(QDir(fixture.dir.filePath(QStringLiteral("PROFINET_Catalog"))).removeRecursively());
    ASSERT_TRUE(QFile::link(
        otherDisk.filePath(QStringLiteral("catalogue")), fixture.dir.filePath(QStringLiteral("PROFINET_Catalog"))));
    fixture.dir.write(QStringLiteral("elsewhere/GSDML-b.xml"), inFamily("Others"));
    fixture.showMainWindow();

    fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"), [&](QDialog &shown) {
        auto &tree = *shown.findChild<QTreeView *>(QStringLiteral("TW_Catalog"));
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/GSDML-b.xml")));
        clickButton(shown, "Btn_AddDevice");
        EXPECT_EQ(treeCaptions(tree),
            (QStringList {
                "I/O", "Maker", "Samples", "Heads", "Head (GSDML-a.xml)", "Others", "Heads", "Head (GSDML-b.xml)"}));
        // Closing with Cancel does not undo the adding: the copy is made by the button and not by
        // OK.
        clickButton(shown, "Btn_Cancel");
    });
    fixture.program().windows().FPROFINETCatalog->showModal();
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    // Read through the real folder and not through the link, which shows that the copy went to the
    // other side.
    EXPECT_EQ(otherDisk.read(QStringLiteral("catalogue/GSDML-b.xml")), inFamily("Others"));
}

// Puts one good file beside two that cannot be used: one is not well-formed, the other is
// well-formed but has a different root element. Both count as left out.
TEST(TFPROFINETCatalog, TellsOnceHowManyFilesTheLoadLeftOut)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-a.xml"), inFamily("Samples"));
    fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-broken.xml"), "<ISO15745Profile>");
    fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-other.xml"), "<Other/>");
    fixture.showMainWindow();
    TFPROFINETCatalog &window = *fixture.program().windows().FPROFINETCatalog;

    for (int showing = 0; showing < 2; ++showing) {
        fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"), [&](QDialog &shown) {
            auto &tree = *shown.findChild<QTreeView *>(QStringLiteral("TW_Catalog"));
            EXPECT_EQ(treeCaptions(tree), (QStringList {"I/O", "Maker", "Samples", "Heads", "Head (GSDML-a.xml)"}));
            clickButton(shown, "Btn_Cancel");
        });
        // Just the first showing gets an answer for a message, since the second is expected to
        // bring none.
        if (showing == 0)
            fixture.desktop.answerMessage(MessageButton::Ok); // told as the window is shown
        window.showModal();
    }
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    const MessageRequest &told = fixture.desktop.messages()[0];
    EXPECT_EQ(told.textId, 2212);
    EXPECT_EQ(told.kind, MessageKind::Warning);
    // The blank before the number and the full stop after it make the match exact, so 12 or 20
    // would not pass for 2.
    EXPECT_TRUE(told.text.contains(QStringLiteral("left out of the catalogue: 2. "))) << told.text.toStdString();
}
