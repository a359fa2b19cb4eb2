#pragma once

#include <array>

#include <QString>

// The texts and numbers that the record decoder gives a record's unit (VIF) and its extensions (VIFE), indexed by
// the code without its extension bit. Built once; the decoder copies the texts, which shares them.

struct VifEntry {
    QString text;
    int group = -1; // index of the network editor's type-of-data list; -1 none
    int exponent = 0; // power of ten applied to the value
};

struct VifeEntry {
    QString text;
    int extension = -1; // index of the network editor's VIFE list; -1 none
    int exponent = 0;
    bool dateValue = false; // the value of a date-type data field is shown as a date
};

using VifTable = std::array<VifEntry, 128>;
using VifeTable = std::array<VifeEntry, 128>;

// The primary units. 6C-6D (time point) take their text from the data field and 7B/7D theirs from the extension
// tables; both have an empty text here.
const VifTable &primaryVifTable();
// The first VIFE after VIF FD, and after VIF FB.
const VifeTable &vifFdTable();
const VifeTable &vifFbTable();
// The combinable VIFEs; 7C announces an orthogonal VIFE (orthogonalVifeText).
const VifeTable &combinableVifeTable();
// The text of the VIFE after a 7C; empty for the codes without one.
QString orthogonalVifeText(int code);
