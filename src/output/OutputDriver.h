#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

struct OutputBuffers;

// The output driver: turns the open project into the converter's files in its bin folder, by the branch of the
// product type: the branch's JSON files (network.json and vpn.json first), then the general-parameter block as
// bank1.bin and, for the models with a protocol table, the table as bank2.bin.
//
// Gives true when the branch wrote its files; false for a model without a branch (nothing is written) or when a
// file of its JSON set was refused. A fault on the way (a file that cannot be written, a damaged project file, a
// stored value that cannot go into a file) ends the run with an OutputError that names it.
bool Create_Bin(OutputBuffers &buffers);

// Writes the first count bytes of the buffer to the named file of the project's bin folder, replacing it.
void Write_Bank_File(qint32 count, const std::vector<quint8> &buffer, const QString &fileName);
