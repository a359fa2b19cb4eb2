// The converter's own GSDML file from a fuzzed ParGen.xml: the three values read as the export reads them, and the
// description written from them is well-formed XML, even to a strict parser, that holds the station name (without
// the characters XML allows in no form) and the two lengths as read.
#include "FuzzSupport.h"

#include <QXmlStreamReader>

#include <pugixml.hpp>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "profinet/SlaveGsdmlExport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProgramState &state = fuzz::programState(23);
    fuzz::placeFile(state.File_ParGen, fuzz::bytesOf(data, size));

    SlaveParams params;
    try {
        params = Read_Slave_Params();
    } catch (const OutputError &) {
        return 0;  // damaged general parameters: the export writes nothing
    }
    const QByteArray file = slaveGsdml(state.Product_Type, params);
    QXmlStreamReader strict(file);
    while (!strict.atEnd())
        strict.readNext();
    if (strict.hasError())
        fuzz::fuzzFault("a strict parser rejects the GSDML file", strict.errorString());
    pugi::xml_document document;
    if (!document.load_buffer(file.constData(), size_t(file.size())))
        fuzz::fuzzFault("the GSDML file is not well-formed", QString::fromUtf8(file));
    const pugi::xml_node item = document.first_element_by_path(
        "ISO15745Profile/ProfileBody/ApplicationProcess/DeviceAccessPointList/DeviceAccessPointItem");
    // The name as written: without the characters that XML allows in no form.
    QString written = params.stationName;
    written.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() >= 0xFFFE;
    });
    const QByteArray station = written.toUtf8();
    if (station != item.attribute("ImplementationType").value() || station != item.attribute("DNS_CompatibleName").value())
        fuzz::fuzzFault("the station name did not read back", params.stationName);
    const pugi::xml_node io = document.first_element_by_path(
        "ISO15745Profile/ProfileBody/ApplicationProcess/ModuleList/ModuleItem/VirtualSubmoduleList/"
        "VirtualSubmoduleItem/IOData");
    if (io.child("Input").child("DataItem").attribute("Length").as_llong() != params.inputLength
        || io.child("Output").child("DataItem").attribute("Length").as_llong() != params.outputLength)
        fuzz::fuzzFault("the data lengths did not read back");
    return 0;
}
