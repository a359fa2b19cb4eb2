/*
 * Runs the general-parameters window: it makes the controls from the panel tables, fills them from
 * the project's file, rearranges them as choices change, and checks and saves them on OK. Values
 * travel from file to m_values to controls when the window is shown, and back the same way on OK.
 * Show_CategoryPanel is the centre of the layout: a tab change, a list choice or a click on a
 * layout box leads there, and it lays out each panel of the current side. Layouts start from the
 * designed places kept by buildPanels, so they can be repeated in any order.
 */
#include "params/TFParGen.h"

#include <array>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QValidator>

#include "common/AddressOctets.h"
#include "common/CategoryPanel.h"
#include "common/CertificateCopy.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "common/TypedEntry.h"
#include "params/ParGenChecks.h"
#include "params/ParGenFile.h"
#include "params/ParGenLayout.h"
#include "params/ParGenPanels.h"
#include "params/SandboxKeys.h"
#include "platform/Platform.h"

namespace {

constexpr int Width = 460;
constexpr int Height = 700;
constexpr int TabBarHeight = 30;
constexpr int ButtonPanelHeight = 40;
constexpr int PanelWidth = 440;
using PanelGrid::RowPitch;

// The designed row a control belongs to: edits and lists sit a little above their row's label, check boxes on it.
int rowOf(int top)
{
    using namespace PanelGrid;
    // The rounding absorbs the raise of a field: for row 1 the label top 40 gives 31 / 28 = 1.1
    // and the edit top 37 gives 28 / 28 = 1, so both belong to the row at 40.
    return rowTop(qRound((top + FieldRaise - FirstRowTop) / double(RowPitch)));
}

// A typing limit that never cuts a text put in by the program.
class LengthValidator : public QValidator
{
public:
    LengthValidator(int maxLength, QObject *parent) : QValidator(parent), m_maxLength(maxLength) {}
    State validate(QString &input, int &) const override
    {
        // Invalid makes QLineEdit refuse the keystroke. setText() does not ask the validator,
        // whereas setMaxLength() would cut a longer text from the file.
        return input.size() > m_maxLength ? Invalid : Acceptable;
    }

private:
    int m_maxLength;
};

// Letters typed into the edit go in as lower case; a text that the program puts in (a stored name in capitals) is
// shown and saved as it stands.
class LowerCaseTyping : public QObject
{
public:
    // The filter is a child of its edit and is deleted with it, so nobody needs to keep the
    // pointer.
    explicit LowerCaseTyping(QLineEdit *edit) : QObject(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<const QKeyEvent *>(event)->text();
        const QString lowered = typed.toLower();
        // Control keys, shortcuts and characters that are already lower case go on to the edit
        // untouched.
        if (typed.isEmpty() || !typed.front().isPrint() || lowered == typed)
            return false;
        // insert() replaces the selection and respects the validator, as typing does. Returning
        // true then drops the original key, which would otherwise add the capital as well.
        static_cast<QLineEdit *>(watched)->insert(lowered);
        return true;
    }
};

// The check boxes whose click lays the window out again.
const char *const kLayoutBoxes[] = {
    "CB_Ethernet_Eth0_Enable_DHCP", "CB_Ethernet_Eth1_Enable_DHCP", "CB_VPN_Enable", "CB_HTTPREST_Enable_User_Pass",
    "CB_HTTPREST_En_Custom_TLS",    "CB_EthConn_En_DHCP_Cable",     "CB_GSM_GPRS_En_Physical_SIM",
    "CB_GSM_GPRS_En_E_SIM",
};

QString text(int id)
{
    return state().Lang_Strings.text(id);
}

} // namespace

// Makes only the frame, the tabs and the two empty groups; the panels follow in build().
TFParGen::TFParGen(QWidget *parent)
    : TitledDialog(parent, "FParGen",
                   {Width, Height, QRect(219, Height - ButtonPanelHeight + 6, 110, 28),
                    QRect(335, Height - ButtonPanelHeight + 6, 110, 28)},
                   {400, 401, 402, 403, 404, 405}),
      CT_BusSelection(new QTabBar(this)), CPG_MQTT(new CategoryPanelGroup(QStringLiteral("CPG_MQTT"), this)),
      CPG(new CategoryPanelGroup(QStringLiteral("CPG"), this))
{
    // The width is fixed; the height is the user's, and the panels take it.
    const int groupTop = TitlePanel::Height + TabBarHeight;
    setResizable(QSize(Width, groupTop + ButtonPanelHeight), Qt::Vertical);
    for (CategoryPanelGroup *group : {CPG_MQTT, CPG})
        stretchWithWindow(group, QMargins(0, groupTop, 0, ButtonPanelHeight));
    CT_BusSelection->setObjectName(QStringLiteral("CT_BusSelection"));
    CT_BusSelection->setGeometry(0, TitlePanel::Height, Width, TabBarHeight);
    CT_BusSelection->addTab(QString());
    CT_BusSelection->addTab(QString());
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    // Connected after both tabs are in: adding the first tab makes it current and emits
    // currentChanged, which would build all the panels at once.
    connect(CT_BusSelection, &QTabBar::currentChanged, this, [this] { Show_CategoryPanel(); });

    Set_Lang();
    Configure_Tab();
}

// The panels hold several hundred controls: they are made when the window is first needed, not at start.
void TFParGen::build()
{
    // The controls have to exist before they can get their texts, and a product code has to be
    // selected before Show_CategoryPanel reads the options from it.
    buildPanels();
    applyControlTexts();
    if (QComboBox *codes = control<QComboBox>(QStringLiteral("CB_ProductCode")))
        codes->setCurrentIndex(codes->count() > 0 ? 0 : -1);
    Hide_All_CategoryPanel();
    Show_CategoryPanel();
}

// Makes the widgets of all panels and enters each in three tables: m_controls by name,
// m_designedPlace with its original position, and m_rows by panel and designed row. The layout
// routines work from these tables alone.
void TFParGen::buildPanels()
{
    QHash<QString, const ParGenKey *> keyOfControl;
    for (const ParGenKey &key : parGenKeys())
        keyOfControl.insert(key.control, &key);

    for (const PanelDefinition &definition : parGenPanels()) {
        const QString panelName = QString::fromLatin1(definition.name);
        auto *panel = new CategoryPanel(panelName, PanelWidth);
        (definition.gatewaySide ? CPG_MQTT : CPG)->addPanel(panel);
        m_panels.insert(panelName, panel);
        for (const PanelControl &designed : definition.controls) {
            const QString name = QString::fromLatin1(designed.name);
            QWidget *widget = nullptr;
            switch (designed.kind) {
            case PanelControlKind::Label:
                widget = namedControl<QLabel>(panel->body(), designed.name);
                break;
            case PanelControlKind::Dot: {
                auto *dot = namedControl<QLabel>(panel->body(), designed.name);
                dot->setText(QStringLiteral("."));
                widget = dot;
                break;
            }
            case PanelControlKind::Edit:
            case PanelControlKind::RichEdit: {
                auto *edit = new QLineEdit(panel->body());
                if (designed.maxLength > 0)
                    edit->setValidator(new LengthValidator(designed.maxLength, edit));
                // Octet edits get no typing limit here; they are handed over in fours to
                // AddressOctets below.
                if (designed.entry != TypedEntry::Octet)
                    limitTyping(edit, designed.entry);
                if (designed.lowerCase)
                    new LowerCaseTyping(edit);
                if (designed.masked)
                    edit->setEchoMode(QLineEdit::Password);
                widget = edit;
                break;
            }
            case PanelControlKind::TextBlock: {
                auto *block = new QPlainTextEdit(panel->body());
                block->setReadOnly(true);
                widget = block;
                break;
            }
            case PanelControlKind::ComboBox: {
                auto *combo = new QComboBox(panel->body());
                // The items depend on the product type at the time of building. A list without a
                // key in the key table starts empty.
                if (const ParGenKey *key = keyOfControl.value(name))
                    combo->addItems(parGenItems(*key, state().Product_Type));
                // StrongFocus leaves out the wheel, so scrolling over a list does not give it the
                // focus; the event filter takes care of the wheel event itself.
                combo->setFocusPolicy(Qt::StrongFocus);
                combo->installEventFilter(this);
                // activated comes only from a choice of the user. Setting the index in code, as
                // loading and layout do, therefore starts no new layout.
                connect(combo, &QComboBox::activated, this, [this, combo] { On_Change(combo); });
                widget = combo;
                break;
            }
            case PanelControlKind::CheckBox: {
                auto *box = new QCheckBox(panel->body());
                // clicked, unlike toggled, is not emitted by setChecked(), so ticking a box in
                // code does not get into On_Click.
                connect(box, &QCheckBox::clicked, this, [this, box] { On_Click(box); });
                widget = box;
                break;
            }
            case PanelControlKind::Button:
                // A button without a caption of its own is a "..." button.
                widget = new QPushButton(QStringLiteral("..."), panel->body());
                break;
            }
            widget->setObjectName(name);
            widget->setGeometry(designed.left, designed.top, designed.width, designed.height);
            m_controls.insert(name, widget);
            // Kept apart from the widget's current position, which each layout changes.
            m_designedPlace.insert(widget, QPoint(designed.left, designed.top));
            Row &row = m_rows[panelName][rowOf(designed.top)];
            row.designedTop = rowOf(designed.top);
            row.widgets.append(widget);
        }
        // The designed height counts the header and the bottom margin, the content bottom does
        // not.
        panel->setContentBottom(definition.designedHeight - CategoryPanel::HeaderHeight - CategoryPanel::BottomMargin);

        // The octet edits of a panel are its addresses' four octets in turn.
        std::array<QLineEdit *, 4> address{};
        int octet = 0;
        for (const PanelControl &designed : definition.controls) {
            if (designed.entry != TypedEntry::Octet)
                continue;
            // The grouping goes by table order alone: twelve octet edits make three addresses, the
            // first four edits being the first one. The table must therefore list the octets of an
            // address one after another, and their number must be a multiple of four.
            address[octet++] = control<QLineEdit>(QString::fromLatin1(designed.name));
            if (octet == 4) {
                new AddressOctets(address);
                octet = 0;
            }
        }
    }

    for (const auto &[button, field] : certificateButtons()) {
        if (auto *pushButton = control<QPushButton>(QString::fromLatin1(button))) {
            const QString target = QString::fromLatin1(field);
            connect(pushButton, &QPushButton::clicked, this, [this, target] { Btn_OnCertificate(target); });
        }
    }
    if (auto *keys = control<QPushButton>(QStringLiteral("Btn_SandBox_Generate_Keys")))
        connect(keys, &QPushButton::clicked, this, &TFParGen::Btn_SandBox_Generate_KeysClick);
    // The Wi-Fi connection of the converter is not offered.
    if (QWidget *wifi = m_controls.value(QStringLiteral("CB_EthConn_En_DHCP_WiFi")))
        wifi->setEnabled(false);
}

// A negative field caption means the model has none for tab 1, which then gets an empty text. The
// window goes back to tab 0.
void TFParGen::Configure_Tab()
{
    const TabCaptions captions = tabCaptionsOf(state().Product_Type);
    CT_BusSelection->setTabText(0, text(captions.gateway));
    CT_BusSelection->setTabText(1, captions.field < 0 ? QString() : text(captions.field));
    CT_BusSelection->setCurrentIndex(0);
}

void TFParGen::Set_Lang()
{
    setFrameTexts();
    // The texts are kept as a copy because the controls may not be made yet; build() applies them
    // later.
    m_controlTexts = state().Lang_Strings;
    applyControlTexts();
}

void TFParGen::applyControlTexts()
{
    // The constructor gets here through Set_Lang before any control exists.
    if (m_controls.isEmpty())
        return;
    for (const PanelDefinition &definition : parGenPanels()) {
        for (const PanelControl &designed : definition.controls) {
            QWidget *widget = m_controls.value(QString::fromLatin1(designed.name));
            if (designed.captionText >= 0) {
                // A Dot or "..." button has no caption number and keeps the text from buildPanels.
                // QAbstractButton covers check boxes and push buttons alike.
                if (auto *label = qobject_cast<QLabel *>(widget))
                    label->setText(m_controlTexts.text(designed.captionText));
                else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    button->setText(m_controlTexts.text(designed.captionText));
            }
            if (designed.hintText >= 0)
                widget->setToolTip(plainToolTip(m_controlTexts.text(designed.hintText)));
        }
    }
}

// Loads the values anew on each call. A missing file is normal for a new project and gives the
// defaults, while a damaged one closes the window before a control is touched.
void TFParGen::FormShow()
{
    const ProgramState &st = state();
    TextWith fault;
    switch (readParGen(st.File_ParGen, m_values, st.Product_Type, st.Settings, &fault)) {
    case XmlRead::Missing:
        fillNewProject(m_values, st.Product_Type, st.Settings);
        break;
    case XmlRead::Loaded:
        break;
    case XmlRead::Damaged:
        // Nothing read can be shown as the project's, and nothing may be written over the file from defaults:
        // the window does not open.
        showTextWith(MessageKind::Error, 1028, {QDir::toNativeSeparators(st.File_ParGen), composedText(fault)});
        // Put off to the next turn of the event loop, so that the dialog is not closed in the
        // middle of being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    valuesToControls();
    Hide_All_CategoryPanel();
    Show_CategoryPanel();
}

void TFParGen::valuesToControls()
{
    for (const ParGenKey &key : parGenKeys()) {
        QWidget *widget = m_controls.value(key.control);
        // A key without a value leaves its control as it is, rather than emptying it.
        if (!widget || !m_values.contains(key.key))
            continue;
        // Setting a text or a tick emits change signals; they are held back so that loading does
        // not look like input.
        const QSignalBlocker blocker(widget);
        const QString value = m_values.value(key.key);
        // The type of the widget decides how the value is put in. For a list, the key's form tells
        // whether the value is a position or a text; a text that is not among the items gives -1,
        // so nothing is selected.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setText(value);
        else if (auto *block = qobject_cast<QPlainTextEdit *>(widget))
            block->setPlainText(value);
        else if (auto *box = qobject_cast<QCheckBox *>(widget))
            box->setChecked(m_values.flag(key.key));
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            combo->setCurrentIndex(key.form == ParGenForm::ItemIndex ? m_values.index(key.key) : combo->findText(value));
    }
}

// Takes every bound control, hidden ones too, so entries in hidden rows are kept and saved. A key
// without a control matches none of the casts and keeps the value it had in m_values.
void TFParGen::controlsToValues()
{
    for (const ParGenKey &key : parGenKeys()) {
        QWidget *widget = m_controls.value(key.control);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            m_values.setValue(key.key, edit->text());
        else if (auto *block = qobject_cast<QPlainTextEdit *>(widget))
            m_values.setValue(key.key, block->toPlainText());
        else if (auto *box = qobject_cast<QCheckBox *>(widget))
            m_values.setFlag(key.key, box->isChecked());
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            m_values.setValue(key.key, key.form == ParGenForm::ItemIndex ? QString::number(combo->currentIndex())
                                                                         : combo->currentText());
    }
}

// Checks m_values and not the controls, so controlsToValues has to run first. One fault is
// reported at a time.
bool TFParGen::Controllo_Dati()
{
    // The PROFINET tunnelling port and diagnostic address are checked until the PROFINET panel's layout, which
    // hides them, has been applied.
    const std::optional<ParGenFault> fault =
        checkParGen(m_values, {state().Product_Type, !m_profinetLaidOut, !m_profinetLaidOut});
    if (!fault)
        return true;
    showComposedText(MessageKind::Error, fault->textId, fault->text);
    return false;
}

// Collects, checks, writes, and closes only when all of it worked; after a fault or a failed write
// the window stays open with the entries as they are.
void TFParGen::Btn_OKClick()
{
    controlsToValues();
    if (!Controllo_Dati())
        return;
    const ProgramState &st = state();
    if (!savedOrTold(
            writeParGen(st.File_ParGen, m_values, st.Product_Type), 1029, {QDir::toNativeSeparators(st.File_ParGen)}))
        return;
    accept();
}

// A box that does not exist counts as not ticked.
bool TFParGen::ticked(const char *box) const
{
    const auto *checkBox = control<QCheckBox>(QString::fromLatin1(box));
    return checkBox && checkBox->isChecked();
}

QString TFParGen::comboText(const char *combo) const
{
    const auto *comboBox = control<QComboBox>(QString::fromLatin1(combo));
    return comboBox ? comboBox->currentText() : QString();
}

void TFParGen::Hide_All_CategoryPanel()
{
    CPG_MQTT->hideAll();
    CPG->hideAll();
}

// Shows the group of the current tab and fills it with the panels that suit the model, the chosen
// code and the protocol. It can be called at any time, as it makes the controls first if need be.
void TFParGen::Show_CategoryPanel()
{
    ensureBuilt();
    // Read once here and handed to each layout, so that all panels follow the same code.
    const ProductOptions options = GetOptionsFormProductCode(comboText("CB_ProductCode"));
    const bool fieldSide = CT_BusSelection->currentIndex() == 1;
    CategoryPanelGroup *shown = fieldSide ? CPG : CPG_MQTT;
    (fieldSide ? CPG_MQTT : CPG)->hide();
    shown->show();
    const QList<ShownPanel> panels = fieldSide ? fieldPanels(state().Product_Type, comboText("CB_Select_Protocol"))
                                               : gatewayPanels(state().Product_Type, options);
    QList<CategoryPanel *> stack;
    for (const ShownPanel &entry : panels) {
        // The pointer is used straight away, so gatewayPanels and fieldPanels may only give names
        // that stand in parGenPanels.
        CategoryPanel *panel = m_panels.value(entry.name);
        panel->setCaption(QStringLiteral("%1. %2").arg(entry.number).arg(text(entry.captionText)));
        layOut(entry.name, options);
        stack.append(panel);
    }
    // Panels left from an earlier choice are hidden first; then the new ones are stacked in the
    // order of the list.
    shown->hideAll();
    shown->stack(stack);
}

// Shows a row and moves it so that its label top lies at top, each widget keeping its own offset.
// Row 3 brought to 40: a label designed at 96 goes to 40, its edit designed at 93 goes to 93 + 40
// - 96 = 37. The row is named by its designed top, wherever it is now.
void TFParGen::placeRow(const QString &panel, int designedTop, int top)
{
    for (QWidget *widget : m_rows[panel][designedTop].widgets) {
        const QPoint designed = m_designedPlace.value(widget);
        widget->move(designed.x(), designed.y() + top - designedTop);
        widget->show();
    }
}

// Changes the visibility only. A row that was moved before stays where it was put until placeRow
// is called for it.
void TFParGen::showRow(const QString &panel, int designedTop, bool shown)
{
    for (QWidget *widget : m_rows[panel][designedTop].widgets)
        widget->setVisible(shown);
}

// Sets the panel's height, so it comes after the last showRow or placeRow. A fixedHeight above 0
// is the whole height with header and margin; otherwise the lowest row still shown decides.
void TFParGen::finishPanel(const QString &panel, int fixedHeight)
{
    CategoryPanel *categoryPanel = m_panels.value(panel);
    if (fixedHeight > 0) {
        categoryPanel->setContentBottom(fixedHeight - CategoryPanel::HeaderHeight - CategoryPanel::BottomMargin);
        return;
    }
    int bottom = 0;
    for (const Row &row : std::as_const(m_rows[panel])) {
        for (QWidget *widget : row.widgets) {
            // isHidden() tells whether the widget itself was hidden. isVisible() would be false
            // for all of them while the panel or window is not on screen. The 1 is added because
            // bottom() is top + height - 1.
            if (!widget->isHidden())
                bottom = std::max(bottom, widget->geometry().bottom() + 1);
        }
    }
    categoryPanel->setContentBottom(bottom);
}

namespace {
// The designed top of a row serves as its key in m_rows: row(5) is 12 + 5 * 28 = 152.
constexpr int row(int index)
{
    return PanelGrid::rowTop(index);
}
} // namespace

// Lays out one or two interfaces. Designed rows 3 to 8 are the first one's block, row 9 stands
// between the blocks, and rows 10 to 15 are the second one's.
void TFParGen::layOutEthernetInterfaces(const ProductOptions &options)
{
    const QString panel = QStringLiteral("CP_Ethernet_Interfaces");
    auto *configuration = control<QComboBox>(QStringLiteral("CB_Ethernet_Interfaces_Conf"));
    // A SIM in use forces one interface. The rule follows the modem option of the chosen code, so a box left
    // ticked from a code with a modem never locks the list for a code without one.
    const bool simInUse = options.modem && (ticked("CB_GSM_GPRS_En_Physical_SIM") || ticked("CB_GSM_GPRS_En_E_SIM"));
    if (simInUse)
        configuration->setCurrentIndex(1);
    // Without a SIM in use the list is free again, but it stays at the single interface until the
    // user chooses otherwise.
    configuration->setEnabled(!simInUse);
    const bool single = configuration->currentIndex() == 1;

    // The caption of a row: its label at the left edge.
    const auto title = [this, &panel](int designedTop) {
        for (QWidget *widget : m_rows[panel][designedTop].widgets) {
            auto *label = qobject_cast<QLabel *>(widget);
            // A row can hold several labels, as the dots between octets are labels too; only the
            // caption starts at the left edge. The designed x is compared.
            if (label && m_designedPlace.value(widget).x() == PanelGrid::LabelLeft)
                return label;
        }
        return static_cast<QLabel *>(nullptr);
    };
    const auto caption = [&title](int designedTop, int id) {
        if (QLabel *label = title(designedTop)) {
            label->setText(text(id));
            // The texts that take turns in a row differ in length, so the label is fitted to the
            // new one.
            label->adjustSize();
        }
    };
    // With one interface row 1 disappears, and row 2 moves up into its place with another caption.
    showRow(panel, row(1), !single);
    if (!single)
        placeRow(panel, row(1), row(1));
    placeRow(panel, row(2), single ? row(1) : row(2));
    caption(row(2), single ? 412 : 411);

    // One interface's block: Enable DHCP, address, mask, then gateway and DNS, or the host name with DHCP.
    const auto block = [&](int firstDesignedRow, int start, const char *dhcpBox, int ipLabel, int ipDhcpLabel,
                           int maskLabel, int maskDhcpLabel) {
        // The block returns the top of the first free row below it. Started at 96, it ends at 96 +
        // 4 * 28 = 208 with DHCP and at 96 + 5 * 28 = 236 without.
        const bool dhcp = ticked(dhcpBox);
        placeRow(panel, row(firstDesignedRow), start);
        placeRow(panel, row(firstDesignedRow + 1), start + RowPitch);
        placeRow(panel, row(firstDesignedRow + 2), start + 2 * RowPitch);
        caption(row(firstDesignedRow + 1), dhcp ? ipDhcpLabel : ipLabel);
        caption(row(firstDesignedRow + 2), dhcp ? maskDhcpLabel : maskLabel);
        showRow(panel, row(firstDesignedRow + 3), !dhcp);
        showRow(panel, row(firstDesignedRow + 4), !dhcp);
        // The host name row takes the place of the gateway row; the two never show together.
        showRow(panel, row(firstDesignedRow + 5), dhcp);
        if (dhcp) {
            placeRow(panel, row(firstDesignedRow + 5), start + 3 * RowPitch);
            return start + 4 * RowPitch;
        }
        placeRow(panel, row(firstDesignedRow + 3), start + 3 * RowPitch);
        placeRow(panel, row(firstDesignedRow + 4), start + 4 * RowPitch);
        return start + 5 * RowPitch;
    };
    const int next = block(3, single ? row(2) : row(3), "CB_Ethernet_Eth0_Enable_DHCP", 415, 416, 421, 422);
    // This must come before the second block is laid out: it shows all of rows 9 to 15, and the
    // block then hides those its DHCP setting rules out.
    for (int designed = 9; designed <= 15; ++designed)
        showRow(panel, row(designed), !single);
    if (!single) {
        placeRow(panel, row(9), next);
        block(10, next + RowPitch, "CB_Ethernet_Eth1_Enable_DHCP", 444, 445, 450, 451);
    }
    finishPanel(panel);
}

// Both broker panels share the same rows. Row 1 is needed only with two interfaces; without it the
// four rows below move up by one.
void TFParGen::layOutBroker(const QString &panel)
{
    const bool single = control<QComboBox>(QStringLiteral("CB_Ethernet_Interfaces_Conf"))->currentIndex() == 1;
    showRow(panel, row(1), !single);
    const int start = single ? row(1) : row(2);
    for (int i = 0; i < 4; ++i)
        placeRow(panel, row(2 + i), start + i * RowPitch);
    finishPanel(panel);
}

// Applies the rules of one panel, chosen by its name, and ends by setting its height. Names
// without rules of their own come to the last branch, which only measures the height.
void TFParGen::layOut(const QString &panel, const ProductOptions &options)
{
    // While the cable connection takes its address by DHCP, the station's own address entries are greyed out.
    const auto enableOctets = [this](const char *prefix, bool enabled, const char *gatewayBox) {
        for (const char *part : {"IP", "SM", "GAT"}) {
            for (int octet = 1; octet <= 4; ++octet) {
                // Puts names such as "E_PROFINET_IP1" together; a name the panel does not have is
                // passed over.
                if (QWidget *edit = m_controls.value(QStringLiteral("E_%1_%2%3").arg(QString::fromLatin1(prefix),
                                                                                     QString::fromLatin1(part))
                                                         .arg(octet)))
                    edit->setEnabled(enabled);
            }
        }
        if (QWidget *box = gatewayBox ? m_controls.value(QString::fromLatin1(gatewayBox)) : nullptr)
            box->setEnabled(enabled);
    };
    const bool dhcpCable = ticked("CB_EthConn_En_DHCP_Cable");

    if (panel == u"CP_Ethernet_Interfaces") {
        layOutEthernetInterfaces(options);
    } else if (panel == u"CP_MQTT_Broker" || panel == u"CP_MQTT_Broker2") {
        layOutBroker(panel);
    } else if (panel == u"CP_HTTP_REST") {
        const bool protection = ticked("CB_HTTPREST_Enable_User_Pass");
        showRow(panel, row(1), protection);
        showRow(panel, row(2), protection);
        // The rows below close up over whatever is hidden. Without protection but with custom TLS,
        // designed rows 3 to 6 land on rows 1 to 4.
        const int start = protection ? row(3) : row(1);
        placeRow(panel, row(3), start);
        placeRow(panel, row(4), start + RowPitch);
        const bool custom = ticked("CB_HTTPREST_En_Custom_TLS");
        showRow(panel, row(5), custom);
        showRow(panel, row(6), custom);
        if (custom) {
            placeRow(panel, row(5), start + 2 * RowPitch);
            placeRow(panel, row(6), start + 3 * RowPitch);
        }
        finishPanel(panel);
    } else if (panel == u"CP_GSM_GPRS") {
        // Row 5 is there only for a code with eSIM, and row 6 takes its place otherwise. Rows 7 to
        // 11 are hidden in either case.
        showRow(panel, row(5), options.eSIM);
        placeRow(panel, row(6), options.eSIM ? row(6) : row(5));
        for (int designed = 7; designed <= 11; ++designed)
            showRow(panel, row(designed), false);
        finishPanel(panel);
    } else if (panel == u"CP_VPN") {
        const bool single = control<QComboBox>(QStringLiteral("CB_Ethernet_Interfaces_Conf"))->currentIndex() == 1;
        // Row 1 needs both an enabled VPN and a second interface to choose from.
        showRow(panel, row(1), ticked("CB_VPN_Enable") && !single);
        finishPanel(panel);
    } else if (panel == u"CP_BACnet_Master") {
        // BACnet/IP: its seven rows as designed and the I-Am interval below them; MS/TP: its seven rows from the top.
        const bool ip = isBacnetIpCode(comboText("CB_ProductCode"));
        for (int designed = 0; designed <= 6; ++designed)
            showRow(panel, row(designed), ip);
        showRow(panel, row(14), ip);
        if (ip)
            placeRow(panel, row(14), row(7));
        for (int designed = 7; designed <= 13; ++designed) {
            showRow(panel, row(designed), !ip);
            if (!ip)
                placeRow(panel, row(designed), row(designed - 7));
        }
        // The fixed height keeps the panel the same size for both variants.
        finishPanel(panel, 458);
    } else if (panel == u"CP_BACnet_Slave") {
        // BACnet/IP uses designed rows 0 to 5, MS/TP rows 6 to 13 moved up by six. Row 14 belongs
        // to both and follows directly below, at row 6 or row 8.
        const bool ip = isBacnetIpCode(comboText("CB_ProductCode"));
        for (int designed = 0; designed <= 5; ++designed)
            showRow(panel, row(designed), ip);
        for (int designed = 6; designed <= 13; ++designed) {
            showRow(panel, row(designed), !ip);
            if (!ip)
                placeRow(panel, row(designed), row(designed - 6));
        }
        placeRow(panel, row(14), ip ? row(6) : row(8));
        finishPanel(panel);
    } else if (panel == u"CP_PROFINET") {
        showRow(panel, row(3), false);
        showRow(panel, row(7), false);
        // Moves rows 4 to 6 up by one to close the gap left by row 3.
        for (int designed = 4; designed <= 6; ++designed)
            placeRow(panel, row(designed), row(designed - 1));
        enableOctets("PROFINET", !dhcpCable, nullptr);
        // From now on Controllo_Dati leaves the two hidden PROFINET entries out of its check.
        m_profinetLaidOut = true;
        finishPanel(panel);
    } else if (panel == u"CP_PROFINET_Master") {
        enableOctets("PROFINET_Master", !dhcpCable, "CB_PROFINET_Master_GAT");
        finishPanel(panel);
    } else if (panel == u"CP_Ethernet") {
        showRow(panel, row(3), false);
        showRow(panel, row(4), false);
        enableOctets("Ethernet", !dhcpCable, "CB_Ethernet_En_GAT");
        finishPanel(panel);
    } else if (panel == u"CP_Modbus_Slave") {
        showRow(panel, row(6), false);
        finishPanel(panel);
    } else if (panel == u"CP_HTTP_REST_Client") {
        // Passing a height skips the measuring of rows in finishPanel.
        finishPanel(panel, m_panels.value(panel)->expandedHeight());
    } else {
        finishPanel(panel);
    }
}

// Only three lists influence which panels and rows are shown; a choice in another one is simply
// read on OK. A new protocol can change the set of panels, so all are hidden first.
void TFParGen::On_Change(QWidget *control)
{
    const QString name = control->objectName();
    if (name == u"CB_Select_Protocol")
        Hide_All_CategoryPanel();
    if (name == u"CB_Select_Protocol" || name == u"CB_Ethernet_Interfaces_Conf" || name == u"CB_ProductCode") {
        Show_CategoryPanel();
        // The layout hides and shows the panels again, which can take the focus away from the list
        // just used.
        keepFocus(control);
    }
}

void TFParGen::On_Click(QCheckBox *box)
{
    const QString name = box->objectName();
    // The physical SIM and the eSIM exclude each other.
    if (box->isChecked() && name == u"CB_GSM_GPRS_En_Physical_SIM")
        control<QCheckBox>(QStringLiteral("CB_GSM_GPRS_En_E_SIM"))->setChecked(false);
    if (box->isChecked() && name == u"CB_GSM_GPRS_En_E_SIM")
        control<QCheckBox>(QStringLiteral("CB_GSM_GPRS_En_Physical_SIM"))->setChecked(false);
    for (const char *layoutBox : kLayoutBoxes) {
        if (name == QLatin1String(layoutBox)) {
            Show_CategoryPanel();
            keepFocus(box);
            return;
        }
    }
}

// A control that the new layout has hidden or disabled must not get the focus.
void TFParGen::keepFocus(QWidget *control)
{
    if (control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

void TFParGen::Btn_OnCertificate(const QString &field)
{
    // Without a name, for instance after a cancelled choice, the field keeps its text. The fields
    // designed as RichEdit are made as QLineEdit and so are found here.
    const std::optional<QString> name =
        copyCertificate(state().Project_Dir, QString(), QStringLiteral("Any Files (*)"), 1858);
    if (auto *edit = control<QLineEdit>(field); name && edit)
        edit->setText(*name);
}

void TFParGen::Btn_SandBox_Generate_KeysClick()
{
    auto *publicKey = control<QPlainTextEdit>(QStringLiteral("RE_SandBox_Public_Key"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> key = generateSandboxKeys(publicKey->toPlainText());
    // Override cursors are stacked, so each one set needs exactly one restore; it comes before the
    // result is looked at and thus also when there is no key.
    QApplication::restoreOverrideCursor();
    // The new key goes only into the field; the project file gets it on OK.
    if (key)
        publicKey->setPlainText(*key);
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over a closed list scrolls the panels and never changes the choice.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched)) {
        // The same test as in Show_CategoryPanel, so the wheel reaches the group that is on
        // screen.
        CategoryPanelGroup *group = CT_BusSelection->currentIndex() == 1 ? CPG : CPG_MQTT;
        QCoreApplication::sendEvent(group->viewport(), event);
        return true;
    }
    return TitledDialog::eventFilter(watched, event);
}
