#pragma once

#include <vector>

#include <QtGlobal>

#include "common/OutputBuffers.h"

class ProjectFiles;

// The general-parameter block written as bank1.bin: 2048 bytes, little-endian, ending with the sum of its first
// 2044 bytes. A run of the output driver sets the block to its defaults, fills it from the project's ParGen.xml,
// lets the table builders store their load addresses and counts, and packs it.

// Sets every byte of the block to its default: fixed values, the field side's mask and gateway, 8 data bits on
// every serial port, zero elsewhere.
void ParGen_Block_Defaults(OutputBuffers &buffers);

// Fills the block from the open project's ParGen.xml, as the run's project files hold it, by the product type, on
// top of the defaults; a missing file leaves the block and BACnet_Desc_Limit as they are. For type 9 it also sets
// BACnet_Desc_Limit. A file that is not well-formed ends the run (OutputError).
void ParGen_Block_Fill(OutputBuffers &buffers, const ProjectFiles &files);

// Writes the product type's version text ("1.000" or "1.001") into the block's 8-byte version field; a product
// type outside the product table leaves the field zero.
void ParGen_Block_Version(OutputBuffers &buffers);

// Stores the sum of the block's first 2044 bytes in its last four, copies the 2048 bytes into the buffer from
// start on, and returns start + 2048.
int ParGen_Block_Pack(OutputBuffers &buffers, int start, std::vector<quint8> &buffer);
