#pragma once

class QWidget;

// Makes Tab move through a window's controls in the order the eye reads them: rows from top to bottom (controls
// whose middles lie within a few pixels of each other form one row), each row from left to right. The parts of a
// compound control (the edit of a drop-down list, the cells of a grid) stay inside it, and a scrolled area passes
// the focus on to its contents. Run again after the window's layout changes.
void orderTabsVisually(QWidget &window);

// When the window's focus is on a button, or on nothing, gives it to the first control in Tab order that text is
// typed into (an edit, a list, a grid), or else to the first check box or radio button: a window opens ready for
// typing, never with a button that one key press would click.
void focusFirstField(QWidget &window);
