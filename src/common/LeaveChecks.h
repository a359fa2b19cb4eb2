#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

// Fields whose value is checked as the user leaves them, beside the controls whose click would act on what the fields
// show (the view whose choice says which entry that is, a grid of devices or a tree of nodes, and the buttons that add,
// delete or confirm). A field that refuses its value keeps the focus, its text selected for the user to type the value
// again, and until it is left with a value it takes, the mouse does nothing in those controls: the click that left the
// field reaches the control after the check, and must not move the choice to another entry, nor close the window,
// while the field still holds what was typed.
// Cancel always leaves, without checking any field: a click on it takes no focus, so the field is not left and no
// refusal is told before the click closes the window and drops what was typed (Tab still reaches it, from a field
// that takes its value). Escape and the title bar close the window as Cancel does: the focus that a field loses with
// its window is no leaving of the field.
class LeaveChecks : public QObject {
public:
    // True when the field took its value; otherwise the check has told the user why.
    using Check = std::function<bool(QWidget &field)>;

    LeaveChecks(QObject *parent, QAbstractButton &cancel, Check check);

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
