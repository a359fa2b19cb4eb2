/*
 * Builds the controls of a clients window and returns them as plain pointers, leaving the window
 * to connect and fill them. The row buttons get fixed spots computed from the window's height, the
 * splitter takes the space between title band and button row, and Qt layouts arrange the two
 * panels inside it.
 */
#include "services/ClientsLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/ListGrid.h"
#include "common/PlaceControl.h"
#include "common/TitlePanel.h"

namespace ClientsLayout {

QRect buttonPlace(int clientHeight, int index)
{
    constexpr int ButtonStep = ButtonWidth + 8;
    // With a height of 600, index 2 gives x = 16 + 2 * 128 = 272 and y = 600 - 40 + 6 = 566; the
    // button ends at 594, 6 above the bottom edge.
    return QRect(16 + index * ButtonStep, clientHeight - ButtonPanelHeight + 6, ButtonWidth, 28);
}

Controls place(QWidget *window, int clientWidth, int clientHeight, const Names &names)
{
    const auto rowButton = [&](const char *name, int index) {
        const QRect place = buttonPlace(clientHeight, index);
        auto *button = placeControl<QPushButton>(window, name, place.left(), place.top());
        button->resize(place.size());
        return button;
    };
    Controls c {};
    c.splitter = placeControl<QSplitter>(window, "Splitter", 0, TitlePanel::Height);
    c.deleteRow = rowButton("Btn_DelRow", 2);
    c.insertRow = rowButton("Btn_InsRow", 3);
    c.copyRow = rowButton("Btn_CopyRow", 4);
    c.pasteRow = rowButton("Btn_PasteRow", 5);
    c.splitter->setOrientation(Qt::Vertical);
    c.splitter->resize(clientWidth, clientHeight - TitlePanel::Height - ButtonPanelHeight);
    c.splitter->setChildrenCollapsible(false);

    // The entries: the table, and beside it the buttons that add, change and delete an entry.
    auto *entries = namedControl<QWidget>(c.splitter, names.entriesPanel);
    c.entriesTitle = namedControl<QLabel>(entries, names.entriesTitle);
    c.entries = namedControl<ListGrid>(entries, names.entries);
    c.add = namedControl<QPushButton>(entries, "Btn_Add");
    c.modify = namedControl<QPushButton>(entries, "Btn_Modify");
    c.remove = namedControl<QPushButton>(entries, "Btn_Delete");
    auto *entryButtons = new QVBoxLayout;
    for (QPushButton *button : {c.add, c.modify, c.remove}) {
        button->setFixedWidth(ButtonWidth);
        entryButtons->addWidget(button);
    }
    // The stretch takes the spare height, which keeps the three buttons together at the top.
    entryButtons->addStretch();
    auto *entryRowLayout = new QHBoxLayout;
    entryRowLayout->addWidget(c.entries);
    entryRowLayout->addLayout(entryButtons);
    auto *entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(8, 4, 8, 4);
    entriesLayout->addWidget(c.entriesTitle);
    entriesLayout->addLayout(entryRowLayout);

    // Added after the entries' panel, so it stands below: a splitter orders its child widgets as
    // they come.
    auto *rules = namedControl<QWidget>(c.splitter, "P_Rules");
    c.rulesTitle = namedControl<QLabel>(rules, "L_Rules_List");
    c.rules = namedControl<ListGrid>(rules, "ACG_Rules");
    auto *rulesLayout = new QVBoxLayout(rules);
    rulesLayout->setContentsMargins(8, 4, 8, 0);
    rulesLayout->addWidget(c.rulesTitle);
    rulesLayout->addWidget(c.rules);
    // 150 for the entries and the rest for the rules; the splitter scales both to the room its
    // handle leaves.
    c.splitter->setSizes({150, c.splitter->height() - 150});
    return c;
}

} // namespace ClientsLayout
