/*
 * Shows one centred note in a small window. The constructor stores the text range and creates the
 * label first, because Set_Lang, which it calls last, uses both. Later calls of Set_Lang rebuild
 * the list and renew title and note.
 */
#include "app/PendingWindow.h"

#include <QVBoxLayout>

#include "common/ProgramState.h"

PendingWindow::PendingWindow(const QString &className, const QString &instanceName, int firstText, int lastText,
                             QWidget *parent)
    : AppWindow(parent), m_className(className), m_firstText(firstText), m_lastText(lastText),
      m_note(new QLabel(this))
{
    setObjectName(instanceName);
    setClientSize(400, 120);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    (new QVBoxLayout(this))->addWidget(m_note);
    Set_Lang();
}

void PendingWindow::Set_Lang()
{
    m_texts.clear();
    for (int id = m_firstText; id <= m_lastText; ++id)
        m_texts.append(state().Lang_Strings.text(id));
    // A range whose last text lies below its first leaves the list empty, and value(0) then gives
    // an empty title.
    setWindowTitle(m_texts.value(0));
    m_note->setText(state().Lang_Strings.text(93));
}
