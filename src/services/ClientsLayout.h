#pragma once

#include <QRect>

class ListGrid;
class QLabel;
class QPushButton;
class QSplitter;
class QWidget;

// The layout of the clients windows (HTTP REST clients, FTP servers): under the title band a splitter with the
// entries' panel (its title, the entries' table and beside it Add, Modify and Delete) above the rules' panel (its
// title and the rules' table), and along the bottom the button row OK, Cancel, Delete Row, Insert Row, Copy Row,
// Paste Row.
namespace ClientsLayout {

constexpr int ButtonPanelHeight = 40;
constexpr int ButtonWidth = 120;

// The place of the button-row button with the index given (OK 0, Cancel 1, ...), for a window of that height.
QRect buttonPlace(int clientHeight, int index);

// The names the window's tests and readers know the controls by.
struct Names {
    const char *entriesPanel;
    const char *entriesTitle;
    const char *entries;
};

struct Controls {
    QSplitter *splitter;
    QLabel *entriesTitle;
    ListGrid *entries;
    QPushButton *add;
    QPushButton *modify;
    QPushButton *remove;
    QLabel *rulesTitle;
    ListGrid *rules;
    QPushButton *deleteRow;
    QPushButton *insertRow;
    QPushButton *copyRow;
    QPushButton *pasteRow;
};

// Places the controls in a window of the size given whose OK and Cancel already stand at places 0 and 1.
Controls place(QWidget *window, int clientWidth, int clientHeight, const Names &names);

} // namespace ClientsLayout
