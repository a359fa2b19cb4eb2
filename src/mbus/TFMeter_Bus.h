#pragma once

#include <optional>
#include <vector>

#include "common/TitledDialog.h"
#include "mbus/MBusNetwork.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFNewIDNode;

// The M-Bus network editor: the project's nodes and their variables as a tree, a page of node fields and a page of
// variable fields, copy and paste of nodes and variables, the bytes the network takes in the converter's data
// image, the import of a network file and the export of the data image's address map.
class TFMeter_Bus : public TitledDialog {
    Q_OBJECT

public:
    TFMeter_Bus(QWidget *parent, TFNewIDNode &newIdDialog);

    void Set_Lang() override;

    // The network as edited, in tree order.
    const MBusNetwork &network() const { return Nodi_List; }

    // The converter's data image holds this many bytes of the network.
    static constexpr int Num_Byte_Par_Gen = 1438;

    // Cancel, Escape and the title bar's close button: after a change the user is asked before the changes go.
    void reject() override;

protected:
    void build() override;
    void FormShow() override;

private:
    // A control of the variable page, with its label (none for a check box), and the layouts that show it.
    struct Row {
        QWidget *label;
        QWidget *control;
        bool byType;
        bool byPosition;
    };

    void buildNodePage(QWidget *page);
    void buildVariablePage(QWidget *page);
    void buildTreeMenu();
    // Loads File_M_Bus into the tree and the list, reporting a file that could not be read.
    void loadNetwork();
    void TWClick();
    // Takes the tree's current item as the selection; chosen tells whether the user chose it in the tree.
    void takeSelection(bool chosen);
    // Marks an item the window made (a node added or pasted) and shows it, as the selection but not chosen.
    void markMadeItem(QTreeWidgetItem *item);
    // Only an item the user chose is modified; otherwise the buttons add.
    bool modifiesNode() const { return m_chosen && IND_NODO >= 0 && IND_VAR < 0; }
    bool modifiesVariable() const { return m_chosen && IND_VAR >= 0; }
    void Aggiorna_Label();
    // The node page as it first shows: a new node enabled, both addresses and the manufacturer length and offset 1.
    void resetNodePage();
    void resetVariablePage();
    void fillNodePage(const TNodo &node);
    void fillVariablePage(const TVariabile &variable);
    // The variable page for a node read by type or by position.
    void Sposta_Oggetti_Var(bool byPosition);
    void enableVariableFields();
    void btn_Add_NodeClick();
    void btn_Add_VarClick();
    void btn_Delete_ItemClick();
    void CopyVariable1Click();
    void PasteVariable1Click();
    void CopyNode1Click();
    void PasteNode1Click();
    void Btn_ImportNetClick();
    // Whatever the window shows is replaced only when the user agrees, told how many nodes go and, for another file,
    // that it replaces the project's file at once; with nothing shown, another file replaces the project's file when
    // the user agrees.
    bool importAgreed(const QString &chosen, bool ownFile) const;
    void Btn_Export_MapClick();
    void LbButton2Click();
    void Aggiorna_Label_Num_Byte();
    void changed();
    // The node page's fields into a node, keeping what the page does not show.
    void storeNodePage(TNodo &node) const;
    TVariabile variableFromPage() const;
    QTreeWidgetItem *nodeItem(int node) const;
    QTreeWidgetItem *addNodeItem(const TNodo &node, const QString &addressText);
    // Appends the variable to the selected node and shows it in the tree, its node expanded.
    void appendVariable(const TVariabile &variable);

    TFNewIDNode &m_newIdDialog;

    MBusNetwork Nodi_List;
    int IND_NODO = -1;
    int IND_VAR = -1;
    // The selection was chosen by the user in the tree, not marked by the window.
    bool m_chosen = false;
    bool Is_Change = false;
    // The copies outlive the showings of the window.
    std::optional<TVariabile> Copy_Var;
    std::optional<TNodo> Copy_Node;

    QTreeWidget *TW = nullptr;
    QTreeWidgetItem *NODE_ORIG = nullptr;
    QTabWidget *PC = nullptr;
    QWidget *TS_Nodes = nullptr;
    QWidget *TS_Variables = nullptr;
    QLabel *L_Num_Byte = nullptr;
    QPushButton *Btn_ImportNet = nullptr;
    QPushButton *Btn_Export_Map = nullptr;
    QAction *CopyVariable1 = nullptr;
    QAction *PasteVariable1 = nullptr;
    QAction *CopyNode1 = nullptr;
    QAction *PasteNode1 = nullptr;
    QAction *DeleteItems1 = nullptr;

    // Node page.
    QCheckBox *CB_Enable_Node = nullptr;
    QLabel *L_Description = nullptr;
    QLineEdit *E_Description = nullptr;
    QRadioButton *RB_Primary = nullptr;
    QLineEdit *E_Primary = nullptr;
    QRadioButton *RB_Secondary = nullptr;
    QLineEdit *E_Secondary = nullptr;
    QCheckBox *CB_Node_State = nullptr;
    QCheckBox *CB_Ident_Num = nullptr;
    QLabel *L_Swap = nullptr;
    QComboBox *CB_Swap = nullptr;
    QCheckBox *CB_BCD_IN = nullptr;
    QCheckBox *CB_Send_SNK = nullptr;
    QCheckBox *CB_Reset_App = nullptr;
    QLineEdit *E_Reset_Code = nullptr;
    QLabel *L_Var_List = nullptr;
    QComboBox *CB_Var_List = nullptr;
    QLabel *L_Cut_After = nullptr;
    QComboBox *CB_Cut_After = nullptr;
    QLabel *L_Frames = nullptr;
    QCheckBox *CB_MSD = nullptr;
    QLabel *L_MSD_Length = nullptr;
    QLineEdit *E_MSD_Length = nullptr;
    QLabel *L_MSD_Offset = nullptr;
    QLineEdit *E_MSD_Offset = nullptr;
    QCheckBox *CB_Access_Number = nullptr;
    QPushButton *btn_Add_Node = nullptr;

    // Variable page.
    std::vector<Row> m_variableRows;
    QCheckBox *CB_Enable_Var = nullptr;
    QLabel *L_Var_Desc = nullptr;
    QLineEdit *E_Var_Desc = nullptr;
    QLabel *L_Type = nullptr;
    QComboBox *CB_Type = nullptr;
    QLabel *L_VIF_ASCII = nullptr;
    QLineEdit *E_VIF_ASCII = nullptr;
    QLabel *L_Fun = nullptr;
    QComboBox *CB_Fun = nullptr;
    QLabel *L_Dim = nullptr;
    QComboBox *CB_Dim = nullptr;
    QLabel *L_Length = nullptr;
    QLineEdit *E_Length = nullptr;
    QLabel *L_Unit = nullptr;
    QComboBox *CB_Unit = nullptr;
    QCheckBox *CB_Scale = nullptr;
    QLabel *L_Storage = nullptr;
    QLineEdit *E_Storage = nullptr;
    QLabel *L_Tariff = nullptr;
    QLineEdit *E_Tariff = nullptr;
    QLabel *L_VIFE = nullptr;
    QComboBox *CB_VIFE = nullptr;
    QCheckBox *CB_BCD = nullptr;
    QCheckBox *CB_SWAP = nullptr;
    QCheckBox *CB_TP = nullptr;
    QCheckBox *CB_Force32 = nullptr;
    QCheckBox *CB_Float = nullptr;
    QLabel *L_Post = nullptr;
    QComboBox *CB_Post = nullptr;
    QLabel *L_Position = nullptr;
    QLineEdit *E_Position = nullptr;
    QPushButton *btn_Add_Var = nullptr;
};
