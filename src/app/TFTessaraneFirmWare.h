#pragma once

#include <functional>

#include <QHash>
#include <QTimer>
#include <QWidget>

#include "common/OutputBuffers.h"
#include "common/SaveResult.h"

class AppWindow;
class BusyIndicator;
class ClickableLabel;
class QFrame;
class QLabel;
class QPushButton;
class TPROFINETCatLoad;
struct TCatalogRoot;
struct StepLayout;
struct Windows;

// The main window: one row of buttons per step (create or open a project, the general parameters, the product's
// protocol windows, the update), a Tools row, and the product's identity. Its creation builds the program state in
// a fixed order (folders, settings file, product identity, text table, last project); its first showing starts the
// catalogue loader; its closing writes the settings file and ends the program.
class TFTessaraneFirmWare : public QWidget
{
    Q_OBJECT

public:
    TFTessaraneFirmWare();
    ~TFTessaraneFirmWare() override;

    // The other windows, created after this one.
    void setWindows(const Windows *windows);

    void Set_Lang();
    // Applies the text table, just reloaded in another language, to this window and every window that follows a
    // change of language.
    void Change_Language();
    SaveResult Save_Setting();
    // Lays out the programmable unit's steps again by the protocol of the open project; other models keep theirs.
    void CheckConfBtn();
    // True while the catalogue loader has not finished.
    bool catalogueLoading() const;
    // The catalogue once its loader has finished, else none.
    TCatalogRoot *catalogue();
    // The number of catalogue files the loader left out; 0 until it has finished.
    int skippedCatalogueFiles() const;

    // Checks for a newer software version while internet access and the update check are both allowed.
    QTimer Timer_Update;

Q_SIGNALS:
    void catalogueLoaded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    // Writes the settings file; a failure is reported.
    void saveSettingsOrSay();
    void placeControls();
    void HideBtn();
    void applyStepLayout(const StepLayout &layout);
    void Btn_Click(QPushButton *sender);
    void Create_New_Project();
    void Open_Project();
    void Update_Device();
    void BACnet_EDE_File();
    void PROFINET_XML();
    void scanMeters();
    void showOptions();
    void Timer_UpdateTimer();
    void L_BrivexClick();
    void catalogueLoaderDone();
    void updateProjectLabels();
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }

    const Windows *m_windows = nullptr;
    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
    QLabel *LL_Update;
    QLabel *L_Begin;
    QFrame *Shape2;
    QLabel *L_Name_Conf;
    QLabel *L_Name_Conf_L2;
    BusyIndicator *ILoadCat;
    QLabel *LLoadCat;
    QList<QLabel *> L_Step;
    ClickableLabel *L_Brivex;
    QFrame *Shape1;
    QLabel *L_Tools;
    QFrame *Shape3;
    // Every button of the window by its name; what each does without and with an open project.
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, std::function<void()>> m_withoutProject;
    QHash<QString, std::function<void()>> m_withProject;
    // The images of the converter's binary files, refilled by every update.
    OutputBuffers m_outputBuffers;
    TPROFINETCatLoad *m_catLoad = nullptr;
    bool m_shown = false;
    TextWith m_settingsFault; // why the settings file read at start is damaged, when it is
};
