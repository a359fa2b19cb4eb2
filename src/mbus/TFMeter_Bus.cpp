/*
 * Edits an M-Bus network as a tree of nodes and variables beside two pages of fields. loadNetwork
 * reads the file into Nodi_List and builds the tree in the same order, so an item's place among
 * its siblings is also its index in the list, and each edit has to change both. takeSelection
 * turns the current item into IND_NODO and IND_VAR and refills the pages; the add buttons store
 * the pages back, over the chosen entry or as a new one. Edits stay in memory until OK has checked
 * the size and written the file, and changed() sets the flag that makes reject() ask first.
 */
#include "mbus/TFMeter_Bus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/AtomicFile.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "common/Windows1252.h"
#include "mbus/MBusEditorRules.h"
#include "mbus/MBusNetworkFile.h"
#include "mbus/MBusValueLists.h"
#include "mbus/TFNewIDNode.h"
#include "platform/Platform.h"

namespace {

constexpr int ClientWidth = 780;
constexpr int ClientHeight = 700;
constexpr int Top = TitlePanel::Height + 8;
constexpr int TreeWidth = 300;
constexpr int PagesHeight = 540;
constexpr int RowHeight = 26;
constexpr int VariableRowHeight = 24; // the variable page holds three rows more
// A field ends at 210 + 220 = 430, which has to fit into the pages' width of 780 - 300 - 24 = 456.
constexpr int FieldLeft = 210;
constexpr int FieldWidth = 220;

// A stored list index outside the list's labels is kept as it is: the drop-down then shows no label, and gives the
// stored index back until the user picks a label.
const char *const StoredIndex = "storedIndex";

// The number is remembered in the property whether or not it has a label. In a list of 4 labels, 7
// leaves the box blank and listIndex still returns 7, so showing and storing an entry does not
// alter it.
void setListIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    box->setProperty(StoredIndex, index);
}

// A label that is shown wins over the stored number. A box that never went through setListIndex
// and shows nothing gives 0.
int listIndex(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentIndex() : box->property(StoredIndex).toInt();
}

// A label's place in the span becomes its index in the box, and that index is what the network
// stores, so the order of the labels must not change.
void fillList(QComboBox *box, std::span<const char *const> labels)
{
    QStringList texts;
    texts.reserve(qsizetype(labels.size()));
    for (const char *label : labels)
        texts.append(QString::fromUtf8(label));
    box->addItems(texts);
}

// The open list of a drop-down is made as wide as its widest label and the room given, plus a scroll bar's width
// when it scrolls; never narrower than the field.
void widenList(QComboBox *box, int room)
{
    const QFontMetrics metrics(box->view()->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)) + 12);
    const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int width = widest + room;
    if (box->count() > box->maxVisibleItems())
        width += scrollBar;
    if (width > box->width() - scrollBar)
        box->view()->setMinimumWidth(width);
}

// A drop-down whose open list, wider than the field, ends at the field's right edge.
class RightAlignedList : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The popup has its final place and width only after the base class has opened it, so it is
    // moved afterwards. For a field ending at x = 900 and a popup 500 wide, the popup starts at
    // 400.
    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget *popup = view()->window();
        popup->move(mapToGlobal(QPoint(width(), 0)).x() - popup->width(), popup->y());
    }
};

// Gives the 0 or 1 kept in numeric flags such as Node_State, which the pages compare with 1.
quint8 checked(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// Address "5" with the description "Heat" gives "ID 5 - Heat".
QString nodeText(const QString &address, const QString &description)
{
    return QStringLiteral("ID ") + address + QStringLiteral(" - ") + description;
}

QString variableText(const TVariabile &variable)
{
    return QStringLiteral("VAR - ") + variable.Description;
}

// The item has no parent yet; the caller must add it to a node's item, which then owns it.
QTreeWidgetItem *variableItem(const TVariabile &variable)
{
    return new QTreeWidgetItem(QStringList {variableText(variable)});
}

} // namespace

// The address dialog is kept by reference and used when a node is pasted, so it has to outlive
// this window.
TFMeter_Bus::TFMeter_Bus(QWidget *parent, TFNewIDNode &newIdDialog)
    : TitledDialog(
        parent, "FMeter_Bus", Frame::withButtonRow(ClientWidth, ClientHeight), {3800, 3801, 3802, 3803, -1, -1}),
      m_newIdDialog(newIdDialog)
{
    // OK does not accept by itself: LbButton2Click accepts only after the file has been written.
    connect(Btn_OK, &QPushButton::clicked, this, &TFMeter_Bus::LbButton2Click);
    applyTextsOnFirstShowing();
}

void TFMeter_Bus::build()
{
    TW = placeControl<QTreeWidget>(this, "TW", 8, Top);
    TW->resize(TreeWidth, PagesHeight);
    TW->setHeaderHidden(true);
    TW->setUniformRowHeights(true);
    // The root is made once and kept; loading and deleting replace only its children, so NODE_ORIG
    // stays valid.
    NODE_ORIG = new QTreeWidgetItem(TW, QStringList {QStringLiteral("M-Bus Network")});
    // The arrow keys change the current item as well, so moving by keyboard fills the pages just
    // as a click does.
    connect(TW, &QTreeWidget::currentItemChanged, this, &TFMeter_Bus::TWClick);
    // A click on the item the window marked itself chooses it, as a click on any other item does.
    connect(TW, &QTreeWidget::itemClicked, this, [this] {
        // When the click moved the current item, TWClick has already run and m_chosen is true, so
        // the selection is not taken twice. A second click on a chosen item thus leaves what was
        // typed on the pages.
        if (!m_chosen)
            TWClick();
    });
    buildTreeMenu();

    PC = placeControl<QTabWidget>(this, "PC", TreeWidth + 16, Top);
    PC->resize(ClientWidth - TreeWidth - 24, PagesHeight);
    TS_Nodes = namedControl<QWidget>(PC, "TS_Nodes");
    TS_Variables = namedControl<QWidget>(PC, "TS_Variables");
    PC->addTab(TS_Nodes, QString());
    PC->addTab(TS_Variables, QString());
    buildNodePage(TS_Nodes);
    buildVariablePage(TS_Variables);

    const int bottom = Top + PagesHeight + 8;
    L_Num_Byte = placeControl<QLabel>(this, "L_Num_Byte", 8, bottom + 4);
    L_Num_Byte->resize(TreeWidth, 20);
    Btn_ImportNet = placeControl<QPushButton>(this, "Btn_ImportNet", TreeWidth + 16, bottom);
    Btn_Export_Map = placeControl<QPushButton>(this, "Btn_Export_Map", TreeWidth + 176, bottom);
    for (QPushButton *button : {Btn_ImportNet, Btn_Export_Map})
        button->resize(150, 28);
    connect(Btn_ImportNet, &QPushButton::clicked, this, &TFMeter_Bus::Btn_ImportNetClick);
    connect(Btn_Export_Map, &QPushButton::clicked, this, &TFMeter_Bus::Btn_Export_MapClick);
}

void TFMeter_Bus::buildTreeMenu()
{
    auto *menu = new QMenu(TW);
    // Makes an entry, connects it and returns it, since the two paste entries are enabled and
    // disabled later.
    const auto action = [&](const char *name, const char *text, void (TFMeter_Bus::*slot)()) {
        QAction *made = menu->addAction(QString::fromLatin1(text));
        made->setObjectName(QString::fromLatin1(name));
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    CopyVariable1 = action("CopyVariable1", "Copy Variable", &TFMeter_Bus::CopyVariable1Click);
    PasteVariable1 = action("PasteVariable1", "Paste Variable", &TFMeter_Bus::PasteVariable1Click);
    menu->addSeparator();
    CopyNode1 = action("CopyNode1", "Copy Node", &TFMeter_Bus::CopyNode1Click);
    PasteNode1 = action("PasteNode1", "Paste Node", &TFMeter_Bus::PasteNode1Click);
    menu->addSeparator();
    DeleteItems1 = action("DeleteItems1", "Delete Items", &TFMeter_Bus::btn_Delete_ItemClick);
    TW->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree reports the position in its viewport's coordinates, whereas popup() wants global
    // ones.
    connect(TW, &QWidget::customContextMenuRequested, menu,
        [this, menu](const QPoint &at) { menu->popup(TW->viewport()->mapToGlobal(at)); });
}

void TFMeter_Bus::buildNodePage(QWidget *page)
{
    int row = 0;
    // top() hands out the next row and counts on, while field() uses the row handed out last. A
    // field therefore has to be made right after its label or box: for the second row top() gives
    // 8 + 26 = 34, and the field, computed with row - 1, lands on 34 too.
    const auto top = [&row] { return 8 + RowHeight * row++; };
    const auto field = [&](auto *control, int width = FieldWidth) {
        control->move(FieldLeft, 8 + RowHeight * (row - 1));
        control->resize(width, 22);
        return control;
    };
    const auto check = [&](const char *name) {
        auto *box = placeControl<QCheckBox>(page, name, 8, top());
        box->resize(FieldLeft - 16, 22);
        return box;
    };
    const auto label = [&](const char *name) {
        auto *made = placeControl<QLabel>(page, name, 8, top());
        made->resize(FieldLeft - 16, 22);
        return made;
    };

    CB_Enable_Node = check("CB_Enable_Node");
    L_Description = label("L_Description");
    E_Description = field(namedControl<QLineEdit>(page, "E_Description"));
    RB_Primary = placeControl<QRadioButton>(page, "RB_Primary", 8, top());
    RB_Primary->resize(FieldLeft - 16, 22);
    E_Primary = field(namedControl<QLineEdit>(page, "E_Primary"), 100);
    RB_Secondary = placeControl<QRadioButton>(page, "RB_Secondary", 8, top());
    RB_Secondary->resize(FieldLeft - 16, 22);
    E_Secondary = field(namedControl<QLineEdit>(page, "E_Secondary"), 100);
    CB_Node_State = check("CB_Node_State");
    CB_Ident_Num = check("CB_Ident_Num");
    L_Swap = label("L_Swap");
    CB_Swap = field(namedControl<QComboBox>(page, "CB_Swap"), 100);
    CB_BCD_IN = check("CB_BCD_IN");
    // No field stands beside this box, so its caption may run across the field column.
    CB_BCD_IN->resize(FieldLeft + FieldWidth, 22);
    CB_Send_SNK = check("CB_Send_SNK");
    CB_Reset_App = check("CB_Reset_App");
    E_Reset_Code = field(namedControl<QLineEdit>(page, "E_Reset_Code"), 60);
    L_Var_List = label("L_Var_List");
    CB_Var_List = field(namedControl<QComboBox>(page, "CB_Var_List"), 100);
    L_Cut_After = label("L_Cut_After");
    CB_Cut_After = field(namedControl<QComboBox>(page, "CB_Cut_After"), 60);
    // Stands on the row of CB_Cut_After, 8 pixels right of its 60 wide box, and takes its y from
    // there because top() would begin a new row.
    L_Frames = placeControl<QLabel>(page, "L_Frames", FieldLeft + 68, CB_Cut_After->y());
    L_Frames->resize(80, 22);
    CB_MSD = check("CB_MSD");
    L_MSD_Length = label("L_MSD_Length");
    E_MSD_Length = field(namedControl<QLineEdit>(page, "E_MSD_Length"), 60);
    L_MSD_Offset = label("L_MSD_Offset");
    E_MSD_Offset = field(namedControl<QLineEdit>(page, "E_MSD_Offset"), 60);
    CB_Access_Number = check("CB_Access_Number");
    btn_Add_Node = placeControl<QPushButton>(page, "btn_Add_Node", FieldLeft, top() + 8);
    btn_Add_Node->resize(FieldWidth, 28);

    fillList(CB_Swap, MBusLists::swapIdent());
    fillList(CB_Var_List, MBusLists::varListType());
    QStringList frames;
    // The node stores the index and not the number shown: choosing 10 frames stores 9. The highest
    // index, 249, fits the quint8 of Cut_After.
    for (int i = 1; i <= 250; ++i)
        frames.append(QString::number(i));
    CB_Cut_After->addItems(frames);
    connect(btn_Add_Node, &QPushButton::clicked, this, &TFMeter_Bus::btn_Add_NodeClick);
    // Comes after the lists are filled, as setListIndex shows no label for an index the box does
    // not have yet.
    resetNodePage();
}

void TFMeter_Bus::buildVariablePage(QWidget *page)
{
    // Records the rows in the order they appear and sets only their sizes; Sposta_Oggetti_Var
    // places them, so a new row needs just one more call here. byType and byPosition say for which
    // kind of variable list the row is shown. A control without a label takes the whole width, 210
    // + 220 - 8 = 422.
    const auto add = [&](QWidget *label, QWidget *control, bool byType, bool byPosition) {
        m_variableRows.push_back({label, control, byType, byPosition});
        if (label)
            label->resize(FieldLeft - 16, 22);
        control->resize(label ? FieldWidth : FieldLeft + FieldWidth - 8, 22);
    };
    const auto label = [&](const char *name) { return namedControl<QLabel>(page, name); };

    add(nullptr, CB_Enable_Var = namedControl<QCheckBox>(page, "CB_Enable_Var"), true, true);
    add(L_Var_Desc = label("L_Var_Desc"), E_Var_Desc = namedControl<QLineEdit>(page, "E_Var_Desc"), true, true);
    add(L_Type = label("L_Type"), CB_Type = namedControl<RightAlignedList>(page, "CB_Type"), true, false);
    add(L_VIF_ASCII = label("L_VIF_ASCII"), E_VIF_ASCII = namedControl<QLineEdit>(page, "E_VIF_ASCII"), true, false);
    add(L_Fun = label("L_Fun"), CB_Fun = namedControl<QComboBox>(page, "CB_Fun"), true, false);
    add(L_Dim = label("L_Dim"), CB_Dim = namedControl<QComboBox>(page, "CB_Dim"), true, true);
    add(L_Length = label("L_Length"), E_Length = namedControl<QLineEdit>(page, "E_Length"), true, true);
    add(L_Unit = label("L_Unit"), CB_Unit = namedControl<QComboBox>(page, "CB_Unit"), true, false);
    add(nullptr, CB_Scale = namedControl<QCheckBox>(page, "CB_Scale"), true, true);
    add(L_Storage = label("L_Storage"), E_Storage = namedControl<QLineEdit>(page, "E_Storage"), true, false);
    add(L_Tariff = label("L_Tariff"), E_Tariff = namedControl<QLineEdit>(page, "E_Tariff"), true, false);
    add(L_VIFE = label("L_VIFE"), CB_VIFE = namedControl<RightAlignedList>(page, "CB_VIFE"), true, false);
    add(nullptr, CB_BCD = namedControl<QCheckBox>(page, "CB_BCD"), true, true);
    add(nullptr, CB_SWAP = namedControl<QCheckBox>(page, "CB_SWAP"), true, true);
    add(nullptr, CB_TP = namedControl<QCheckBox>(page, "CB_TP"), true, true);
    add(nullptr, CB_Force32 = namedControl<QCheckBox>(page, "CB_Force32"), true, true);
    add(nullptr, CB_Float = namedControl<QCheckBox>(page, "CB_Float"), true, true);
    add(L_Post = label("L_Post"), CB_Post = namedControl<QComboBox>(page, "CB_Post"), true, true);
    // The one row that is shown only for a list by position.
    add(L_Position = label("L_Position"), E_Position = namedControl<QLineEdit>(page, "E_Position"), false, true);
    btn_Add_Var = namedControl<QPushButton>(page, "btn_Add_Var");
    btn_Add_Var->resize(FieldWidth, 28);

    fillList(CB_Type, MBusLists::typeOfData());
    fillList(CB_Fun, MBusLists::functionField());
    fillList(CB_Dim, MBusLists::dimension());
    fillList(CB_Unit, MBusLists::unit());
    fillList(CB_VIFE, MBusLists::vife());
    fillList(CB_Post, MBusLists::postOperation());
    // The width is measured from the labels, so they have to be in the box by now.
    widenList(CB_Type, 30);
    widenList(CB_VIFE, 65);
    // Set_Lang does not touch these two captions, so they read the same in each language.
    CB_Float->setText(QStringLiteral("Convert in Float"));
    L_Post->setText(QStringLiteral("Post Operation"));
    connect(CB_Type, &QComboBox::currentIndexChanged, this, &TFMeter_Bus::enableVariableFields);
    connect(CB_Dim, &QComboBox::currentIndexChanged, this, &TFMeter_Bus::enableVariableFields);
    connect(btn_Add_Var, &QPushButton::clicked, this, &TFMeter_Bus::btn_Add_VarClick);
    resetVariablePage();
    Sposta_Oggetti_Var(false);
}

void TFMeter_Bus::Set_Lang()
{
    // The frame's texts are set even before build() has run; the lines after the check need the
    // controls that build() makes.
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    Btn_ImportNet->setText(texts.text(3804));
    Btn_Export_Map->setText(texts.text(3805));
    PC->setTabText(0, texts.text(3806));
    PC->setTabText(1, texts.text(3807));
    const std::pair<QAbstractButton *, int> buttons[] = {
        {CB_Enable_Node, 3808},
        {RB_Primary, 3810},
        {RB_Secondary, 3811},
        {CB_Node_State, 3812},
        {CB_Ident_Num, 3813},
        {CB_BCD_IN, 3815},
        {CB_Send_SNK, 3816},
        {CB_Reset_App, 3817},
        {CB_MSD, 3910},
        {CB_Access_Number, 3913},
        {CB_Enable_Var, 3823},
        {CB_Scale, 3831},
        {CB_BCD, 3835},
        {CB_SWAP, 3836},
        {CB_TP, 3837},
        {CB_Force32, 3841},
    };
    for (const auto &[button, id] : buttons)
        button->setText(texts.text(id));
    const std::pair<QLabel *, int> labels[] = {
        {L_Description, 3809},
        {L_Swap, 3814},
        {L_Var_List, 3818},
        {L_Cut_After, 3819},
        {L_Frames, 3820},
        {L_MSD_Length, 3911},
        {L_MSD_Offset, 3912},
        {L_Var_Desc, 3824},
        {L_Type, 3825},
        {L_VIF_ASCII, 3826},
        {L_Fun, 3827},
        {L_Dim, 3828},
        {L_Length, 3829},
        {L_Unit, 3830},
        {L_Storage, 3832},
        {L_Tariff, 3833},
        {L_VIFE, 3834},
        {L_Position, 3838},
    };
    for (const auto &[label, id] : labels)
        label->setText(texts.text(id));
    // The captions of the add buttons depend on the selection and the byte line carries a number,
    // so their own methods renew them. Aggiorna_Label also refills the pages from a selected node.
    Aggiorna_Label();
    Aggiorna_Label_Num_Byte();
}

void TFMeter_Bus::FormShow()
{
    // Each showing starts from the file, so edits given up in an earlier one are gone.
    loadNetwork();
}

// Replaces list, tree and pages by what the project's file holds; both the showing of the window
// and an import end here. Whatever was read is taken over even if read.fault is set, and the fault
// is told last, when the window is already in order.
void TFMeter_Bus::loadNetwork()
{
    const MBusNetworkRead read = readMBusNetwork(state().File_M_Bus);
    Nodi_List = read.network;

    // Without this, taking the items away would call TWClick, which would look up Nodi_List with
    // indexes from a tree that does not match it yet.
    TW->blockSignals(true);
    qDeleteAll(NODE_ORIG->takeChildren());
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(qsizetype(Nodi_List.size()));
    for (const TNodo &node : Nodi_List) {
        // A node gets its variables before it joins the tree, and the nodes are added in one call,
        // so a large network does not make the view follow item by item.
        auto *item = new QTreeWidgetItem(QStringList {nodeText(QString::number(node.address()), node.Description)});
        QList<QTreeWidgetItem *> variables;
        variables.reserve(qsizetype(node.Var_List.size()));
        for (const TVariabile &variable : node.Var_List)
            variables.append(variableItem(variable));
        item->addChildren(variables);
        nodes.append(item);
    }
    NODE_ORIG->addChildren(nodes);
    NODE_ORIG->setExpanded(true);
    // With no current item, the user's first click counts as a change whichever item it hits.
    TW->setCurrentItem(nullptr);
    TW->blockSignals(false);

    IND_NODO = -1;
    IND_VAR = -1;
    m_chosen = false;
    // Nothing typed in a showing before, nor a node it added and dropped, is left on the pages to be added again.
    resetNodePage();
    resetVariablePage();
    Sposta_Oggetti_Var(false);
    Aggiorna_Label();
    // The copied variable and node are not dropped by a load, so they can be pasted into a network
    // imported afterwards.
    PasteVariable1->setEnabled(Copy_Var.has_value());
    PasteNode1->setEnabled(Copy_Node.has_value());
    Is_Change = false;
    Aggiorna_Label_Num_Byte();

    const QString file = QDir::toNativeSeparators(state().File_M_Bus);
    if (read.fault)
        showTextWith(MessageKind::Warning, 3921, {file, composedText(read.fault)});
}

// The index is the one of Nodi_List. It has to be in range, since child() gives null for any
// other.
QTreeWidgetItem *TFMeter_Bus::nodeItem(int node) const
{
    return NODE_ORIG->child(node);
}

// The address is shown as it was typed, whereas loadNetwork writes it from the stored number. The
// item goes to the end, so the node must be the last of Nodi_List as well.
QTreeWidgetItem *TFMeter_Bus::addNodeItem(const TNodo &node, const QString &addressText)
{
    auto *item = new QTreeWidgetItem(NODE_ORIG, QStringList {nodeText(addressText, node.Description)});
    QList<QTreeWidgetItem *> variables;
    for (const TVariabile &variable : node.Var_List)
        variables.append(variableItem(variable));
    item->addChildren(variables);
    return item;
}

// Needs a node in IND_NODO, which both callers check. The variable goes to the end of the list and
// of the node's item, keeping their indexes equal. The current item does not change, so several
// variables can be added to the same node in a row.
void TFMeter_Bus::appendVariable(const TVariabile &variable)
{
    Nodi_List[size_t(IND_NODO)].Var_List.push_back(variable);
    QTreeWidgetItem *node = nodeItem(IND_NODO);
    QTreeWidgetItem *added = variableItem(variable);
    node->addChild(added);
    node->setExpanded(true);
    TW->scrollToItem(added);
}

// Reached from the tree's signals, so the selection counts as the user's own choice.
void TFMeter_Bus::TWClick()
{
    takeSelection(true);
}

// Makes a new item current without counting it as chosen by the user: the blocked signal keeps
// TWClick out, and takeSelection(false) then does the same work with m_chosen false. A later click
// on the item is caught by the itemClicked handler in build().
void TFMeter_Bus::markMadeItem(QTreeWidgetItem *item)
{
    {
        const QSignalBlocker quiet(TW);
        TW->setCurrentItem(item);
    }
    TW->scrollToItem(item);
    takeSelection(false);
}

// Tells nodes from variables by their depth: a child of the root is a node, a grandchild a
// variable, and the root or no item at all leaves both indexes at -1. The third variable of the
// first node gives IND_NODO 0 and IND_VAR 2. With a variable selected IND_NODO is set too, so code
// that needs only a node works for both.
void TFMeter_Bus::takeSelection(bool chosen)
{
    m_chosen = chosen;
    IND_NODO = -1;
    IND_VAR = -1;
    QTreeWidgetItem *item = TW->currentItem();
    if (item && item->parent() == NODE_ORIG) {
        IND_NODO = NODE_ORIG->indexOfChild(item);
    } else if (item && item->parent() && item->parent()->parent() == NODE_ORIG) {
        IND_NODO = NODE_ORIG->indexOfChild(item->parent());
        IND_VAR = item->parent()->indexOfChild(item);
    }
    Aggiorna_Label();
    // IND_VAR is tested first because IND_NODO is also set for a variable. With the root selected
    // the open page stays.
    if (IND_VAR >= 0)
        PC->setCurrentWidget(TS_Variables);
    else if (IND_NODO >= 0)
        PC->setCurrentWidget(TS_Nodes);
}

// Brings the button captions and both pages in line with IND_NODO and IND_VAR, which therefore
// have to be valid indexes of Nodi_List or -1 when this is called.
void TFMeter_Bus::Aggiorna_Label()
{
    const LangStrings &texts = state().Lang_Strings;
    const bool nodeSelected = IND_NODO >= 0;
    btn_Add_Node->setText(texts.text(modifiesNode() ? 3822 : 3821));
    btn_Add_Var->setText(texts.text(modifiesVariable() ? 3840 : 3839));
    // Without a node only these boxes and the reset code are put back; the description, the
    // addresses and the other fields keep their contents.
    if (!nodeSelected) {
        CB_Enable_Node->setChecked(true);
        for (QCheckBox *box : {CB_Send_SNK, CB_Reset_App, CB_Node_State, CB_Ident_Num, CB_BCD_IN})
            box->setChecked(false);
        E_Reset_Code->clear();
        enableVariableFields();
        return;
    }
    const TNodo &node = Nodi_List[size_t(IND_NODO)];
    fillNodePage(node);
    // With just a node selected the variable page starts afresh, ready for a variable to be added.
    if (IND_VAR >= 0)
        fillVariablePage(node.Var_List[size_t(IND_VAR)]);
    else
        resetVariablePage();
    // The layout follows the type stored in the node, not the one shown in CB_Var_List at the
    // moment.
    Sposta_Oggetti_Var(node.Var_List_Type == MBusLists::ByPosition);
}

// The counterpart of storeNodePage: a field added to one has to be added to the other, or it is
// shown without being stored, or stored without being shown.
void TFMeter_Bus::fillNodePage(const TNodo &node)
{
    CB_Enable_Node->setChecked(node.Enable);
    E_Description->setText(node.Description);
    (node.Node_ID_Type == 0 ? RB_Primary : RB_Secondary)->setChecked(true);
    E_Primary->setText(QString::number(node.Node_ID_Primary));
    E_Secondary->setText(QString::number(node.Node_ID_Secondary));
    // Only the value 1 ticks a numeric flag; any other number shows as off and becomes 0 when the
    // page is stored.
    CB_Node_State->setChecked(node.Node_State == 1);
    CB_Ident_Num->setChecked(node.Ident_Num == 1);
    setListIndex(CB_Swap, node.Swap_Ident);
    CB_BCD_IN->setChecked(node.BCDtoINT_IN == 1);
    CB_Send_SNK->setChecked(node.Send_SNK == 1);
    CB_Reset_App->setChecked(node.Reset_App == 1);
    E_Reset_Code->setText(node.Reset_App_Code);
    setListIndex(CB_Var_List, node.Var_List_Type);
    setListIndex(CB_Cut_After, node.Cut_After);
    CB_MSD->setChecked(node.Enable_MS == 1);
    E_MSD_Length->setText(QString::number(node.MSD_Length));
    E_MSD_Offset->setText(QString::number(node.MSD_Offset));
    CB_Access_Number->setChecked(node.Enable_AN == 1);
}

// Fills the page from a throwaway node, so what is not set here comes from the defaults of TNodo.
// The addresses and the MSD length and offset start at 1.
void TFMeter_Bus::resetNodePage()
{
    TNodo fresh;
    fresh.Enable = true;
    fresh.Node_ID_Primary = 1;
    fresh.Node_ID_Secondary = 1;
    fresh.MSD_Length = 1;
    fresh.MSD_Offset = 1;
    fillNodePage(fresh);
}

// Works like resetNodePage: apart from the tick and position 1, the page shows the defaults of
// TVariabile.
void TFMeter_Bus::resetVariablePage()
{
    TVariabile fresh;
    fresh.Enable = true;
    fresh.Position = 1;
    fillVariablePage(fresh);
}

void TFMeter_Bus::fillVariablePage(const TVariabile &variable)
{
    CB_Enable_Var->setChecked(variable.Enable);
    E_Var_Desc->setText(variable.Description);
    setListIndex(CB_Type, variable.Type_Of_Data);
    setListIndex(CB_Fun, variable.Function_Field);
    setListIndex(CB_Dim, variable.Dimension);
    setListIndex(CB_Unit, variable.Unita);
    CB_Scale->setChecked(variable.Scale);
    E_Storage->setText(QString::number(variable.Storage_Number));
    E_Tariff->setText(QString::number(variable.Tariff));
    setListIndex(CB_VIFE, variable.VIFE);
    CB_BCD->setChecked(variable.BCDtoINT);
    CB_SWAP->setChecked(variable.SWAP == 1);
    CB_Force32->setChecked(variable.ForceInteger32);
    E_VIF_ASCII->setText(variable.VIF_ASCII);
    E_Length->setText(QString::number(variable.Length));
    CB_TP->setChecked(variable.TP_Mod_Regs);
    E_Position->setText(QString::number(variable.Position));
    setListIndex(CB_Post, variable.Post_Operation);
    CB_Float->setChecked(variable.Conv_Float);
    // The lists' signals are not enough here: setListIndex records the number only after the box
    // has signalled, and a box whose index stays the same does not signal at all. This call sees
    // the final values.
    enableVariableFields();
}

// Shows the rows that fit the kind of list and closes the gaps of the hidden ones. By type 18 rows
// are shown and the button lands at 8 + 18 * 24 + 8 = 448; by position there are 12, and it lands
// at 8 + 12 * 24 + 8 = 304. Hidden controls keep their values, and variableFromPage still reads
// them.
void TFMeter_Bus::Sposta_Oggetti_Var(bool byPosition)
{
    int top = 8;
    for (const Row &row : m_variableRows) {
        const bool shown = byPosition ? row.byPosition : row.byType;
        // The label is null for check boxes, which carry their own caption and start at the left
        // margin.
        for (QWidget *control : {row.label, row.control}) {
            if (control)
                control->setVisible(shown);
        }
        if (!shown)
            continue;
        if (row.label)
            row.label->move(8, top);
        row.control->move(row.label ? FieldLeft : 8, top);
        top += VariableRowHeight;
    }
    btn_Add_Var->move(FieldLeft, top + 8);
}

// listIndex is asked rather than the box, so a stored number without a label is judged as well. A
// disabled field keeps its text, and that text is still stored.
void TFMeter_Bus::enableVariableFields()
{
    E_VIF_ASCII->setEnabled(listIndex(CB_Type) == MBusLists::VifInAsciiType);
    E_Length->setEnabled(listIndex(CB_Dim) == MBusLists::VariableLengthDimension);
}

// Writes the page into an existing node and leaves the rest of it alone, above all Var_List, so
// modifying a node does not lose its variables. Both addresses are stored, whichever is chosen,
// and text that is no number becomes 0.
void TFMeter_Bus::storeNodePage(TNodo &node) const
{
    node.MBus_Type = 1;
    node.Enable = CB_Enable_Node->isChecked();
    node.Description = E_Description->text();
    node.Node_ID_Primary = toInt32(E_Primary->text()).value_or(0);
    node.Node_ID_Secondary = toInt32(E_Secondary->text()).value_or(0);
    node.Node_ID_Type = RB_Secondary->isChecked() ? 1 : 0;
    node.Node_State = checked(CB_Node_State);
    node.Ident_Num = checked(CB_Ident_Num);
    node.Swap_Ident = listIndex(CB_Swap);
    node.BCDtoINT_IN = checked(CB_BCD_IN);
    node.Send_SNK = checked(CB_Send_SNK);
    node.Reset_App = checked(CB_Reset_App);
    node.Reset_App_Code = E_Reset_Code->text();
    node.Var_List_Type = quint8(listIndex(CB_Var_List));
    node.Cut_After = quint8(listIndex(CB_Cut_After));
    node.Enable_MS = checked(CB_MSD);
    // The cast keeps the low eight bits, so 256 would be stored as 0; btn_Add_NodeClick passes
    // both texts to nodePageFaults before it gets here.
    node.MSD_Length = quint8(toInt32(E_MSD_Length->text()).value_or(0));
    node.MSD_Offset = quint8(toInt32(E_MSD_Offset->text()).value_or(0));
    node.Enable_AN = checked(CB_Access_Number);
}

// Builds a whole new variable, even for modifying, where it replaces the old one. A member of
// TVariabile that is not set here would therefore fall back to its default on each change.
TVariabile TFMeter_Bus::variableFromPage() const
{
    TVariabile v;
    v.Enable = CB_Enable_Var->isChecked();
    v.Description = E_Var_Desc->text();
    v.Type_Of_Data = listIndex(CB_Type);
    v.Function_Field = listIndex(CB_Fun);
    v.Dimension = listIndex(CB_Dim);
    v.Unita = listIndex(CB_Unit);
    v.Scale = CB_Scale->isChecked();
    // Read as 64 bits because a quint32 goes up to 4294967295, beyond the 2147483647 of an int32.
    v.Storage_Number = quint32(toInt64(E_Storage->text()).value_or(0));
    v.Tariff = toInt32(E_Tariff->text()).value_or(0);
    v.VIFE = quint8(listIndex(CB_VIFE));
    v.BCDtoINT = CB_BCD->isChecked();
    v.SWAP = checked(CB_SWAP);
    v.Length = toInt32(E_Length->text()).value_or(0);
    v.VIF_ASCII = E_VIF_ASCII->text();
    v.TP_Mod_Regs = CB_TP->isChecked();
    // Unreadable text gives 1 here, the position a fresh page starts with, while the other numbers
    // fall back to 0.
    v.Position = quint8(toInt32(E_Position->text()).value_or(1));
    v.ForceInteger32 = CB_Force32->isChecked();
    v.Post_Operation = quint8(listIndex(CB_Post));
    v.Conv_Float = CB_Float->isChecked();
    return v;
}

void TFMeter_Bus::btn_Add_NodeClick()
{
    const bool modifying = modifiesNode();
    // The texts are checked as typed, before storeNodePage turns unreadable ones into 0.
    const NodePage page {RB_Secondary->isChecked(), E_Primary->text(), E_Secondary->text(), CB_Reset_App->isChecked(),
        E_Reset_Code->text(), CB_MSD->isChecked(), E_MSD_Length->text(), E_MSD_Offset->text()};
    // The index says which entry of Nodi_List the page stands for, with -1 for a new node. All
    // faults found are told one after another, and nothing is stored if there is a single one.
    const QList<int> faults = nodePageFaults(page, Nodi_List, modifying ? IND_NODO : -1);
    for (const int fault : faults)
        showText(MessageKind::Error, fault);
    if (!faults.isEmpty())
        return;
    const QString typedAddress = RB_Secondary->isChecked() ? E_Secondary->text() : E_Primary->text();
    NODE_ORIG->setExpanded(true);
    if (modifying) {
        TNodo &node = Nodi_List[size_t(IND_NODO)];
        storeNodePage(node);
        nodeItem(IND_NODO)->setText(0, nodeText(typedAddress, node.Description));
    } else {
        TNodo node;
        storeNodePage(node);
        // The list comes before the tree: markMadeItem ends in takeSelection, which reads
        // Nodi_List at the new item's index.
        Nodi_List.push_back(node);
        markMadeItem(addNodeItem(node, typedAddress));
    }
    changed();
}

void TFMeter_Bus::btn_Add_VarClick()
{
    if (IND_NODO < 0) {
        showText(MessageKind::Error, 3305);
        return;
    }
    // Whether a length is needed depends on the dimension, so that answer goes along with the
    // text. Unlike the node page, this check gives one fault at a time, 0 meaning none.
    const VariablePage page {E_Storage->text(), E_Tariff->text(),
        listIndex(CB_Dim) == MBusLists::VariableLengthDimension, E_Length->text(), E_Position->text()};
    if (const int fault = variablePageFault(page)) {
        showText(MessageKind::Error, fault);
        return;
    }
    const TVariabile variable = variableFromPage();
    // The selection stays on the variable, and only its item's text has to follow the new
    // description.
    if (modifiesVariable()) {
        Nodi_List[size_t(IND_NODO)].Var_List[size_t(IND_VAR)] = variable;
        nodeItem(IND_NODO)->child(IND_VAR)->setText(0, variableText(variable));
    } else {
        appendVariable(variable);
    }
    changed();
}

void TFMeter_Bus::btn_Delete_ItemClick()
{
    // What goes depends on the selection: the variable, else the node with its variables, else,
    // with the root or nothing selected, all nodes of the network. The question asked differs
    // accordingly.
    const int question = IND_NODO < 0 ? 3849 : IND_VAR < 0 ? 3850 : 3851;
    if (showText(MessageKind::Confirmation, question, MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
        return;
    {
        // The tree marks a neighbour of what goes; the user has not chosen it.
        const QSignalBlocker quiet(TW);
        // List and tree lose the same entry, so the indexes of those behind it move up alike in
        // both. takeChild only detaches an item; the delete frees it together with its children.
        if (IND_NODO < 0) {
            Nodi_List.clear();
            qDeleteAll(NODE_ORIG->takeChildren());
        } else if (IND_VAR < 0) {
            Nodi_List.erase(Nodi_List.begin() + IND_NODO);
            delete NODE_ORIG->takeChild(IND_NODO);
        } else {
            std::vector<TVariabile> &variables = Nodi_List[size_t(IND_NODO)].Var_List;
            variables.erase(variables.begin() + IND_VAR);
            delete nodeItem(IND_NODO)->takeChild(IND_VAR);
        }
    }
    // IND_NODO and IND_VAR still name what has just gone, so they are worked out anew before
    // anything else uses them.
    takeSelection(false);
    changed();
}

void TFMeter_Bus::CopyVariable1Click()
{
    if (IND_NODO < 0) {
        showText(MessageKind::Error, 3853);
        return;
    }
    if (IND_VAR < 0) {
        showText(MessageKind::Error, 3852);
        return;
    }
    // The copy stands apart from the list, so the original may be changed or deleted before it is
    // pasted.
    Copy_Var = copiedVariable(Nodi_List[size_t(IND_NODO)].Var_List[size_t(IND_VAR)]);
    PasteVariable1->setEnabled(true);
}

void TFMeter_Bus::PasteVariable1Click()
{
    if (!Copy_Var) {
        showText(MessageKind::Error, 3855);
        return;
    }
    if (IND_NODO < 0) {
        showText(MessageKind::Error, 3856);
        return;
    }
    // The selected node takes the variable at its end, even when one of its variables is the
    // current item.
    appendVariable(copiedVariable(*Copy_Var));
    changed();
}

void TFMeter_Bus::CopyNode1Click()
{
    if (IND_NODO < 0) {
        showText(MessageKind::Error, 3854);
        return;
    }
    Copy_Node = copiedNode(Nodi_List[size_t(IND_NODO)]);
    PasteNode1->setEnabled(true);
}

// Needs no selection, as the node goes to the end of the network. The addresses and the choice
// between them come from the dialog, everything else from the copied node; nothing changes if the
// dialog is cancelled.
void TFMeter_Bus::PasteNode1Click()
{
    if (!Copy_Node)
        return;
    m_newIdDialog.Form_Type = 1;
    m_newIdDialog.prepare(*Copy_Node, &Nodi_List);
    if (m_newIdDialog.showModal() != QDialog::Accepted)
        return;
    TNodo node = copiedNode(*Copy_Node);
    node.Node_ID_Primary = toInt32(m_newIdDialog.primaryText()).value_or(0);
    node.Node_ID_Secondary = toInt32(m_newIdDialog.secondaryText()).value_or(0);
    node.Node_ID_Type = m_newIdDialog.secondaryChosen() ? 1 : 0;
    Nodi_List.push_back(node);
    markMadeItem(addNodeItem(
        node, m_newIdDialog.secondaryChosen() ? m_newIdDialog.secondaryText() : m_newIdDialog.primaryText()));
    changed();
}

void TFMeter_Bus::Btn_ImportNetClick()
{
    const QString &target = state().File_M_Bus;
    const QString chosen = platform().getOpenFileName(
        {state().Lang_Strings.text(3804), state().Project_Dir, QString(), QStringLiteral("XML File (*.xml)")});
    // An empty name means the user cancelled. A folder or a missing file ends the import as
    // quietly.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // The project's own file is only read again; any other replaces it in one step, once it is wholly copied.
    const bool ownFile = QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath();
    if (!importAgreed(chosen, ownFile))
        return;
    if (!ownFile
        && !savedOrTold(replaceWithCopy(chosen, target), 1307,
            {QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(target)}))
        return;
    // Also clears Is_Change, since the window then shows what the file holds.
    loadNetwork();
}

// Nodes in the window bring a question that names their number, worded differently for reading the
// own file again and for replacing it. An empty window leads to the checks at the end.
bool TFMeter_Bus::importAgreed(const QString &chosen, bool ownFile) const
{
    const MessageButtons yesNo = MessageButton::Yes | MessageButton::No;
    if (!Nodi_List.empty()) {
        const QString file = QDir::toNativeSeparators(chosen);
        const QString count = QString::number(Nodi_List.size());
        const MessageButton answer = ownFile ? showTextWith(MessageKind::Confirmation, 3922, {file, count}, yesNo)
                                             : showTextWith(MessageKind::Confirmation, 3306,
                                                 {file, QDir::toNativeSeparators(state().File_M_Bus), count}, yesNo);
        return answer == MessageButton::Yes;
    }
    // The conditions are tried in order, so with an empty list the question comes up only when
    // another file would replace one that exists.
    return ownFile || !QFileInfo::exists(state().File_M_Bus)
        || showText(MessageKind::Confirmation, 3858, yesNo) == MessageButton::Yes;
}

void TFMeter_Bus::Btn_Export_MapClick()
{
    QString name = platform().getSaveFileName({state().Lang_Strings.text(3805), state().Project_Dir, QString(),
        QStringLiteral("comma-separated value (*.csv)")});
    if (name.isEmpty())
        return;
    // The test ignores case: "map" becomes "map.csv", while "MAP.CSV" stays as it is.
    if (!name.toUpper().contains(QStringLiteral(".CSV")))
        name += QStringLiteral(".csv");
    // The map is made from the list in memory, so it includes edits not saved yet. The last line
    // ends in CR LF like the others.
    const QString text = addressMapLines(Nodi_List).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    savedOrTold(
        saveFileAtomically(name, encodeWindows1252(text), SaveTarget::Chosen), 3924, {QDir::toNativeSeparators(name)});
}

void TFMeter_Bus::LbButton2Click()
{
    // The limit is checked before anything is written; a network of exactly Num_Byte_Par_Gen bytes
    // still passes.
    if (usedBytes(Nodi_List) > Num_Byte_Par_Gen) {
        showComposedText(MessageKind::Warning, 3860,
            state().Lang_Strings.text(3860) + QStringLiteral(" (") + QString::number(Num_Byte_Par_Gen)
                + QStringLiteral(")"));
        return;
    }
    // If the write fails, the window stays open with list and tree untouched, so the user can try
    // again.
    if (!savedOrTold(
            writeMBusNetwork(Nodi_List, state().File_M_Bus), 3923, {QDir::toNativeSeparators(state().File_M_Bus)}))
        return;
    // Emptied only after the file is written; the next showing reads it back through loadNetwork.
    Nodi_List.clear();
    qDeleteAll(NODE_ORIG->takeChildren());
    accept();
}

// QDialog sends the Escape key through here as well, so that way out also asks about unsaved
// edits. Any answer but Yes keeps the window open.
void TFMeter_Bus::reject()
{
    if (Is_Change
        && showText(MessageKind::Confirmation, 3857, MessageButton::Yes | MessageButton::No) != MessageButton::Yes)
        return;
    TitledDialog::reject();
}

// Counts with the same usedBytes as the check on OK, so the number shown can be compared with the
// limit.
void TFMeter_Bus::Aggiorna_Label_Num_Byte()
{
    L_Num_Byte->setText(state().Lang_Strings.text(3859) + QString::number(usedBytes(Nodi_List)));
}

// To be called after each edit of Nodi_List; otherwise reject() would drop the edit without asking
// and the byte line would be out of date.
void TFMeter_Bus::changed()
{
    Is_Change = true;
    Aggiorna_Label_Num_Byte();
}
