#pragma once

class QWidget;

// A control that shows no text of its own (a picture button, one octet of an address) is named by its tool tip: the
// tip, whenever it is set, is also the control's accessible name, so that a screen reader tells it from its
// neighbours.
void nameByToolTip(QWidget *control);
