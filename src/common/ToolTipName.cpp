#include "common/ToolTipName.h"

#include <QEvent>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

class ToolTipName : public QObject {
public:
    explicit ToolTipName(QWidget *control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
        nameByTip();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            nameByTip();
        return false;
    }

private:
    // A tip given as markup (a text that looked like markup, escaped to show as written) names the control by the
    // text it shows.
    void nameByTip()
    {
        const QString tip = m_control->toolTip();
        m_control->setAccessibleName(
            Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip);
    }

    QWidget *m_control;
};

} // namespace

void nameByToolTip(QWidget *control)
{
    new ToolTipName(control);
}
