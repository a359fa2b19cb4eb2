// M_Bus.xml: read as the network editor reads it, counted and mapped as the editor counts it, written back and read
// again to the same network, and built into the M-Bus image, which must hold its own offsets and node count.
#include "FuzzSupport.h"

#include <span>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "mbus/MBusImage.h"
#include "mbus/MBusNetwork.h"
#include "mbus/MBusNetworkFile.h"

namespace {

void checkImage(bool editorReadIt)
{
    static OutputBuffers buffers;
    try {
        const ProjectFiles files;
        const qint32 length = Create_Bin_MBus(buffers, 0x7FFFF, files);
        const std::span<const quint8> image(buffers.Bank2_Buffer.data(), size_t(length));
        if (length < 17 || image[0] != 0xC0 || loadU32(image, 1) != 9 || loadU32(image, 5) + 8 != quint32(length))
            fuzz::fuzzFault("the M-Bus image does not hold its own offsets");
        const quint32 nodes = image[size_t(length) - 1];
        if (9 + 28 * nodes > loadU32(image, 5))
            fuzz::fuzzFault("the M-Bus image counts more nodes than it holds");
    } catch (const OutputError &error) {
        // What the editor reads whole holds every attribute the image requires.
        if (editorReadIt && error.textId == 3919)
            fuzz::fuzzFault("the image builder lacks an attribute the editor read", error.message);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(400);
    fuzz::writeFile(state.File_M_Bus, fuzz::bytesOf(data, size));

    const MBusNetworkRead read = readMBusNetwork(state.File_M_Bus);
    const bool loaded = read.outcome == MBusNetworkRead::Outcome::Loaded;
    if (!loaded && !read.network.empty())
        fuzz::fuzzFault("a network that was not read holds nodes");
    if (usedBytes(read.network) < 1 || addressMapLines(read.network).isEmpty())
        fuzz::fuzzFault("the byte count or the address map is empty");
    checkImage(loaded);
    if (!loaded)
        return 0;

    static const QString copy = fuzz::programFile(QStringLiteral("M_Bus.xml"));
    if (!writeMBusNetwork(read.network, copy))
        fuzz::fuzzFault("M_Bus.xml could not be written");
    const MBusNetworkRead again = readMBusNetwork(copy);
    if (again.outcome != MBusNetworkRead::Outcome::Loaded || again.network != read.network)
        fuzz::fuzzFault("M_Bus.xml did not read back as written", fuzz::readFile(copy));
    return 0;
}
