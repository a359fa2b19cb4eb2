// An EDE file as the import reads it, its objects merged twice into the master lists (the second merge continues
// after the first's positions) with the options of the first byte, and the lists checked as the master window
// checks them.
#include "FuzzSupport.h"

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterChecks.h"
#include "bacnet_modbus/EdeFile.h"
#include "common/ProgramState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::programState(205);
    const quint8 options = data[0];
    const EdeFile file = Load_EDE_File(fuzz::bytesOf(data + 1, size - 1));

    const bool ip = options & 1;
    const EdeMergeOptions merge {
        ip ? QStringLiteral("192.168.1.20") : QStringLiteral("7"), file.Korvante, bool(options & 2)};
    BACnetMasterLists lists = freshBACnetMasterLists();
    for (int pass = 0; pass < 2; ++pass) {
        const BACnetMasterLists before = lists;
        const EdeMergeResult result = mergeEdeObjects(file.objects, merge, lists);
        if (result.rowsWritten < 0)
            fuzz::fuzzFault("the merge counted rows below zero");
        if (result.shortage && (result.rowsWritten != 0 || lists.read != before.read || lists.write != before.write))
            fuzz::fuzzFault("a merge refused for want of free rows changed the lists");
        if (lists.read.size() != BACnetListRows || lists.write.size() != BACnetListRows)
            fuzz::fuzzFault("the merge changed the number of entries");
    }
    checkBACnetMasterLists(lists, ip ? 0 : 1);
    return 0;
}
