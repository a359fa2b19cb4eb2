// PROFINET_Master.xml: read, checked as the PROFINET master window checks it on OK, written back and read again to
// the same entries.
#include "FuzzSupport.h"

#include "common/ProgramState.h"
#include "profinet/ProfinetMasterAccessFile.h"
#include "profinet/ProfinetMasterChecks.h"

// The list is tested before the outcome is looked at, so an input that does not load must still
// give exactly ProfinetMasterRows rows, and the window's check runs on those rows too. Only a file
// that loads goes on to be written and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(27);
    fuzz::writeFile(state.File_PROFINET_Master, fuzz::bytesOf(data, size));

    const ProfinetMasterFileRead read = readProfinetMasterAccess(state.File_PROFINET_Master);
    if (read.rows.size() != ProfinetMasterRows)
        fuzz::fuzzFault("the list does not hold its entries");
    checkProfinetMasterList(read.rows);
    if (read.outcome != ProfinetMasterFileRead::Outcome::Loaded)
        return 0;

    // The path is made once and kept, so each input that gets this far writes over the same copy.
    static const QString copy = fuzz::programFile(QStringLiteral("PROFINET_Master.xml"));
    if (!writeProfinetMasterAccess(read.rows, copy))
        fuzz::fuzzFault("PROFINET_Master.xml could not be written");
    const ProfinetMasterFileRead again = readProfinetMasterAccess(copy);
    // The comparison goes through savedEntries with the IpAddress column, not over the raw rows.
    if (again.outcome != ProfinetMasterFileRead::Outcome::Loaded
        || savedEntries(again.rows, ProfinetMaster::IpAddress) != savedEntries(read.rows, ProfinetMaster::IpAddress))
        fuzz::fuzzFault("PROFINET_Master.xml did not read back as written", fuzz::readFile(copy));
    return 0;
}
