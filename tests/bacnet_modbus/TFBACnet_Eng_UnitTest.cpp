/*
 * Checks the table of BACnet engineering units and the window that picks one of them. The table
 * tests need no program: they count the codes over the categories and compare the names given by
 * Desc_Unit. The window test shows the same picker twice through a ProgramFixture; a code goes in
 * with setSelectedCode, the script works on the open window, and selectedCode gives the result
 * after OK.
 */
#include "bacnet_modbus/TFBACnet_Eng_Unit.h"

#include <set>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/BACnetEngUnits.h"
#include "support/ProgramFixture.h"

TEST(BACnetEngUnits, EveryCodeOnceInTwentyThreeCategories)
{
    ASSERT_EQ(engUnitCategories().size(), 23u);
    EXPECT_STREQ(engUnitCategories().front().name, "Acceleration");
    EXPECT_STREQ(engUnitCategories()[13].name, "Mass Flow");
    EXPECT_STREQ(engUnitCategories().back().name, "Other");
    // A multiset keeps repeated codes, so a code listed under two categories is counted twice and
    // not silently merged.
    std::multiset<int> codes;
    for (const EngUnitCategory &category : engUnitCategories()) {
        for (const EngUnit &unit : category.units)
            codes.insert(unit.code);
    }
    // 237 units in total, with each code from 0 to 236 found once, leave no room for a code
    // outside that range.
    ASSERT_EQ(codes.size(), 237u);
    for (int code = 0; code <= 236; ++code)
        EXPECT_EQ(codes.count(code), 1u) << code;
}

TEST(BACnetEngUnits, NamesOfCodes)
{
    // The cases take both ends of the range, 0 and 236, and numbers outside it, such as 237 and
    // -1, which give "unknown". The spelling is compared letter for letter, so the odd ones are
    // part of what is expected.
    const struct {
        int code;
        const char *name;
    } cases[] = {
        {0, "square-meters"},
        {51, "housepower"},
        {62, "degrees-Celsius"},
        {77, "feet-per-meters"},
        {103, "radiants"},
        {128, "btus-per-kilogram-degree-Kelvin"},
        {139, "megajoules-hours-per-square-meter"}, // the list says "megajoules-per-square-meter"
        {140, "megajoules-hours-per-square-foot"},
        {172, "ohm-meters"}, // the list says "ohms-meters"
        {207, "per-mille"},
        {236, "minutes-per-degree-kelvin"},
        {237, "unknown"},
        {-1, "unknown"},
        {65535, "unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Desc_Unit(c.code), QString::fromLatin1(c.name)) << c.code;
}

namespace {

QComboBox &list(QWidget &window, const char *name)
{
    return *window.findChild<QComboBox *>(QString::fromLatin1(name));
}

QString codeField(QWidget &window)
{
    return window.findChild<QLineEdit *>(QStringLiteral("E_Selected_EU"))->text();
}

// The label shows the name that belongs to the code, behind an arrow, as in "-> per-mille".
QString description(QWidget &window)
{
    return window.findChild<QLabel *>(QStringLiteral("Label5"))->text();
}

// The category has to be set first, because it decides which units the second list offers. The
// code field takes the choice over only with the button.
void choose(QWidget &window, const char *category, const char *unit)
{
    list(window, "CB_Select_Type").setCurrentText(QString::fromLatin1(category));
    list(window, "CB_Select_Unit").setCurrentText(QString::fromLatin1(unit));
    clickButton(window, "Btn_Select_Eng_Unit");
}

} // namespace

// The select button takes the chosen unit's code and name; the chosen category is there again at the next showing.
TEST(TFBACnet_Eng_Unit, SelectTakesTheChosenUnitAndTheCategoryStays)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    TFBACnet_Eng_Unit &picker = *fixture.program().windows().FBACnet_Eng_Unit;
    // A text that is no number is shown as it stands and described as unknown, while the two lists
    // start at their first entries.
    picker.setSelectedCode(QStringLiteral("abc"));
    fixture.desktop.answerModal(QStringLiteral("FBACnet_Eng_Unit"), [](QDialog &window) {
        EXPECT_EQ(codeField(window), QStringLiteral("abc"));
        EXPECT_EQ(description(window), QStringLiteral("-> unknown"));
        EXPECT_EQ(list(window, "CB_Select_Type").currentText(), QStringLiteral("Acceleration"));
        EXPECT_EQ(list(window, "CB_Select_Unit").currentText(), QStringLiteral("meters-per-second-per-second"));

        // Code 172 shows that the list and the description have separate texts: it is chosen as
        // "ohms-meters" and described as "ohm-meters".
        const struct {
            const char *category, *unit, *code, *description;
        } cases[] = {
            {"Other", "per-mille", "207", "-> per-mille"},
            {"Electrical", "ohms-meters", "172", "-> ohm-meters"},
            {"Area", "square-meters", "0", "-> square-meters"},
        };
        for (const auto &c : cases) {
            choose(window, c.category, c.unit);
            EXPECT_EQ(codeField(window), QString::fromLatin1(c.code)) << c.unit;
            EXPECT_EQ(description(window), QString::fromLatin1(c.description)) << c.unit;
        }
        // The new category refills the unit list, but without the select button the code stays at
        // the 0 of the last case, which is what OK returns.
        list(window, "CB_Select_Type").setCurrentText(QStringLiteral("Temperature"));
        EXPECT_EQ(list(window, "CB_Select_Unit").count(), 9);
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(picker.showModal(), QDialog::Accepted);
    EXPECT_EQ(picker.selectedCode(), QStringLiteral("0"));

    // The same window is used again, with Temperature left as the chosen category by the first
    // script.
    picker.setSelectedCode(QStringLiteral("62"));
    fixture.desktop.answerModal(QStringLiteral("FBACnet_Eng_Unit"), [](QDialog &window) {
        EXPECT_EQ(description(window), QStringLiteral("-> degrees-Celsius"));
        EXPECT_EQ(list(window, "CB_Select_Type").currentText(), QStringLiteral("Temperature"));
        EXPECT_EQ(list(window, "CB_Select_Unit").currentText(), QStringLiteral("degrees-Celsius"));
        // A typed code is returned as it stands.
        window.findChild<QLineEdit *>(QStringLiteral("E_Selected_EU"))->setText(QStringLiteral("300"));
        clickButton(window, "Btn_OK");
    });
    // 300 lies beyond the last known code, 236, and OK still accepts it.
    EXPECT_EQ(picker.showModal(), QDialog::Accepted);
    EXPECT_EQ(picker.selectedCode(), QStringLiteral("300"));
}
