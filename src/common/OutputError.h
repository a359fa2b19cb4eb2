#pragma once

#include <QString>
#include <QStringList>

#include "common/SaveResult.h"

// A fault that ends a run of the output driver: a converter file that cannot be written, a project file that is
// damaged, a stored value that cannot go into a converter file. The message is what the user is told: text textId
// of the text table with its placeholders filled.
struct OutputError {
    int textId = 0;
    QString message;
};

// The fault told by text textId, its "%s" and "%d" marks filled with the values in order.
OutputError outputError(int textId, const QStringList &values);

// A converter or job file that could not be saved: text textId with its values, followed by the reason the save
// gave.
OutputError outputError(int textId, const QStringList &values, const TextWith &reason);

// Shows the fault to the user as an error.
void showOutputError(const OutputError &error);
