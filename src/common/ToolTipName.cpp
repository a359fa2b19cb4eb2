#include "common/ToolTipName.h"

#include <QEvent>
#include <QWidget>

namespace {

class ToolTipName : public QObject {
public:
    explicit ToolTipName(QWidget *control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
        m_control->setAccessibleName(m_control->toolTip());
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            m_control->setAccessibleName(m_control->toolTip());
        return false;
    }

private:
    QWidget *m_control;
};

} // namespace

void nameByToolTip(QWidget *control)
{
    new ToolTipName(control);
}
