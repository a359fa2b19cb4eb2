#include "common/VisualTabOrder.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QWidget>

namespace {

// Controls inside these are parts of them, ordered by the control itself.
bool isCompound(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QAbstractItemView *>(widget);
}

bool isPartOfCompound(const QWidget *widget, const QWidget &window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (isCompound(parent))
            return true;
    }
    return false;
}

// A control that Tab stops at. A scrolled area takes no stop of its own: Tab goes to what it shows.
bool isTabStop(const QWidget *widget, const QWidget &window)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->window() == &window
           && !qobject_cast<const QScrollArea *>(widget) && !isPartOfCompound(widget, window);
}

} // namespace

void orderTabsVisually(QWidget &window)
{
    struct Stop {
        QWidget *widget;
        QPoint centre;
    };
    QList<Stop> stops;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (isTabStop(widget, window))
            stops.append({widget, widget->mapTo(&window, widget->rect().center())});
    }
    if (stops.size() < 2)
        return;
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.centre.y() < b.centre.y(); });

    // Rows: a stop whose middle lies within RowSlack pixels below the first of its row belongs to that row.
    constexpr int RowSlack = 8;
    for (qsizetype rowStart = 0; rowStart < stops.size();) {
        qsizetype rowEnd = rowStart + 1;
        while (rowEnd < stops.size() && stops[rowEnd].centre.y() - stops[rowStart].centre.y() <= RowSlack)
            ++rowEnd;
        std::stable_sort(stops.begin() + rowStart, stops.begin() + rowEnd,
                         [](const Stop &a, const Stop &b) { return a.centre.x() < b.centre.x(); });
        rowStart = rowEnd;
    }
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        QWidget::setTabOrder(stops[i].widget, stops[i + 1].widget);
}

void focusFirstField(QWidget &window)
{
    const QWidget *focused = window.focusWidget();
    if (focused && !qobject_cast<const QAbstractButton *>(focused))
        return;
    // The first control that text is typed into (an edit, a list, a grid); without one, the first check box or
    // radio button.
    const auto first = [&window](auto takes) -> QWidget * {
        for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window;
             widget = widget->nextInFocusChain()) {
            if (takes(widget) && widget->isVisibleTo(&window) && widget->isEnabled() && isTabStop(widget, window))
                return widget;
        }
        return nullptr;
    };
    QWidget *field = first([](const QWidget *widget) {
        return !qobject_cast<const QAbstractButton *>(widget) && !qobject_cast<const QTabBar *>(widget);
    });
    if (!field) {
        field = first([](const QWidget *widget) {
            return qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget);
        });
    }
    if (field)
        field->setFocus(Qt::TabFocusReason);
}
