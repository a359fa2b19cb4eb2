// Every text the windows show fits the place the window gives it, at the font the program shows its texts in.

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "common/AppWindow.h"
#include "support/ProgramFixture.h"

namespace {

// A label whose text is plain and on one line: its text must fit its width.
QString cutLabel(const QLabel &label)
{
    const QString text = label.text();
    if (text.trimmed().isEmpty() || label.wordWrap() || Qt::mightBeRichText(text) || text.contains(u'\n'))
        return {};
    const int needed = label.fontMetrics().horizontalAdvance(text);
    const int room = label.contentsRect().width() - 2 * label.margin() - label.indent();
    return needed > room ? QStringLiteral("label \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room) : QString();
}

QString cutButton(const QAbstractButton &button)
{
    const QString text = button.text();
    if (text.trimmed().isEmpty())
        return {};
    int needed = 0;
    int room = button.width();
    if (qobject_cast<const QPushButton *>(&button)) {
        // A push button draws its text inside its frame.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
        needed = button.fontMetrics().horizontalAdvance(text)
                 + (button.icon().isNull() ? 0 : button.iconSize().width() + 4);
    } else if (qobject_cast<const QCheckBox *>(&button) || qobject_cast<const QRadioButton *>(&button)) {
        // The size hint holds the indicator and the gap before the text.
        needed = button.sizeHint().width();
    } else {
        return {};
    }
    return needed > room ? QStringLiteral("button \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room)
                         : QString();
}

QStringList cutColumnTitles(const QTableView &grid)
{
    QStringList cut;
    const QHeaderView &header = *grid.horizontalHeader();
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        const QString title = grid.model()->headerData(section, Qt::Horizontal).toString();
        if (title.trimmed().isEmpty())
            continue;
        // The selected column's title is drawn in bold.
        QFont bold = header.font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(title)
                           + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        if (needed > header.sectionSize(section))
            cut.append(QStringLiteral("column \"%1\" needs %2 px, has %3")
                           .arg(title)
                           .arg(needed)
                           .arg(header.sectionSize(section)));
    }
    return cut;
}

QStringList cutTexts(QWidget &window)
{
    QStringList cut;
    const auto add = [&cut, &window](QWidget *widget, const QString &fault) {
        if (!fault.isEmpty())
            cut.append(window.objectName() + u'.' + widget->objectName() + QStringLiteral(": ") + fault);
    };
    // The main window owns the other windows: each is walked on its own.
    const auto own = [&window](QWidget *widget) { return widget->window() == &window; };
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (own(label))
            add(label, cutLabel(*label));
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (own(button))
            add(button, cutButton(*button));
    }
    for (QTableView *grid : window.findChildren<QTableView *>()) {
        if (!own(grid))
            continue;
        for (const QString &fault : cutColumnTitles(*grid))
            add(grid, fault);
    }
    return cut;
}

} // namespace

TEST(TextFit, EveryWindowsTextsFitTheirPlaces)
{
    for (const int type : {205, 0, 9, 103, 300, 400}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.showMainWindow();
        QStringList cut = cutTexts(fixture.mainWindow());
        for (AppWindow *window : fixture.program().windows().all()) {
            // A window makes some of its controls, and applies some texts, on its first showing.
            window->ensureBuilt();
            cut += cutTexts(*window);
        }
        EXPECT_TRUE(cut.isEmpty()) << "type " << type << ":\n" << cut.join(u'\n').toStdString();
    }
}
