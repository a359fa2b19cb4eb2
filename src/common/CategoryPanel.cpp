/*
 * Lays out foldable panels in a scrolling column. A panel works out its own height from its
 * content and its folded state, resizes itself and then emits heightChanged; the group answers by
 * placing its stacked panels anew. Panels therefore never move their neighbours themselves.
 */
#include "common/CategoryPanel.h"

#include <algorithm>

#include <QToolButton>

CategoryPanel::CategoryPanel(const QString &name, int width, QWidget *parent)
    : QWidget(parent), m_header(new QToolButton(this)), m_body(new QWidget(this))
{
    setObjectName(name);
    m_header->setObjectName(name + QStringLiteral("_Header"));
    m_header->setGeometry(0, 0, width, HeaderHeight);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setAutoRaise(true);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_body->move(0, HeaderHeight);
    // The body has no height until setContentBottom is called, so a new panel shows just its
    // caption although it counts as unfolded.
    m_body->resize(width, 0);
    connect(m_header, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    resize(width, HeaderHeight);
}

void CategoryPanel::setCaption(const QString &caption)
{
    m_header->setText(caption);
}

QString CategoryPanel::caption() const
{
    return m_header->text();
}

void CategoryPanel::setContentBottom(int contentBottom)
{
    m_contentBottom = contentBottom;
    // The body gets its full size even while folded, so unfolding needs no new measurement. A
    // content bottom of 100 gives a body of 112 and an unfolded panel of 24 + 112 = 136.
    m_body->resize(width(), contentBottom + BottomMargin);
    resize(width(), m_collapsed ? HeaderHeight : expandedHeight());
    Q_EMIT heightChanged();
}

void CategoryPanel::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    m_header->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    m_body->setVisible(!collapsed);
    resize(width(), collapsed ? HeaderHeight : expandedHeight());
    // Emitted after the resize, because restack reads the panel's new height.
    Q_EMIT heightChanged();
}

CategoryPanelGroup::CategoryPanelGroup(const QString &name, QWidget *parent)
    : QScrollArea(parent), m_content(new QWidget)
{
    setObjectName(name);
    // The scroll area takes ownership of the content widget. As it does not resize that widget,
    // the size set in restack decides how far the area scrolls.
    setWidget(m_content);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void CategoryPanelGroup::addPanel(CategoryPanel *panel)
{
    panel->setParent(m_content);
    panel->hide();
    m_panels.append(panel);
    connect(panel, &CategoryPanel::heightChanged, this, &CategoryPanelGroup::restack);
}

void CategoryPanelGroup::stack(const QList<CategoryPanel *> &panels)
{
    m_stacked = panels;
    for (CategoryPanel *panel : panels)
        panel->show();
    restack();
}

void CategoryPanelGroup::hideAll()
{
    for (CategoryPanel *panel : std::as_const(m_panels))
        panel->hide();
    m_stacked.clear();
    restack();
}

void CategoryPanelGroup::restack()
{
    int top = 0;
    int width = 0;
    for (CategoryPanel *panel : std::as_const(m_stacked)) {
        // isHidden is true only for a panel that was itself hidden, so stacking also works while
        // the group's tab is not on screen. Two panels of heights 136 and 24 land at 0 and 136,
        // and the content becomes 160 high.
        if (panel->isHidden())
            continue;
        panel->move(0, top);
        top += panel->height();
        width = std::max(width, panel->width());
    }
    m_content->resize(width, top);
}
