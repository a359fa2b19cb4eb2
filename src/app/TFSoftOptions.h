#pragma once

#include <array>
#include <functional>

#include <QStringList>

#include "common/TitledDialog.h"

class ClickableLabel;
class QCheckBox;
class QLabel;
class QTabWidget;

// The software-options window: the language of the program (switched at once), internet access with the check
// for a newer version, and the two table-editing options. OK stores the options in the program state.
class TFSoftOptions : public TitledDialog {
    Q_OBJECT

public:
    // changeLanguage applies the text table, just reloaded in another language, to the main window and every
    // window that follows a switch, this one included.
    TFSoftOptions(QWidget *parent, std::function<void()> changeLanguage);

    void Set_Lang() override;

protected:
    void build() override;
    void FormShow() override;

private:
    static constexpr int LanguagesPerPage = 6;

    void Create_Lang_List();
    void Update_Lang_Page(int page);
    int languagePageCount() const;
    void Btn_NextClick(const QPushButton *sender);
    void LangClick(int slot);
    void Update_CheckBox();
    void Btn_Check_UpdateClick();
    void Btn_OKClick();
    void showSelectedLanguage();

    std::function<void()> m_changeLanguage;

    QTabWidget *PC_Options = nullptr;
    QWidget *TS_Language = nullptr;
    QWidget *TS_Con_Options = nullptr;
    QWidget *TS_Soft_Settings = nullptr;
    QLabel *L_Sel_Lang = nullptr;
    std::array<ClickableLabel *, LanguagesPerPage> I_L{}; // I_L1 to I_L6, the flag pictures
    std::array<ClickableLabel *, LanguagesPerPage> L_L{}; // L_L1 to L_L6, the language names
    QPushButton *Btn_Prev = nullptr;
    QLabel *L_Page_Lang = nullptr;
    QPushButton *Btn_Next = nullptr;
    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    QPushButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;
    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;

    // The language files of the LANGUAGE folder ("English.lng"), sorted without regard to case.
    QStringList SL_Languages;
    // The language page shown, from 1.
    int Show_Page = 1;
    // The language chosen in this window; it becomes Language_Name on OK.
    QString Language_In_Use;
};
