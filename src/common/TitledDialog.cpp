/*
 * Builds a dialog's frame at a given client size and, once setResizable has run, lays it out again
 * on each resize. The constructor turns the button places into distances from the edges, which
 * resizeEvent turns back into positions. Areas given to stretchWithWindow are placed at once, then
 * again on those resizes.
 */
#include "common/TitledDialog.h"

#include <algorithm>

#include <QPushButton>
#include <QResizeEvent>

#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"

// The distances run to a button's top left corner: Frame::withButtonRow(400, 300) puts Cancel at
// (239, 266), so 161 from the right and 34 from the bottom are kept.
TitledDialog::TitledDialog(QWidget *parent, const char *instanceName, const Frame &frame, const Texts &texts)
    : AppWindow(parent), P_Title(new TitlePanel(this, frame.width)),
      Btn_OK(placeControl<QPushButton>(this, "Btn_OK", frame.ok.left(), frame.ok.top())),
      Btn_Cancel(placeControl<QPushButton>(this, "Btn_Cancel", frame.cancel.left(), frame.cancel.top())),
      m_texts(texts), m_okFromBottom(frame.height - frame.ok.top()),
      m_cancelFromBottom(frame.height - frame.cancel.top()), m_cancelFromRight(frame.width - frame.cancel.left())
{
    setObjectName(QString::fromLatin1(instanceName));
    setClientSize(frame.width, frame.height);
    Btn_OK->resize(frame.ok.size());
    Btn_Cancel->resize(frame.cancel.size());
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TitledDialog::setFrameTexts()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(m_texts.caption));
    P_Title->setDescription(texts.text(m_texts.description));
    Btn_OK->setText(texts.text(m_texts.ok));
    Btn_Cancel->setText(texts.text(m_texts.cancel));
    Btn_OK->setToolTip(plainToolTip(texts.text(m_texts.okHint)));
    Btn_Cancel->setToolTip(plainToolTip(texts.text(m_texts.cancelHint)));
}

void TitledDialog::setResizable(QSize minimum, Qt::Orientations directions)
{
    m_resizable = true;
    setMinimumSize(minimum);
    // A direction left out gets its minimum as maximum too, which fixes it.
    setMaximumSize(directions & Qt::Horizontal ? QWIDGETSIZE_MAX : minimum.width(),
        directions & Qt::Vertical ? QWIDGETSIZE_MAX : minimum.height());
    Qt::WindowFlags flags = windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint;
    if (directions == (Qt::Horizontal | Qt::Vertical))
        flags |= Qt::WindowMaximizeButtonHint;
    // Qt hides a visible window when its flags are set, so call this before showing it.
    setWindowFlags(flags);
}

void TitledDialog::stretchWithWindow(QWidget *area, QMargins fromEdges)
{
    // Only the pointer is kept: the area must outlive the window's last resize.
    m_stretched.push_back({area, fromEdges});
    placeStretchedArea(m_stretched.back());
}

QMargins TitledDialog::roomAboveButtons(int gap) const
{
    // With a height of 300, OK at 266 and a gap of 8, the bottom margin is 42.
    return {gap, TitlePanel::Height, gap, height() - Btn_OK->y() + gap};
}

void TitledDialog::placeStretchedArea(const StretchedArea &stretched)
{
    const QRect room = rect() - stretched.fromEdges;
    // Margins larger than the window would give a negative size; it becomes 0.
    stretched.area->setGeometry(room.left(), room.top(), std::max(0, room.width()), std::max(0, room.height()));
}

void TitledDialog::resizeEvent(QResizeEvent *event)
{
    AppWindow::resizeEvent(event);
    if (!m_resizable)
        return;
    P_Title->resize(width(), TitlePanel::Height);
    Btn_OK->move(Btn_OK->x(), height() - m_okFromBottom);
    Btn_Cancel->move(width() - m_cancelFromRight, height() - m_cancelFromBottom);
    for (const StretchedArea &stretched : m_stretched)
        placeStretchedArea(stretched);
}
