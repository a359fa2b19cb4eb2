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
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>

#include "common/FieldFocus.h"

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

// A control that passes the focus on to a part of itself (a page control to its row of tabs). It takes no stop of
// its own, but keeps a place in the chain, where Tab would give its part the focus: that place is right before the
// part, or Tab would jump there from wherever the control was left.
bool passesFocusInward(const QWidget *widget, const QWidget &window)
{
    const QWidget *proxy = widget->focusProxy();
    return proxy && widget->isAncestorOf(proxy) && (widget->focusPolicy() & Qt::TabFocus)
           && widget->window() == &window && !isPartOfCompound(widget, window);
}

// A control or panel of a container, with its top left corner in the window.
struct Item {
    QWidget *widget;
    QPoint topLeft;
};

// Rows from top to bottom, each from left to right: an item whose top lies within RowSlack pixels below the first
// of its row belongs to that row.
void sortByRows(QList<Item> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.topLeft.y() < b.topLeft.y(); });
    constexpr int RowSlack = 8;
    for (qsizetype rowStart = 0; rowStart < items.size();) {
        qsizetype rowEnd = rowStart + 1;
        while (rowEnd < items.size() && items[rowEnd].topLeft.y() - items[rowStart].topLeft.y() <= RowSlack)
            ++rowEnd;
        std::stable_sort(items.begin() + rowStart, items.begin() + rowEnd,
                         [](const Item &a, const Item &b) { return a.topLeft.x() < b.topLeft.x(); });
        rowStart = rowEnd;
    }
}

// The Tab stops of a container in reading order: its controls and panels by rows, a panel's stops in its place.
void collectStops(QWidget &container, QWidget &window, QList<QWidget *> &stops)
{
    QList<Item> items;
    for (QWidget *child : container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            items.append({child, child->mapTo(&window, QPoint(0, 0))});
    }
    if (const auto *stack = qobject_cast<const QStackedWidget *>(&container)) {
        // The pages of a stack lie on each other: they follow in the order of their tabs.
        std::stable_sort(items.begin(), items.end(), [stack](const Item &a, const Item &b) {
            return stack->indexOf(a.widget) < stack->indexOf(b.widget);
        });
    } else {
        sortByRows(items);
    }
    for (const Item &item : items) {
        if (isTabStop(item.widget, window) || passesFocusInward(item.widget, window))
            stops.append(item.widget);
        if (!isCompound(item.widget))
            collectStops(*item.widget, window, stops);
    }
}

} // namespace

void orderTabsVisually(QWidget &window)
{
    QList<QWidget *> stops;
    collectStops(window, window, stops);
    if (stops.size() < 2)
        return;
    // Qt takes a control that follows the window's last control round the chain (through the window, which takes
    // no focus) as already in place behind it, and so would leave the chain starting at the controls made first
    // (the OK and Cancel buttons); while the window takes the focus itself, that round trip ends at the window.
    const Qt::FocusPolicy policy = window.focusPolicy();
    window.setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        QWidget::setTabOrder(stops[i], stops[i + 1]);
    window.setFocusPolicy(policy);
}

void focusFirstField(QWidget &window)
{
    if (QWidget *focused = window.focusWidget(); focused && !qobject_cast<const QAbstractButton *>(focused)) {
        selectFieldText(*focused);
        return;
    }
    const auto first = [&window](auto takes) -> QWidget * {
        for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window;
             widget = widget->nextInFocusChain()) {
            if (takes(widget) && widget->isVisibleTo(&window) && widget->isEnabled() && isTabStop(widget, window))
                return widget;
        }
        return nullptr;
    };
    const auto isChoice = [](const QWidget *widget) {
        return qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget);
    };
    const auto isList = [](const QWidget *widget) { return qobject_cast<const QAbstractItemView *>(widget) != nullptr; };
    const auto isButton = [](const QWidget *widget) {
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QTabBar *>(widget);
    };
    QWidget *field = first([&](const QWidget *widget) { return !isButton(widget) && !isList(widget); });
    // A window without a text field is worked in its list rather than at its options.
    if (!field)
        field = first(isList);
    if (!field)
        field = first(isChoice);
    // A window of buttons and pages only: the row of page tabs, which no key clicks.
    if (!field)
        field = first([](const QWidget *widget) { return !qobject_cast<const QAbstractButton *>(widget); });
    if (field)
        focusField(*field);
}
