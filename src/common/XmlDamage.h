#pragma once

#include <QString>

// What the report of a file that loadXmlFile found damaged says of the damage, after the file's name: that the
// file declares an encoding the program cannot read, naming it, or else that it is not well-formed XML.
QString xmlDamage(const QString &path);
