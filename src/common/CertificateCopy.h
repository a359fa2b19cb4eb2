#pragma once

#include <optional>

#include <QString>

// Brings a certificate or key file chosen by the user into the project's Certificates folder, whose files the
// project names by their bare names. Used by every window with a certificate or key field.

// Makes the Certificates folder of the project when it is missing and lets the user choose a file, starting in that
// folder. A file from elsewhere is copied into it; one of the same name already there is replaced only when the
// question overwriteTextId is answered Yes. Returns the bare name for the field, or nothing when the field keeps
// its value: the dialog was cancelled, the question not answered Yes, or the copy failed (which is reported).
std::optional<QString> copyCertificate(const QString &projectDir, const QString &dialogTitle, const QString &filter,
                                       int overwriteTextId);
