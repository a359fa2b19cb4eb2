#include "common/CategoryPanel.h"

#include <QToolButton>

#include <gtest/gtest.h>

TEST(CategoryPanel, PanelsStackBelowEachOtherAndFold)
{
    CategoryPanelGroup group(QStringLiteral("CPG"));
    auto *first = new CategoryPanel(QStringLiteral("CP_First"), 430);
    auto *second = new CategoryPanel(QStringLiteral("CP_Second"), 430);
    auto *unused = new CategoryPanel(QStringLiteral("CP_Unused"), 430);
    for (CategoryPanel *panel : {first, second, unused})
        group.addPanel(panel);
    first->setContentBottom(100);
    second->setContentBottom(40);
    group.stack({second, first});

    // A panel is as high as its header, its last control and a margin.
    EXPECT_EQ(second->geometry(), QRect(0, 0, 430, 24 + 40 + 12));
    EXPECT_EQ(first->pos(), QPoint(0, 76));
    EXPECT_TRUE(unused->isHidden());

    // Folding a panel moves the ones below it up; a panel that changes its height does too.
    second->findChild<QToolButton *>(QStringLiteral("CP_Second_Header"))->click();
    EXPECT_TRUE(second->isCollapsed());
    EXPECT_EQ(first->pos(), QPoint(0, 24));
    second->setCollapsed(false);
    second->setContentBottom(68);
    EXPECT_EQ(first->pos(), QPoint(0, 104));

    group.hideAll();
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(group.stacked().isEmpty());
}
