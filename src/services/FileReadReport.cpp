#include "services/FileReadReport.h"

#include <QDir>

#include "common/Messages.h"

void reportFileRead(
    const QString &path, XmlRead outcome, const TextWith &fault, int leftOut, int max, int damagedText, int leftOutText)
{
    if (outcome == XmlRead::Damaged) {
        // The file is replaced only when the user confirms the window with OK.
        showTextWith(MessageKind::Error, damagedText, {QDir::toNativeSeparators(path), composedText(fault)});
    } else if (leftOut > 0) {
        showTextWith(MessageKind::Warning, leftOutText,
            {QDir::toNativeSeparators(path), QString::number(leftOut), QString::number(max)});
    }
}
