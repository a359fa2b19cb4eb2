#pragma once

#include <QString>

// Qt shows a tip as markup whenever its text looks like markup, and tips hold texts of language files, project
// files and device descriptions. This gives the tip that shows the text exactly as written: the text itself, or,
// where Qt would take it for markup, the markup of that plain text, its line breaks and blanks kept.
QString plainToolTip(const QString &text);
