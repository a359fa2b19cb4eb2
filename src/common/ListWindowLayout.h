#pragma once

#include <QRect>

#include "common/TitlePanel.h"
#include "common/TitledDialog.h"

// The shape of a list window: the title band, the grid under it, and along the bottom a panel of buttons, the row
// commands from the left and OK and Cancel at the right end.
namespace ListWindowLayout {

constexpr int ButtonPanelHeight = 40;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 28;
constexpr int ButtonStep = ButtonWidth + 8;
constexpr int RowNumberWidth = 32; // the grid's column of row numbers

constexpr int buttonTop(int clientHeight)
{
    return clientHeight - ButtonPanelHeight + 6;
}

// The left of the row command at the index, from 0.
constexpr int commandLeft(int index)
{
    return 16 + index * ButtonStep;
}

// The height left to the grid between the title band and the button panel.
constexpr int gridHeight(int clientHeight)
{
    return clientHeight - TitlePanel::Height - ButtonPanelHeight;
}

inline TitledDialog::Frame frame(int width, int height)
{
    const int top = buttonTop(height);
    return {width, height, QRect(width - 2 * ButtonStep, top, ButtonWidth, ButtonHeight),
        QRect(width - ButtonStep, top, ButtonWidth, ButtonHeight)};
}

} // namespace ListWindowLayout
