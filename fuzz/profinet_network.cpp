// PROFINET_Master_Network.xml with one description copy: the input is the network file, then a line "--8<--",
// then the copy GSDML-A.xml of the project's GSDML folder. Read as the network window reads it; a network that
// loads is written back and read again with every device, and from then on reading and writing keep the same
// bytes. (The first writing may still change on reading: a module or submodule that the description gives no ID
// is written with an empty ID, which reads back as no choice.)
#include "FuzzSupport.h"

#include <QDir>

#include "common/ProgramState.h"
#include "profinet/network/ProfinetNetworkFile.h"

namespace {

QByteArray written(const ProfinetNetwork &network, const QString &path)
{
    if (!Save_PROFINET_Netword_Project(network, path))
        fuzz::fuzzFault("PROFINET_Master_Network.xml could not be written");
    return fuzz::readFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(27);
    const QString gsdmlFolder = state.Project_Dir + QStringLiteral("/GSDML/");
    QDir().mkpath(gsdmlFolder);
    const QList<QByteArrayView> parts = fuzz::splitParts(fuzz::bytesOf(data, size), 2);
    fuzz::writeFile(state.File_PROFINET_Master_Network, parts[0]);
    fuzz::placeFile(gsdmlFolder + QStringLiteral("GSDML-A.xml"), parts[1]);

    const ProfinetNetworkRead read = Load_PROFINET_Network_Project(state.File_PROFINET_Master_Network, gsdmlFolder);
    if (read.outcome != ProfinetNetworkRead::Outcome::Loaded) {
        if (!read.network.empty())
            fuzz::fuzzFault("a network that did not load holds devices");
        return 0;
    }
    static const QString copy = fuzz::programFile(QStringLiteral("PROFINET_Master_Network.xml"));
    const QByteArray first = written(read.network, copy);
    const ProfinetNetworkRead again = Load_PROFINET_Network_Project(copy, gsdmlFolder);
    if (again.outcome != ProfinetNetworkRead::Outcome::Loaded || again.network.size() != read.network.size())
        fuzz::fuzzFault("PROFINET_Master_Network.xml did not read back as written", QString::fromUtf8(first));
    const QByteArray second = written(again.network, copy);
    const ProfinetNetworkRead third = Load_PROFINET_Network_Project(copy, gsdmlFolder);
    const QByteArray last = written(third.network, copy);
    if (last != second)
        fuzz::fuzzFault("PROFINET_Master_Network.xml changed on reading",
            QString::fromUtf8(second + "\n---- written again:\n" + last));
    return 0;
}
