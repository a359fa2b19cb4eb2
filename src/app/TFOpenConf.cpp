/*
 * Lets the user pick one of the existing projects. FormShow fills the string list SL and the list
 * box in the same order, so a row number is valid in both, and each change of row copies the name
 * into m_nameConf. The caller reads that name after OK and opens the project itself.
 */
#include "app/TFOpenConf.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/Projects.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"

TFOpenConf::TFOpenConf(QWidget *parent)
    : TitledDialog(parent, "FOpenConf", {377, 351, QRect(16, 311, 165, 30), QRect(196, 311, 165, 30)},
                   {200, 201, 203, 204, 206, 207})
{
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    applyTextsOnFirstShowing();
}

void TFOpenConf::build()
{
    Label1 = placeControl<QLabel>(this, "Label1", 16, 78);
    ListBox1 = placeControl<QListWidget>(this, "ListBox1", 16, 96);
    ListBox1->resize(345, 205);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    // Enter on a project, or a double-click on it, opens it as OK does.
    connect(ListBox1, &QListWidget::itemActivated, this, &QDialog::accept);
}

void TFOpenConf::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    Label1->setText(texts.text(202));
    Label1->adjustSize();
    ListBox1->setToolTip(plainToolTip(texts.text(205)));
}

void TFOpenConf::FormShow()
{
    const ProgramState &st = state();
    SL = Load_Existing_Configuration(st.Projects_Dir);
    // SL is already new while the box still holds the old rows, so the row signals are held back
    // during the refill. ListBox1Click therefore does not run, and m_nameConf has to be set by
    // hand below.
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(SL);

    const QString openName = st.projectOpen() ? QDir(st.Project_Dir).dirName() : QString();
    const int found = Search_Open_Conf(SL, openName);
    // The open project's row is preferred, then row 0; an empty list gives -1 and with it an empty
    // name.
    const int selected = found >= 0 ? found : (SL.isEmpty() ? -1 : 0);
    ListBox1->setCurrentRow(selected);
    m_nameConf = selected >= 0 ? SL[selected] : QString();
}

void TFOpenConf::ListBox1Click(int row)
{
    // Qt reports row -1 when no row is current; the last name is then kept.
    if (row >= 0 && row < SL.size())
        m_nameConf = SL[row];
}
