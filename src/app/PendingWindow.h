#pragma once

#include <QLabel>
#include <QStringList>

#include "common/AppWindow.h"

// A window of the program whose content is not built yet. It is created at start in its place among the
// windows, follows the language with its block of texts and can be shown modally, so that the main window's
// steps and the language switch already reach it.
class PendingWindow : public AppWindow
{
    Q_OBJECT

public:
    PendingWindow(const QString &className, const QString &instanceName, int firstText, int lastText,
                  QWidget *parent);

    const QString &className() const { return m_className; }
    // The window's texts as its last Set_Lang read them.
    const QStringList &texts() const { return m_texts; }

    void Set_Lang() override;

private:
    QString m_className;
    int m_firstText;
    int m_lastText;
    QStringList m_texts;
    QLabel *m_note;
};
