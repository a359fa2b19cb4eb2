#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "bacnet_modbus/ModbusMasterChecks.h"
#include "bacnet_modbus/ModbusMasterLists.h"
#include "common/AccessListWindow.h"
#include "common/ProgramState.h"
#include "common/TitledDialog.h"

class ListGrid;
class QPushButton;
class QTabWidget;

struct ModbusColumnTexts {
    int title;
    int hint = -1;
};

// What tells the TCP and the serial Modbus master windows apart.
struct ModbusMasterDesign {
    ModbusMaster master;
    const char *instanceName;
    int clientWidth;
    // The window's texts: caption, description, OK and Cancel, then Delete Row and Insert Row.
    int firstText;
    // The captions of Copy Row and Paste Row; -1 keeps the window's own English captions.
    int copyCaption;
    int pasteCaption;
    int readPage;
    int writePage;
    int readRowNumberTitle;
    int writeRowNumberTitle;
    // The title and the hint (-1 for none) of each field's column; the fields the master lacks are left out.
    QList<ModbusColumnTexts> readTexts;
    QList<ModbusColumnTexts> writeTexts;
    // Whether Enter moves to the next cell of the read list (the write list always follows the user's option).
    bool readListTakesEnter;
    int deleteQuestion;
    // The first of the five texts that tell the file was damaged, had no sections, lacked an attribute, held too
    // many rows, or could not be saved.
    int fileFaultTexts;
    QString ProgramState::*file;
};

// A Modbus master window: the read and the write request lists of the project's Modbus file, one grid each on two
// pages. Every showing starts from the project's file; OK checks both lists, writes the file and closes.
class ModbusMasterWindow : public TitledDialog {
    Q_OBJECT

public:
    ModbusMasterWindow(QWidget *parent, ModbusMasterDesign design);

    void Set_Lang() override;
    // True when both lists pass; otherwise the first fault has been shown.
    bool Controllo_dati();
    // The lists as the grids hold them.
    ModbusMasterLists lists() const;

    // The topics the Topic column offers; nothing fills the list, and the column is never shown.
    QStringList List_Publish_Topic;
    // Chooses the text of the read poll time fault; nothing changes it.
    int Working_Mode = 0;
    // A row was copied from the read (write) list since the window was shown.
    bool Do_Copy_In_Read = false;
    bool Do_Copy_In_Write = false;

protected:
    void build() override;
    void FormShow() override;

private:
    void loadLists();
    ListGrid *activeGrid() const;
    bool readPageActive() const;
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    ModbusMasterDesign m_design;
    QList<AccessListWindow::GridColumn> m_readColumns;
    QList<AccessListWindow::GridColumn> m_writeColumns;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_Modbus_Read = nullptr;
    QWidget *TS_Modbus_Write = nullptr;
    ListGrid *ACG_Modbus_Read = nullptr;
    ListGrid *ACG_Modbus_Write = nullptr;
};
