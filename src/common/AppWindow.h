#pragma once

#include <QDialog>

// The shape every window of the program shares: created once at start with a fixed size, its texts applied by
// Set_Lang, filled by FormShow each time it is shown, and shown modally through the platform.
class AppWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget *parent = nullptr);

    // Reads the window's texts from the text table again.
    virtual void Set_Lang() {}
    // Shows the window modally; the result is QDialog::Accepted or QDialog::Rejected.
    int showModal();
    // No button of a window is a default button: Enter belongs to the edits.
    void setVisible(bool visible) override;

protected:
    // Runs every time the window is shown.
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Fixes the size of the window's client area; the window cannot be resized.
    void setClientSize(int width, int height);
};
