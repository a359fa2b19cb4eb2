#pragma once

#include <QList>
#include <QRect>
#include <QStringList>

#include "common/TitledDialog.h"

class ListGrid;
class RuleCommands;
class QLabel;
class QPushButton;
class QSplitter;

// What the clients windows share (HTTP REST clients, FTP servers): under the title band a splitter with the
// entries' panel (its title, the entries' table and beside it Add, Modify and Delete) above the rules' panel (its
// title and the rules' table), the button row OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row along the
// bottom, and the handling around them: the entries' table shown from rows, the rules taken when their table loses
// the focus, the report of the file read, the questions and refusals of the entry commands.
class ClientsWindow : public TitledDialog {
    Q_OBJECT

protected:
    static constexpr int ButtonWidth = 120;

    // The names the window's tests and readers know the entries' controls by.
    struct Names {
        const char *entriesPanel;
        const char *entriesTitle;
        const char *entries;
    };
    // The numbers of the texts: Delete Row's caption (Insert, Copy and Paste Row follow, their hints six on), Add's
    // caption (Modify and Delete follow, their hints three on) and the entries' title (the rules' title follows).
    struct ControlTexts {
        int deleteRow;
        int add;
        int entriesTitle;
    };

    ClientsWindow(QWidget *parent, const char *instanceName, int clientWidth, int clientHeight, const Texts &texts);

    // Places the controls and binds the rule commands and the rules table's exit to the window's rules; build
    // calls it first.
    void placeControls(const Names &names, RuleCommands &ruleCommands);
    void setControlTexts(const ControlTexts &texts);

    // The widths of a table's data columns from the first on.
    static void setColumnWidths(ListGrid *grid, const QList<int> &widths);
    // The index of the entry at the entries' table's current row, among count entries; -1 for none.
    int selectedEntry(int count) const;
    // Fills the entries' table (a fill is no click: no check box or selection acts) and selects a row; without
    // rows it shows the placeholder.
    void showEntriesTable(const QList<QStringList> &rows, const QStringList &placeholder, int selectRow);
    // Refuses an entry beyond max with the text (its %d filled with max); true when refused.
    bool refuseWhenFull(int count, int max, int textId);
    // Asks the delete question (Yes, No, Cancel) about the entry at the entries' table's current row, its %d filled
    // with the row and its %s with the entry's name; true for Yes.
    bool confirmDelete(int textId, const QString &name);
    // Chooses the entry a refusal names (from 1), which shows its rules, and the row of the rule it names (rule from
    // 1; 0 for a fault of the entry's own fields), before the refusal is told.
    void showRefusedRule(int entry, int rule, int ruleColumn);

    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Closing forgets the copied rule.
    void done(int result) override;

protected:
    QSplitter *m_splitter = nullptr;
    QLabel *L_Entries_List = nullptr;
    ListGrid *ACG_Entries = nullptr;
    QPushButton *Btn_Add = nullptr;
    QPushButton *Btn_Modify = nullptr;
    QPushButton *Btn_Delete = nullptr;
    QLabel *L_Rules_List = nullptr;
    ListGrid *ACG_Rules = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;

private:
    QRect buttonPlace(int index) const;

    RuleCommands *m_ruleCommands = nullptr;
    int m_clientWidth;
    int m_clientHeight;
};
