#include "app/TFTessaraneFirmWare.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QShowEvent>
#include <QUrl>

#include "app/SettingsFile.h"
#include "app/StartUp.h"
#include "app/Windows.h"
#include "common/AppWindow.h"
#include "common/BusyIndicator.h"
#include "common/ClickableLabel.h"
#include "common/PlaceControl.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "platform/Platform.h"
#include "profinet/TPROFINETCatLoad.h"

TFTessaraneFirmWare::TFTessaraneFirmWare()
    : L_SW_Code(placeControl<QLabel>(this, "L_SW_Code", 16, 8)),
      L_SW_Desc(placeControl<QLabel>(this, "L_SW_Desc", 16, 42)),
      L_Name_Conf(placeControl<QLabel>(this, "L_Name_Conf", 87, 75)),
      L_Name_Conf_L2(placeControl<QLabel>(this, "L_Name_Conf_L2", 87, 88)),
      L_Brivex(placeControl<ClickableLabel>(this, "L_Brivex", 565, 0)),
      ILoadCat(placeControl<BusyIndicator>(this, "ILoadCat", 525, 72)),
      LLoadCat(placeControl<QLabel>(this, "LLoadCat", 564, 81))
{
    setObjectName(QStringLiteral("FTessaraneFirmWare"));
    FormCreate();
}

TFTessaraneFirmWare::~TFTessaraneFirmWare()
{
    if (m_catLoad) {
        m_catLoad->requestInterruption();
        m_catLoad->wait();
    }
}

void TFTessaraneFirmWare::setWindows(const Windows *windows)
{
    m_windows = windows;
}

void TFTessaraneFirmWare::FormCreate()
{
    ProgramState &st = state();

    // The window's fixed controls. The software code stands in large grey type.
    QFont codeFont = L_SW_Code->font();
    codeFont.setPointSize(20);
    codeFont.setBold(true);
    L_SW_Code->setFont(codeFont);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey"));
    LLoadCat->setText(QStringLiteral("Loading Catalog..."));
    L_Brivex->hide();
    connect(L_Brivex, &ClickableLabel::clicked, this, &TFTessaraneFirmWare::L_BrivexClick);
    setFixedSize(1678, 974);

    createProgramFolders(st);
    st.Project_Name.clear();
    st.Update_Read_Back = true;
    st.Settings = ProgramSettings::load(st.Program_Dir);
    m_settingsDamaged = readSettingsFile(st) == XmlRead::Damaged;
    Timer_Update.setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update.setInterval(60000);
    if (st.Enable_Internet && st.Enable_Update)
        Timer_Update.start();

    setProductIdentity(st);
    setWindowTitle(st.Main_Caption);
    L_SW_Code->setText(st.SW_Code);
    L_SW_Desc->setText(st.SW_Description);
    L_Brivex->setText(st.Settings.makerWebServer);

    st.Load_Language();
    reopenLastProject(st);
    Set_Lang();
    st.Set_Files();
    st.Copied_Row.clear();
    st.Event_Download_Confirm =
        std::make_unique<ManualResetEvent>(QStringLiteral("BrivexWaitUserConfirmationDownloadNewVersion"));
    st.Event_Download_Confirm->reset();
}

void TFTessaraneFirmWare::Set_Lang()
{
    updateProjectLabels();
    for (QLabel *label : {L_SW_Code, L_SW_Desc, L_Name_Conf, L_Name_Conf_L2, LLoadCat, static_cast<QLabel *>(L_Brivex)})
        label->adjustSize();
}

void TFTessaraneFirmWare::updateProjectLabels()
{
    const ProgramState &st = state();
    const LangStrings &texts = st.Lang_Strings;
    L_Name_Conf->setText(st.projectOpen() ? texts.text(11) : texts.text(9));
    L_Name_Conf_L2->setText(st.projectOpen() ? st.Project_Name : texts.text(10));
}

void TFTessaraneFirmWare::Change_Language()
{
    Set_Lang();
    for (AppWindow *window : m_windows->followingLanguage())
        window->Set_Lang();
}

bool TFTessaraneFirmWare::Save_Setting()
{
    return writeSettingsFile(state());
}

bool TFTessaraneFirmWare::catalogueLoading() const
{
    return !ILoadCat->isHidden();
}

void TFTessaraneFirmWare::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
}

void TFTessaraneFirmWare::FormShow()
{
    // The indicator shows before the loader starts, so the PROFINET step can never slip in before it.
    ILoadCat->show();
    LLoadCat->show();
    ILoadCat->start();
    m_catLoad = new TPROFINETCatLoad(state().Catalog_Dir, this);
    connect(m_catLoad, &QThread::finished, this, &TFTessaraneFirmWare::catalogueLoaderDone);
    m_catLoad->start();

    if (m_settingsDamaged) {
        platform().showMessage({MessageKind::Warning,
                                QStringLiteral("The settings file %1 is damaged. The program starts with its "
                                               "default settings and rewrites the file when it closes.")
                                    .arg(QString::fromLatin1(SettingsFileName))});
    }
}

void TFTessaraneFirmWare::catalogueLoaderDone()
{
    ILoadCat->stop();
    ILoadCat->hide();
    LLoadCat->hide();
    Q_EMIT catalogueLoaded();
}

void TFTessaraneFirmWare::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TFTessaraneFirmWare::FormClose()
{
    if (!Save_Setting()) {
        platform().showMessage({MessageKind::Error,
                                QStringLiteral("The settings could not be saved in %1.")
                                    .arg(QDir(state().Program_Dir).filePath(QString::fromLatin1(SettingsFileName)))});
    }
}

void TFTessaraneFirmWare::L_BrivexClick()
{
    const ProgramState &st = state();
    platform().openUrl(QUrl(productPageUrl(st.Settings.makerWebServer, st.SW_Code)));
}
