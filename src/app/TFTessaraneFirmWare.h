#pragma once

#include <QTimer>
#include <QWidget>

class BusyIndicator;
class ClickableLabel;
class QLabel;
class TPROFINETCatLoad;
struct Windows;

// The main window. Its creation builds the program state in a fixed order (folders, settings file, product
// identity, text table, last project); its first showing starts the catalogue loader; its closing writes the
// settings file and ends the program.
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
    bool Save_Setting();
    // True while the catalogue loader has not finished.
    bool catalogueLoading() const;

    // Checks for a newer software version while internet access and the update check are both allowed.
    QTimer Timer_Update;

Q_SIGNALS:
    void catalogueLoaded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void L_BrivexClick();
    void catalogueLoaderDone();
    void updateProjectLabels();

    const Windows *m_windows = nullptr;
    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
    QLabel *L_Name_Conf;
    QLabel *L_Name_Conf_L2;
    ClickableLabel *L_Brivex;
    BusyIndicator *ILoadCat;
    QLabel *LLoadCat;
    TPROFINETCatLoad *m_catLoad = nullptr;
    bool m_shown = false;
    bool m_settingsDamaged = false;
};
