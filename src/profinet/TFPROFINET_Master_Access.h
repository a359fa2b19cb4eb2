#pragma once

#include "common/TitledDialog.h"
#include "profinet/ProfinetMasterAccessFile.h"

class ListGrid;
class QPushButton;

// The PROFINET master's list of up to ten slaves, kept in PROFINET_Master.xml. No step of the program opens it.
// Every showing starts from the project's file; OK checks the list, writes the file and closes. The window keeps
// the texts of the program's start: a change of language does not reach it.
class TFPROFINET_Master_Access : public TitledDialog {
    Q_OBJECT

public:
    explicit TFPROFINET_Master_Access(QWidget *parent);

    void Set_Lang() override;
    // True when the list passes; otherwise the first fault has been shown.
    bool Controllo_dati();
    // The list as the grid holds it.
    ProfinetMasterList rows() const;

protected:
    void build() override;
    void FormShow() override;

private:
    void applyTexts();
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    QStringList m_texts; // the window's block of texts, as the last Set_Lang read it
    bool Do_Copy = false; // a row was copied since the window was shown
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    ListGrid *ACG = nullptr;
};
