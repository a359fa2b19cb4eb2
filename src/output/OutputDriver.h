#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

struct OutputBuffers;

// The output driver: turns the open project into the converter's files in its bin folder, by the branch of the
// product type: the branch's JSON files (network.json and vpn.json first), then the general-parameter block as
// bank1.bin and, for the models with a protocol table, the table as bank2.bin.
//
// Gives true when the branch wrote its files; false for a model without a branch (nothing is written). A fault on
// the way (a file that cannot be written, a damaged project file, a stored value that cannot go into a file) ends
// the run with an OutputError that names it; the files written before it in the run stay.
bool Create_Bin(OutputBuffers &buffers);

// Whether the output driver has a branch for the product type: 0, 4, 5, 7, 9, 23, 103, 122, 205, 222, 300 and 400.
// For every other model this program makes no converter files.
bool makesConverterFiles(int productType);

// Writes the first count bytes of the buffer to the named file of the project's bin folder, replacing it.
void Write_Bank_File(qint32 count, const std::vector<quint8> &buffer, const QString &fileName);
