#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

class PendingFiles;
struct OutputBuffers;

// The output driver: turns the open project into the converter's files in its bin folder, by the branch of the
// product type: the branch's JSON files (network.json and vpn.json first), then the general-parameter block as
// bank1.bin and, for the models with a protocol table, the table as bank2.bin.
//
// Every file of the run is made and checked before any is written, and then they are saved as one set
// (saveFilesTogether). Gives true when the branch wrote its files; false for a model without a branch (nothing is
// written). A fault on the way (a damaged project file, a stored value that cannot go into a file, a file that
// cannot be written or take its place) ends the run with an OutputError that names it, and the bin folder keeps
// every file as it was (unless a replaced file cannot even be put back: the reason then names it).
bool Create_Bin(OutputBuffers &buffers);

// Whether the output driver has a branch for the product type: 0, 4, 5, 7, 9, 23, 103, 122, 205, 222, 300 and 400.
// For every other model this program makes no converter files.
bool makesConverterFiles(int productType);

// Hands the first count bytes of the buffer over to the run's output as the named file of the project's bin folder.
void Write_Bank_File(qint32 count, const std::vector<quint8> &buffer, const QString &fileName, PendingFiles &output);
