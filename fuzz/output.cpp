// The converter's files from a fuzzed project: the first byte chooses the product type, the rest holds ParGen.xml,
// BACnet_Master_Access.xml, HTTP_REST_Client.xml, the certificate Certificates/server.pem, HTTP_REST_Server.xml and
// FTP_Client.xml, cut at lines "--8<--"
// (an empty part, and one the input does not reach, is a file that is not there). The output driver runs the type's
// branch; it either ends with a clear fault or leaves JSON files that parse and bank files of the lengths it packed,
// the block ending with its sum.
#include "FuzzSupport.h"

#include <QDir>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "output/OutputDriver.h"

namespace {

void checkBank(const QDir &bin, const QString &name, const std::vector<quint8> &image, qint32 length)
{
    const QByteArray bytes = fuzz::readFile(bin.filePath(name));
    if (length <= 0 || bytes.size() != length
        || bytes != QByteArrayView(reinterpret_cast<const char *>(image.data()), length))
        fuzz::fuzzFault("a bank file is not the image it was packed from", name);
}

void checkBlockSum(const QByteArray &bank1)
{
    constexpr int SumOffset = OutputBuffers::ParGenBlockSize - 4;
    if (bank1.size() < OutputBuffers::ParGenBlockSize)
        fuzz::fuzzFault("bank1.bin is shorter than the block");
    const auto block = std::span(reinterpret_cast<const quint8 *>(bank1.constData()), OutputBuffers::ParGenBlockSize);
    quint32 sum = 0;
    for (int i = 0; i < SumOffset; ++i)
        sum += block[i];
    if (loadU32(block, SumOffset) != sum)
        fuzz::fuzzFault("the block does not end with its sum");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::acceptErrorMessages();
    ProgramState &state = fuzz::programState(fuzz::productTypeOf(data[0]));
    const QList<QByteArrayView> parts = fuzz::splitParts(fuzz::bytesOf(data + 1, size - 1), 6);
    fuzz::placeFile(state.File_ParGen, parts[0]);
    fuzz::placeFile(state.File_BACnet_Master_Access, parts[1]);
    fuzz::placeFile(state.File_HTTP_REST_Client, parts[2]);
    fuzz::placeFile(QDir(state.Project_Dir).filePath(QStringLiteral("Certificates/server.pem")), parts[3]);
    fuzz::placeFile(state.File_HTTP_REST_Server, parts[4]);
    fuzz::placeFile(state.File_FTP_Client, parts[5]);
    QDir bin(QDir(state.Project_Dir).filePath(QStringLiteral("bin")));
    for (const QString &name : bin.entryList(QDir::Files))
        bin.remove(name);

    // One image for the whole run, as the program keeps.
    static OutputBuffers buffers;
    try {
        if (!Create_Bin(buffers))
            return 0;
    } catch (const OutputError &error) {
        if (error.textId <= 0 || error.message.isEmpty())
            fuzz::fuzzFault("an output fault without its message");
        return 0;
    }
    for (const QString &name : bin.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (!fuzz::isJson(fuzz::readFile(bin.filePath(name))))
            fuzz::fuzzFault("a converter file is not JSON", name);
    }
    if (bin.exists(QStringLiteral("bank1.bin"))) {
        checkBank(bin, QStringLiteral("bank1.bin"), buffers.Bank1_Buffer, buffers.Bank1_Length);
        checkBlockSum(fuzz::readFile(bin.filePath(QStringLiteral("bank1.bin"))));
    }
    if (bin.exists(QStringLiteral("bank2.bin")))
        checkBank(bin, QStringLiteral("bank2.bin"), buffers.Bank2_Buffer, buffers.Bank2_Length);
    return 0;
}
