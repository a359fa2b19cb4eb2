#include "params/TFParGen.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "params/ParGenChecks.h"
#include "params/ParGenFile.h"
#include "platform/Platform.h"

namespace {
constexpr int Width = 460;
constexpr int Height = 700;
constexpr int ButtonPanelHeight = 40;
} // namespace

TFParGen::TFParGen(QWidget *parent)
    : TitledDialog(parent, "FParGen",
                   {Width, Height, QRect(219, Height - ButtonPanelHeight + 6, 110, 28),
                    QRect(335, Height - ButtonPanelHeight + 6, 110, 28)},
                   {400, 401, 402, 403, 404, 405})
{
    // The width is fixed; the height is the user's.
    setMinimumHeight(TitlePanel::Height + ButtonPanelHeight);
    setMaximumHeight(QWIDGETSIZE_MAX);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    Set_Lang();
}

void TFParGen::Set_Lang()
{
    setFrameTexts();
}

void TFParGen::FormShow()
{
    const ProgramState &st = state();
    switch (readParGen(st.File_ParGen, m_values, st.Product_Type, st.Settings)) {
    case XmlRead::Missing:
        fillNewProject(m_values, st.Product_Type, st.Settings);
        break;
    case XmlRead::Loaded:
        break;
    case XmlRead::Damaged:
        // Nothing read can be shown as the project's, and nothing may be written over the file from defaults:
        // the window does not open.
        platform().showMessage({MessageKind::Error,
                                QStringLiteral("The general parameters of the project cannot be read: the file %1 is "
                                               "damaged. Repair or remove it, then open the general parameters again.")
                                    .arg(QDir::toNativeSeparators(st.File_ParGen))});
        QTimer::singleShot(0, this, &QDialog::reject);
        break;
    }
}

bool TFParGen::Controllo_Dati()
{
    // The PROFINET tunnelling port and diagnostic address are checked until the PROFINET panel's layout, which
    // hides them, has been applied.
    const std::optional<ParGenFault> fault = checkParGen(m_values, {state().Product_Type, true, true});
    if (!fault)
        return true;
    showComposedText(MessageKind::Error, fault->textId, fault->text);
    return false;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    const ProgramState &st = state();
    if (!writeParGen(st.File_ParGen, m_values, st.Product_Type)) {
        platform().showMessage({MessageKind::Error, QStringLiteral("The general parameters could not be saved in %1.")
                                                        .arg(QDir::toNativeSeparators(st.File_ParGen))});
        return;
    }
    accept();
}
