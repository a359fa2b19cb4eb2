#pragma once

#include <QChar>
#include <QString>

// A number in the program's general form: the shortest text that keeps 15 significant digits, in fixed notation
// while the number has at most 15 digits before the point and no more than three zeros after it, else as a mantissa
// and a decimal exponent ("1.5E-6", "1E20"); the decimal separator is the one given. Not printf's %g, which keeps
// six digits and writes "e+20".
QString generalFloatText(double value, QChar decimalSeparator);
