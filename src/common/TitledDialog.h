#pragma once

#include <vector>

#include <QMargins>
#include <QRect>

#include "common/AppWindow.h"

class QPushButton;
class TitlePanel;

// A dialog with the title band at the top and an OK and a Cancel button: the shape of most of the program's
// windows. Cancel closes the window with the cancel result; what OK does is the window's own.
class TitledDialog : public AppWindow
{
    Q_OBJECT

public:
    // The client size and the places of the two buttons.
    struct Frame {
        int width;
        int height;
        QRect ok;
        QRect cancel;

        // The usual frame: OK at the left and Cancel at the right end of the button row along the bottom.
        static Frame withButtonRow(int width, int height)
        {
            constexpr int Margin = 16;
            constexpr int ButtonWidth = 145;
            constexpr int ButtonHeight = 28;
            const int top = height - ButtonHeight - 6;
            return {width, height, QRect(Margin, top, ButtonWidth, ButtonHeight),
                    QRect(width - Margin - ButtonWidth, top, ButtonWidth, ButtonHeight)};
        }
    };
    // The numbers of the window's caption, its description in the title band, the two buttons' captions and hints.
    struct Texts {
        int caption;
        int description;
        int ok;
        int cancel;
        int okHint;
        int cancelHint;
    };

    TitledDialog(QWidget *parent, const char *instanceName, const Frame &frame, const Texts &texts);

protected:
    // Reads the frame's texts from the text table; a window's Set_Lang calls it first.
    void setFrameTexts();
    // Lets the user resize the window in the given directions, never below the minimum client size; a window that
    // grows both ways gets a maximise box. From then on the title band spans the width and the button row keeps its
    // distance to the bottom edge, Cancel also its distance to the right one.
    void setResizable(QSize minimum, Qt::Orientations directions);
    // Keeps the area at these distances from the client area's edges, now and on every resize of the window.
    void stretchWithWindow(QWidget *area, QMargins fromEdges);
    // The distances from the edges of the room between the title band and the button row, with a gap on each side.
    QMargins roomAboveButtons(int gap) const;
    void resizeEvent(QResizeEvent *event) override;

    TitlePanel *P_Title;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;

private:
    struct StretchedArea {
        QWidget *area;
        QMargins fromEdges;
    };

    void placeStretchedArea(const StretchedArea &stretched);

    Texts m_texts;
    // The buttons' distances from the bottom edge, and Cancel's from the right one, as the frame places them.
    int m_okFromBottom;
    int m_cancelFromBottom;
    int m_cancelFromRight;
    bool m_resizable = false;
    std::vector<StretchedArea> m_stretched;
};
