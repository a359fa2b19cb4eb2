#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

// Fields whose value is checked as the user leaves them, beside the controls whose click would act on what the fields
// show (the view whose choice says which entry that is, a grid of devices or a tree of nodes, and the buttons that add,
// delete or confirm). A field that refuses its value keeps the focus, its text selected for the user to type the value
// again, and until it is left with a value it takes, the mouse does nothing in those controls: the click that left the
// field reaches the control after the check, and must not move the choice to another entry, nor close the window,
// while the field still holds what was typed.
class LeaveChecks : public QObject {
public:
    // True when the field took its value; otherwise the check has told the user why.
    using Check = std::function<bool(QWidget &field)>;

    LeaveChecks(QObject *parent, Check check);

    void checkOnLeaving(QWidget *field);
    void holdClicksOn(QWidget *control);
    void holdChoiceIn(QAbstractItemView *view);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool holdsClicks(const QWidget &control) const;

    Check m_check;
    QList<QObject *> m_fields;
    QList<QObject *> m_held;
    QPointer<QWidget> m_refusing; // the field whose value was refused last, until it takes one
};
