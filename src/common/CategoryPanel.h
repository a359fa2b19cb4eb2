#pragma once

#include <QList>
#include <QScrollArea>
#include <QWidget>

class QToolButton;

// A panel of related entries under a bold caption that folds the panel away when clicked. The window places the
// panel's controls on body() at their designed places and tells the panel where its last shown control ends.
class CategoryPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HeaderHeight = 24;
    static constexpr int BottomMargin = 12;

    CategoryPanel(const QString &name, int width, QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    QWidget *body() const { return m_body; }
    // The panel ends 12 px below its last shown control (contentBottom, in body coordinates).
    void setContentBottom(int contentBottom);
    int expandedHeight() const { return HeaderHeight + m_contentBottom + BottomMargin; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);

Q_SIGNALS:
    void heightChanged();

private:
    QToolButton *m_header;
    QWidget *m_body;
    int m_contentBottom = 0;
    bool m_collapsed = false;
};

// The panels of one tab, stacked top to bottom in a scrolling area.
class CategoryPanelGroup : public QScrollArea
{
    Q_OBJECT

public:
    explicit CategoryPanelGroup(const QString &name, QWidget *parent = nullptr);

    // Makes the panel one of the group's; it stays hidden until it is stacked.
    void addPanel(CategoryPanel *panel);
    // Shows these panels in this order, each directly below the one before; the group's other panels keep their
    // visibility (hideAll hides them).
    void stack(const QList<CategoryPanel *> &panels);
    void hideAll();
    const QList<CategoryPanel *> &stacked() const { return m_stacked; }

private:
    void restack();

    QWidget *m_content;
    QList<CategoryPanel *> m_panels;
    QList<CategoryPanel *> m_stacked;
};
