#pragma once

#include <QString>

#include "common/TextWith.h"

class ProjectFileReader;

// The text that a converter file carries for a certificate or key file of the project: the file's lines, each
// followed by the two characters "\" and "n". An empty name gives the empty text. Only a bare name of a file in the
// project's Certificates folder is read (no folder, no link leading elsewhere), so that a project from elsewhere
// cannot carry another file of the user into the converter. Any other name ends the run (OutputError), so that the
// converter never takes a name for a certificate: the message is the entry's text (entry.textId, given entry's values
// and then the name) followed by the reason: the folder holds no file of that name (118), the name is a path or a
// link (119), or the file cannot be read (92).
QString Load_Cert_Text(const QString &fileName, const TextWith &entry);

// The same for the file named by the value key of the project's general parameters (ParGen.xml), told as that key.
QString parGenCertificateText(const ProjectFileReader &parGen, const QString &key);
