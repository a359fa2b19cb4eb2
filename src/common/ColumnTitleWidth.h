#pragma once

class QHeaderView;
class QString;

// The width a column needs to show its whole title in the header. The title of the selected column is drawn in
// bold, so it is measured in bold.
int columnTitleWidth(const QHeaderView &header, const QString &title);
