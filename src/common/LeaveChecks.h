#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

// Fields whose value is checked as the user leaves them, beside the views whose choice says what the fields show (a
// grid of devices, a tree of nodes). A field that refuses its value keeps the focus, and until it is left with a value
// it takes, the mouse does nothing in those views: the click that left the field reaches the view after the check,
// and must not move the choice to another entry while the field still holds what was typed for the one chosen.
class LeaveChecks : public QObject {
public:
    // True when the field took its value; otherwise the check has told the user why.
    using Check = std::function<bool(QWidget &field)>;

    LeaveChecks(QObject *parent, Check check);

    void checkOnLeaving(QWidget *field);
    void holdChoiceIn(QAbstractItemView *view);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool holdsChoice(const QWidget &viewport) const;

    Check m_check;
    QList<QObject *> m_fields;
    QList<QObject *> m_viewports;
    QPointer<QWidget> m_refusing; // the field whose value was refused last, until it takes one
};
