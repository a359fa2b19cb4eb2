#pragma once

class QWidget;

// Makes Tab move through a window's controls in the order the eye reads them, panel by panel: the controls and
// panels of one container in rows from top to bottom (those whose tops lie within a few pixels of each other form
// one row), each row from left to right, and every control of a panel before whatever follows the panel. The parts
// of a compound control (the edit of a drop-down list, the cells of a grid) stay inside it, and a scrolled area
// passes the focus on to its contents. The window's Tab chain starts at its first control. Run again after the
// window's layout changes.
void orderTabsVisually(QWidget &window);

// Gives the focus to the window's first text field in Tab order (an edit, a drop-down list, a number field), else
// to its first list or grid (the work of such a window), else to its first check box or radio button, else to any
// control but a button: a window opens ready for typing, never with a button that one key press would click. A
// focus the window already holds elsewhere than on a button (set while it was being shown) is kept. Either way the
// text of the field is selected (focusField), so that typing replaces what the window filled in.
void focusFirstField(QWidget &window);
