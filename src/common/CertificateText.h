#pragma once

#include <QString>

// The text that a converter file carries for a certificate or key file of the project: the file's lines, each
// followed by the two characters "\" and "n". Only a bare name of a file in the project's Certificates folder
// is read (no folder, no link leading elsewhere); any other name stands for itself, so that a project from
// elsewhere cannot carry another file of the user into the converter. A file that cannot be read ends the run
// (OutputError).
QString Load_Cert_Text(const QString &fileName);
