#include "app/TFOpenConf.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/Projects.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"

TFOpenConf::TFOpenConf(QWidget *parent)
    : AppWindow(parent), m_title(new TitlePanel(this, 377)), Label1(placeControl<QLabel>(this, "Label1", 16, 78)),
      ListBox1(placeControl<QListWidget>(this, "ListBox1", 16, 96)),
      Btn_OK(placeControl<QPushButton>(this, "Btn_OK", 16, 311)),
      Btn_Cancel(placeControl<QPushButton>(this, "Btn_Cancel", 196, 311))
{
    setObjectName(QStringLiteral("FOpenConf"));
    setClientSize(377, 351);
    ListBox1->resize(345, 205);
    for (QPushButton *button : {Btn_OK, Btn_Cancel}) {
        button->resize(165, 30);
        button->setAutoDefault(false);
    }
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(200));
    m_title->setDescription(texts.text(201));
    Label1->setText(texts.text(202));
    Label1->adjustSize();
    Btn_OK->setText(texts.text(203));
    Btn_Cancel->setText(texts.text(204));
    ListBox1->setToolTip(texts.text(205));
    Btn_OK->setToolTip(texts.text(206));
    Btn_Cancel->setToolTip(texts.text(207));
}

void TFOpenConf::FormShow()
{
    const ProgramState &st = state();
    SL = Load_Existing_Configuration(st.Projects_Dir);
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(SL);

    const QString openName = st.projectOpen() ? QDir(st.Project_Dir).dirName() : QString();
    const int found = Search_Open_Conf(SL, openName);
    const int selected = found >= 0 ? found : (SL.isEmpty() ? -1 : 0);
    ListBox1->setCurrentRow(selected);
    m_nameConf = selected >= 0 ? SL[selected] : QString();
}

void TFOpenConf::ListBox1Click(int row)
{
    if (row >= 0 && row < SL.size())
        m_nameConf = SL[row];
}
