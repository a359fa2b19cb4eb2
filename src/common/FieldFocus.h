#pragma once

class QWidget;

// Puts the focus in a field for the user to type in, as a standard input dialog does: the text the field holds is
// selected, so that what the user types replaces what the program put there. Qt selects an edit's text by itself only
// when the focus arrives by Tab: a window given its focus after it was made visible takes it only once it is active,
// for a reason that selects nothing, and a text box selects nothing on Tab. A click of the user's never comes here.
void focusField(QWidget &field);

// Selects the text of a field that is typed in (an edit, a number field, an editable drop-down list, a text box);
// any other control is left as it is.
void selectFieldText(QWidget &field);
