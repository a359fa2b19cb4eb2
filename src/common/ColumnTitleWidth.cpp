/*
 * Adds the style's header margin, once for each side, to the title's advance in the header's own
 * font.
 */
#include "common/ColumnTitleWidth.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

int columnTitleWidth(const QHeaderView &header, const QString &title)
{
    QFont bold = header.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title)
           + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}
