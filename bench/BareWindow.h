#pragma once

class QWidget;

// The window of the smallest real program that start-up is measured against: the main window's size and one line
// of text. (A window without any text would skip the font set-up that every program with a caption pays once.)
void buildBareWindow(QWidget &window);
