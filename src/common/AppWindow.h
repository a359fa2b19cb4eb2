#pragma once

#include <QDialog>

// The shape every window of the program shares: created once at start with a fixed size, its texts applied by
// Set_Lang, what is heavy built on its first showing, filled by FormShow each time it is shown, and shown modally
// through the platform.
class AppWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget *parent = nullptr);

    // Reads the window's texts from the text table again.
    virtual void Set_Lang() {}
    // Shows the window modally; the result is QDialog::Accepted or QDialog::Rejected.
    int showModal();
    // Builds the window's heavy part (build) if it is not built yet. Showing the window does this first, so the
    // window is complete before it is painted; code that reaches into those controls before then calls it.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }
    // Builds the window before it becomes visible; no button of a window is a default button: Enter belongs to the
    // edits.
    void setVisible(bool visible) override;

protected:
    // What is costly to create and not needed before the window is shown (panels, pages): built once, on first
    // showing, instead of at start.
    virtual void build() {}
    // In place of Set_Lang in the constructor: the texts are applied on the first showing (or before it by a change
    // of language), so that measuring them costs nothing at start.
    void applyTextsOnFirstShowing() { m_textsPending = true; }
    // Runs every time the window is shown.
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // Fixes the size of the window's client area; the window cannot be resized.
    void setClientSize(int width, int height);

private:
    bool m_built = false;
    bool m_textsPending = false;
};
