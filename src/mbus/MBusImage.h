#pragma once

#include <QtGlobal>

struct OutputBuffers;
class ProjectFiles;

// The M-Bus image of the converter's second image (bank2.bin of product type 400): the nodes that the converter
// reads, their variables with the data-image addresses of their values, their VIF texts, and a trailer with the
// request delay, the node-state error code and the node count. Little-endian, except a node's address (most
// significant byte first) and the VIF texts (last character first).
//
// Builds the image from the run's M_Bus.xml and ParGen.xml into Bank2_Buffer from its first byte and gives its
// length. A node is taken when its Enable_Node is 1 (or missing) and it has a variable with Enable "1"; without
// M_Bus.xml the image holds no node. Ends the run (OutputError) when a taken variable lacks its Type, Fun_Field or
// Dim, or when the image would not fit limit bytes or one of its fields (255 nodes, 65535 variables per node,
// data-image addresses up to 65535, VIF texts of 255 characters), naming the limit and the node (and variable) that
// broke it; nothing is written into the buffer then.
qint32 Create_Bin_MBus(OutputBuffers &buffers, qint32 limit, const ProjectFiles &files);
