/*
 * Checks the table of panels and controls that describes the ParGen window: names, places, sizes,
 * texts and entry properties, and how these agree with the file's keys and the built-in texts.
 * Most tests look controls up by name through controlsByName, so they depend on names being
 * unique, which has a test of its own. Several tests end with a total count, so that an entry
 * added or lost in the table is noticed even when every entry checked on the way is correct.
 */
#include "params/ParGenPanels.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include "common/BuiltinTexts.h"
#include "params/ParGenFile.h"

namespace {

using enum PanelControlKind;

// Every control of the window by its name, with the panel that holds it.
struct Placed {
    // Both pointers lead into the list that parGenPanels() gives, not to copies, so they hold only
    // while that list lives unchanged. This also lets tests compare panel pointers to see whether
    // two controls share a panel.
    const PanelDefinition *panel;
    const PanelControl *control;
};

// When two controls share a name, the later insert replaces the earlier one, and the tests that
// use this map would see only the last. NamesAreUniqueAcrossTheWindow rules that out.
QHash<QString, Placed> controlsByName()
{
    QHash<QString, Placed> controls;
    for (const PanelDefinition &panel : parGenPanels()) {
        for (const PanelControl &control : panel.controls)
            controls.insert(QString::fromLatin1(control.name), {&panel, &control});
    }
    return controls;
}

// Tells the controls that hold a value from labels, dots and buttons. The key test and the prefix
// test both rely on it, so a new entry kind has to be added here too.
bool isField(PanelControlKind kind)
{
    return kind == Edit || kind == RichEdit || kind == TextBlock || kind == ComboBox || kind == CheckBox;
}

// Sets have no fixed order, so the numbers are sorted on a by-value copy to make the failure text
// stable: {12, 7} becomes "7 12 ". An empty list gives "", which is what the callers expect.
std::string listed(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (int number : numbers)
        text += std::to_string(number) + " ";
    return text;
}

} // namespace

TEST(ParGenPanels, PanelsInWindowOrder)
{
    struct Expected {
        const char *name;
        bool gatewaySide;
        int captionText;
        int designedHeight;
    };
    // The height is fixed by the lowest control. In the first row, 66 less 12 and 24 leaves 30,
    // which is where a 21-px field at top 9 ends. In CP_VPN, 94 leaves 58, the end of a field one
    // 28-px row lower.
    const Expected expected[] = {
        {"CP_Select_Product_Code", true, 700, 66},
        {"CP_Ethernet_Interfaces", true, 406, 486},
        {"CP_MQTT_Broker", true, 473, 206},
        {"CP_HTTP_REST", true, 825, 236},
        {"CP_HTTP_REST_Client", true, 869, 67},
        {"CP_SandBox", true, 894, 255},
        {"CP_NTP", true, 470, 66},
        {"CP_GSM_GPRS", true, 670, 374},
        {"CP_VPN", true, 695, 94},
        {"CP_Ethernet_Connection", false, 651, 206},
        {"CP_Modbus_Master", false, 949, 206},
        {"CP_Modbus_Slave", false, 934, 233},
        {"CP_Modbus_TCP_Master", false, 790, 178},
        {"CP_Modbus_TCP_Slave", false, 525, 177},
        {"CP_BACnet_Master", false, 965, 458},
        {"CP_BACnet_Slave", false, 559, 457},
        {"CP_PROFINET", false, 721, 262},
        {"CP_PROFINET_Master", false, 702, 150},
        {"CP_Select_Protocol", false, 875, 64},
        {"CP_MQTT_Broker2", false, 877, 206},
        {"CP_Ethernet", false, 602, 178},
        {"CP_MBus", false, 906, 178},
    };
    const QList<PanelDefinition> &panels = parGenPanels();
    // The loop indexes expected with the panel index, so a differing size has to stop the test
    // here before it reads past the array.
    ASSERT_EQ(panels.size(), std::size(expected));
    for (qsizetype i = 0; i < panels.size(); ++i) {
        const PanelDefinition &panel = panels[i];
        EXPECT_STREQ(panel.name, expected[i].name);
        EXPECT_EQ(panel.gatewaySide, expected[i].gatewaySide) << panel.name;
        EXPECT_EQ(panel.captionText, expected[i].captionText) << panel.name;
        // The bottom of the lowest control, 12 px below it and the 24-px header.
        EXPECT_EQ(panel.designedHeight, expected[i].designedHeight) << panel.name;
    }
}

TEST(ParGenPanels, NamesAreUniqueAcrossTheWindow)
{
    // Panels and controls share one set, so a control may not bear the name of a panel either, nor
    // that of a control in another panel.
    QSet<QString> names;
    for (const PanelDefinition &panel : parGenPanels()) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(panel.name))) << panel.name;
        names.insert(QString::fromLatin1(panel.name));
        for (const PanelControl &control : panel.controls) {
            const QString name = QString::fromLatin1(control.name);
            EXPECT_FALSE(names.contains(name)) << control.name;
            names.insert(name);
            // The prefix is the part before the first underscore: "Btn_SandBox_Generate_Keys"
            // gives "Btn" and "E_HTTPREST_User" gives "E".
            const QString prefix = name.section(u'_', 0, 0);
            const bool fieldPrefix = prefix == u"E" || prefix == u"CB" || prefix == u"RE";
            // These comparisons work in both directions. An entry control without an entry prefix
            // fails, and so does a label that carries one. Dots share the prefix L with labels.
            EXPECT_EQ(isField(control.kind), fieldPrefix) << control.name;
            EXPECT_EQ(control.kind == Button, prefix == u"Btn") << control.name;
            EXPECT_EQ(control.kind == Label || control.kind == Dot, prefix == u"L") << control.name;
        }
    }
}

// Every key of ParGen.xml has its control, of a kind that can hold the key's form; every other entry control is
// one of the two ports that the file does not keep.
TEST(ParGenPanels, EveryKeyHasItsControl)
{
    const QHash<QString, Placed> controls = controlsByName();
    QSet<QString> bound;
    for (const ParGenKey &key : parGenKeys()) {
        // Has to stop the test on a missing name, because the lookup below would then return a
        // Placed with null pointers and the kind would be read through one of them.
        ASSERT_TRUE(controls.contains(key.control)) << key.key.toStdString();
        bound.insert(key.control);
        const PanelControlKind kind = controls[key.control].control->kind;
        switch (key.form) {
        case ParGenForm::Flag:
            EXPECT_EQ(kind, CheckBox) << key.key.toStdString();
            break;
        case ParGenForm::ItemText:
        case ParGenForm::ItemIndex:
            EXPECT_EQ(kind, ComboBox) << key.key.toStdString();
            break;
        case ParGenForm::Text:
            EXPECT_TRUE(kind == Edit || kind == RichEdit || kind == TextBlock) << key.key.toStdString();
            break;
        }
    }
    // The set counts distinct controls, so two keys bound to the same control would lower this
    // number.
    EXPECT_EQ(bound.size(), 238);
    EXPECT_TRUE(bound.contains(QStringLiteral("CB_EthConn_En_DHCP_WiFi"))) << "written though never read back";

    const QSet<QString> unbound = {QStringLiteral("E_Ethernet_TCP_Port"), QStringLiteral("E_Ethernet_UDP_Port")};
    // The other direction: starting from the controls, it finds an entry control that no key reads
    // or writes. Labels, dots and buttons are passed over because they hold no value.
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        if (isField(it->control->kind)) {
            EXPECT_TRUE(bound.contains(it.key()) || unbound.contains(it.key())) << it->control->name;
        }
    }
}

// The texts of the window's controls are exactly the built-in texts 407-1005 less those shown elsewhere.
TEST(ParGenPanels, EveryControlTextIsUsed)
{
    QSet<int> notControlTexts;
    // Both ends are included, so exclude(560, 561) takes out two numbers.
    const auto exclude = [&notControlTexts](int from, int to) {
        for (int id = from; id <= to; ++id)
            notControlTexts.insert(id);
    };
    // Panel captions are shown in the headers rather than by a control. Caption 406 lies below the
    // tested range, so adding it changes nothing.
    for (const PanelDefinition &panel : parGenPanels())
        notControlTexts.insert(panel.captionText);
    // Tab captions.
    exclude(623, 650);
    exclude(769, 775);
    for (int id : {867, 874, 893, 904, 905})
        notControlTexts.insert(id);
    // Messages of the checks and of the key pair's questions.
    exclude(489, 524);
    exclude(546, 558);
    exclude(749, 768);
    exclude(776, 789);
    exclude(811, 824);
    exclude(842, 866);
    for (int id : {868, 873})
        notControlTexts.insert(id);
    exclude(901, 903);
    exclude(917, 933);
    exclude(947, 948);
    exclude(962, 964);
    // The BACnet slave's "Type" label and list hint: the panel has no such row.
    exclude(560, 561);

    // Built from the texts that exist rather than from every number in the range, so a gap in the
    // numbering is not reported as an unused text.
    QSet<int> expected;
    for (const BuiltinText &text : builtinTexts()) {
        if (text.id >= 407 && text.id <= 1005 && !notControlTexts.contains(text.id))
            expected.insert(text.id);
    }
    QSet<int> used;
    QList<int> usedTwice;
    for (const PanelDefinition &panel : parGenPanels()) {
        for (const PanelControl &control : panel.controls) {
            // A control can carry up to three texts, and a negative number stands for none. The
            // check for a repeat comes before the insert, since afterwards every number would look
            // repeated.
            for (int id : {control.captionText, control.hintText, control.altCaptionText}) {
                if (id >= 0 && used.contains(id))
                    usedTwice.append(id);
                if (id >= 0)
                    used.insert(id);
            }
        }
    }
    EXPECT_EQ(listed(usedTwice), "") << "each text belongs to one control";
    // The two differences find opposite mistakes. This one lists texts that no control shows; the
    // next lists numbers on controls that are excluded above, outside the range or without a
    // built-in text.
    EXPECT_EQ(listed((expected - used).values()), "") << "texts no control uses";
    EXPECT_EQ(listed((used - expected).values()), "") << "numbers that are no control's text";
}

TEST(ParGenPanels, ControlsSitOnTheRowGrid)
{
    // The places that the design sets apart from the grid.
    const QSet<QString> offGrid = {
        QStringLiteral("CB_Select_Protocol"),        QStringLiteral("E_HTTP_REST_Client_Diagnostic"),
        QStringLiteral("Btn_SandBox_Generate_Keys"), QStringLiteral("L_SandBox_Public_Key"),
        QStringLiteral("RE_SandBox_Public_Key"),     QStringLiteral("CB_SandBox_Run_Init"),
    };
    const QHash<QString, Placed> controls = controlsByName();
    for (const PanelDefinition &panel : parGenPanels()) {
        for (const PanelControl &control : panel.controls) {
            const QString name = QString::fromLatin1(control.name);
            // These limits apply to the off-grid controls as well, as the skip comes only after
            // them. The right limit is where the last octet edit ends (374 + 55 = 429) and also a
            // "..." button (406 + 23 = 429).
            EXPECT_GE(control.left, 14) << control.name;
            EXPECT_LE(control.left + control.width, 429) << control.name;
            if (offGrid.contains(name))
                continue;
            const bool onLabelTop = control.kind == Label || control.kind == Dot || control.kind == CheckBox;
            // Rows are 28 px apart. Edits, combo boxes and buttons start at 9, 37, 65 and so on;
            // labels, dots and check boxes start 3 px lower at 12, 40, 68.
            EXPECT_EQ((control.top - (onLabelTop ? 12 : 9)) % 28, 0) << control.name;
            EXPECT_EQ(control.height, onLabelTop ? 17 : control.kind == Button ? 23 : 21) << control.name;
            if (control.kind == Label) {
                EXPECT_EQ(control.left, 14) << control.name;
                // A row's label stands on the row of the field it is named after.
                for (const char *prefix : {"E_", "CB_", "RE_"}) {
                    // Dropping "L_" and trying each entry prefix finds the partner: L_GSM_GPRS_PIN
                    // leads to E_GSM_GPRS_PIN. A label with no field of that name is passed over
                    // without a check.
                    const QString field = QString::fromLatin1(prefix) + name.mid(2);
                    if (controls.contains(field)) {
                        EXPECT_EQ(controls[field].control->top, control.top - 3) << control.name;
                    }
                }
            }
        }
    }
}

// Rows that the layout hides or moves have places of their own in the design as well.
TEST(ParGenPanels, NoControlsOverlap)
{
    for (const PanelDefinition &panel : parGenPanels()) {
        for (qsizetype i = 0; i < panel.controls.size(); ++i) {
            const PanelControl &a = panel.controls[i];
            // Starting at i + 1 compares each pair once and no control with itself. Only controls
            // of the same panel are paired, because places are counted within a panel.
            for (qsizetype j = i + 1; j < panel.controls.size(); ++j) {
                const PanelControl &b = panel.controls[j];
                // Two rectangles are apart as soon as one axis separates them. Touching edges are
                // allowed: a control ending at 246 and another starting at 246 do not overlap.
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left
                                   || a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << a.name << " and " << b.name;
            }
        }
    }
}

// Each address row: four 55-px octet edits at 191, 252, 313 and 374, a dot in each gap, one top for all.
TEST(ParGenPanels, AddressRows)
{
    const QHash<QString, Placed> controls = controlsByName();
    const int lefts[] = {191, 252, 313, 374};
    int rows = 0;
    for (const ParGenKey &key : parGenKeys()) {
        // Octet 0 marks the first edit of an address, so each row is visited once and the other
        // three edits are reached by name.
        if (key.octet != 0)
            continue;
        ++rows;
        // Removes the final digit of the first edit's name, so that the digits 1 to 4 can be
        // appended in turn.
        const QString base = key.control.chopped(1);
        const PanelControl &first = *controls[key.control].control;
        for (int octet = 0; octet < 4; ++octet) {
            const PanelControl &edit = *controls[base + QString::number(octet + 1)].control;
            EXPECT_EQ(edit.kind, Edit) << edit.name;
            EXPECT_EQ(edit.left, lefts[octet]) << edit.name;
            EXPECT_EQ(edit.width, 55) << edit.name;
            EXPECT_EQ(edit.top, first.top) << edit.name;
            // A dot belongs to the gap before an edit, so the first edit has none and four edits
            // have three dots.
            if (octet == 0)
                continue;
            // The dot takes the row's name without its "E_" prefix and the number of the edit to
            // its left: base "E_X" gives "L_X_Dot1" between edits 1 and 2.
            const QString dotName
                = QStringLiteral("L_") + base.mid(2) + QStringLiteral("_Dot") + QString::number(octet);
            ASSERT_TRUE(controls.contains(dotName)) << dotName.toStdString();
            const PanelControl &dot = *controls[dotName].control;
            EXPECT_EQ(dot.kind, Dot);
            // The first edit ends at 191 + 55 = 246 and the second starts at 252, so the dot has
            // to fit into those 6 px.
            EXPECT_GE(dot.left, lefts[octet - 1] + 55) << dot.name;
            EXPECT_LE(dot.left + dot.width, lefts[octet]) << dot.name;
            EXPECT_EQ(dot.top, first.top + 3) << dot.name;
        }
    }
    // Without this count the test would also pass if no key had octet 0 and the loop checked
    // nothing.
    EXPECT_EQ(rows, 31);
}

TEST(ParGenPanels, CertificateButtonsBesideTheirFields)
{
    const QList<CertificateButton> &buttons = certificateButtons();
    ASSERT_EQ(buttons.size(), 8);
    const QHash<QString, Placed> controls = controlsByName();
    for (const auto &[buttonName, fieldName] : buttons) {
        ASSERT_TRUE(controls.contains(QString::fromLatin1(buttonName))) << buttonName;
        const Placed button = controls[QString::fromLatin1(buttonName)];
        const Placed field = controls[QString::fromLatin1(fieldName)];
        // Compares addresses, so both controls have to stand in the very same panel, not merely in
        // panels that look alike.
        EXPECT_EQ(button.panel, field.panel) << buttonName;
        EXPECT_EQ(button.control->kind, Button);
        EXPECT_EQ(button.control->captionText, -1) << "a \"...\" button";
        // The field ends at 191 + 211 = 402, which leaves 4 px before the button at 406. The tops
        // are equal although the button is 23 px high.
        EXPECT_EQ((std::tuple{button.control->left, button.control->top, button.control->width,
                              button.control->height}),
                  (std::tuple{406, field.control->top, 23, 23}))
            << buttonName;
        EXPECT_EQ(field.control->kind, RichEdit) << fieldName;
        EXPECT_EQ(field.control->left, 191) << fieldName;
        EXPECT_EQ(field.control->width, 211) << fieldName;
    }
    // Counts over all controls, so a button that is in the window but absent from
    // certificateButtons() shows up as a wrong total.
    int buttonCount = 0;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        buttonCount += it->control->kind == Button;
    EXPECT_EQ(buttonCount, 9) << "the eight \"...\" buttons and Generate New SSH Keys";
}

// The second broker repeats the first one's controls under its own names, with texts 878-892 for 474-488.
TEST(ParGenPanels, SecondBrokerMirrorsTheFirst)
{
    const QHash<QString, Placed> controls = controlsByName();
    // Each panel is reached through one of its controls, so the test does not depend on the order
    // of the panels.
    const PanelDefinition &second = *controls[QStringLiteral("E_MQTT_Broker2_Port")].panel;
    const PanelDefinition &first = *controls[QStringLiteral("E_MQTT_Broker_Port")].panel;
    // The controls are compared pairwise by index, so both lists need the same length before the
    // loop starts.
    ASSERT_EQ(second.controls.size(), first.controls.size());
    EXPECT_EQ(second.designedHeight, first.designedHeight);
    // Moves a text number by 404, so 474 becomes 878 and 488 becomes 892. A negative number means
    // no text and has to stay as it is, or -1 would turn into 403.
    const auto shifted = [](int text) { return text < 0 ? text : text + 878 - 474; };
    for (qsizetype i = 0; i < first.controls.size(); ++i) {
        const PanelControl &a = first.controls[i];
        const PanelControl &b = second.controls[i];
        // The underscores on both sides limit the replacement to the whole name part:
        // E_MQTT_Broker_Port becomes E_MQTT_Broker2_Port.
        EXPECT_EQ(QString::fromLatin1(b.name),
                  QString::fromLatin1(a.name).replace(QStringLiteral("_Broker_"), QStringLiteral("_Broker2_")));
        EXPECT_EQ((std::tuple{b.kind, b.left, b.top, b.width, b.height, b.captionText, b.hintText}),
                  (std::tuple{a.kind, a.left, a.top, a.width, a.height, shifted(a.captionText),
                              shifted(a.hintText)}))
            << b.name;
    }
}

TEST(ParGenPanels, EntryProperties)
{
    struct Entry {
        int maxLength;
        bool lowerCase;
        bool masked;
        bool operator==(const Entry &) const = default;
    };
    const QHash<QString, Entry> special = {
        {QStringLiteral("E_HTTPREST_User"), {100, false, false}},
        {QStringLiteral("E_HTTPREST_Pass"), {100, false, true}},
        {QStringLiteral("E_HTTP_REST_Client_Diagnostic"), {100, false, false}},
        {QStringLiteral("E_GSM_GPRS_PIN"), {8, false, true}},
        {QStringLiteral("E_GSM_GPRS_UserName"), {32, false, false}},
        {QStringLiteral("E_GSM_GPRS_Password"), {32, false, true}},
        {QStringLiteral("E_GSM_GPRS_PIN_eSIM"), {0, false, true}},
        {QStringLiteral("E_GSM_GPRS_Password_eSIM"), {0, false, true}},
        {QStringLiteral("E_EthConn_Device_Name"), {31, false, false}},
        {QStringLiteral("E_BACnet_IP_Master_Device_Name"), {15, true, false}},
        {QStringLiteral("E_BACnet_MSTP_Master_Device_Name"), {15, true, false}},
        {QStringLiteral("E_BACnet_IP_Slave_Device_Name"), {15, true, false}},
        {QStringLiteral("E_BACnet_MSTP_Slave_Device_Name"), {15, true, false}},
        {QStringLiteral("E_BACnet_MSTP_Master_Max_Master"), {15, false, false}},
        {QStringLiteral("E_BACnet_MSTP_Slave_Max_Master"), {15, false, false}},
        {QStringLiteral("E_BACnet_MSTP_Master_Device_Instance"), {15, false, false}},
        {QStringLiteral("E_BACnet_MSTP_Slave_Device_Instance"), {15, false, false}},
        {QStringLiteral("E_BACnet_IP_Master_Send_IAm"), {15, false, false}},
        {QStringLiteral("E_PROFINET_NameStation"), {15, true, false}},
        {QStringLiteral("E_PROFINET_Master_NameStation"), {31, true, false}},
    };
    // A misspelt name in the table would never be looked up and so never fail by itself. Counting
    // the names that were met reveals it.
    int found = 0;
    for (const PanelDefinition &panel : parGenPanels()) {
        for (const PanelControl &control : panel.controls) {
            const QString name = QString::fromLatin1(control.name);
            found += special.contains(name);
            const Entry entry{control.maxLength, control.lowerCase, control.masked};
            // Controls not in the table are compared with {0, false, false}, so a limit, lower
            // case or masking set on any other control fails as well.
            EXPECT_EQ(entry, special.value(name, {0, false, false})) << control.name;
        }
    }
    EXPECT_EQ(found, special.size());
}

// The labels that the layout switches between two texts carry both.
TEST(ParGenPanels, SwitchedLabels)
{
    const std::tuple<const char *, int, int> switched[] = {
        {"L_Ethernet_Eth0", 411, 412},    {"L_Ethernet_Eth0_IP", 415, 416}, {"L_Ethernet_Eth0_SM", 421, 422},
        {"L_Ethernet_Eth1_IP", 444, 445}, {"L_Ethernet_Eth1_SM", 450, 451},
    };
    const QHash<QString, Placed> controls = controlsByName();
    // The total makes sure that no label outside the table carries a second text; the loop below
    // looks only at the listed ones.
    int withTwoTexts = 0;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        withTwoTexts += it->control->altCaptionText >= 0;
    EXPECT_EQ(withTwoTexts, std::size(switched));
    for (const auto &[name, caption, other] : switched) {
        ASSERT_TRUE(controls.contains(QString::fromLatin1(name))) << name;
        const PanelControl &label = *controls[QString::fromLatin1(name)].control;
        EXPECT_EQ(label.captionText, caption) << name;
        EXPECT_EQ(label.altCaptionText, other) << name;
    }
}
