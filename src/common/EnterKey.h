#pragma once

class QKeyEvent;
class QWidget;

// Enter (Return or the keypad's Enter) clicks the push or tool button that has the window's focus, as Space does,
// and nothing else: no button is clicked as a default one, and Enter typed into an edit stays the edit's. True when
// the key was Enter: the window is then done with it.
bool clickFocusedButtonOnEnter(QWidget &window, QKeyEvent &event);
