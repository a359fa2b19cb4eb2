/*
 * Fills the family and the naming texts from attributes and child elements; only a missing Name or
 * InfoText makes a read fail.
 */
#include "profinet/gsdml/GsdmlModuleInfo.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TFamily::Read_Family(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("MainFamily", MainFamily) || a.read("ProductFamily", ProductFamily);
    });
    return true;
}

bool TModuleInfo::Read_ModuleInfo(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("CategoryRef", CategoryRef) || a.read("SubCategory1Ref", SubCategory1Ref);
    });
    // Presence of the child decides, not its TextId: without that attribute the read goes on and
    // the text is unchanged.
    if (!readTextId(element, "Name", Name) || !readTextId(element, "InfoText", InfoText))
        return false;
    // These results are ignored, which makes the four children optional.
    readValue(element, "VendorName", VendorName);
    readValue(element, "OrderNumber", OrderNumber);
    readValue(element, "HardwareRelease", HardwareRelease);
    readValue(element, "SoftwareRelease", SoftwareRelease);
    // An absent Family passes and leaves the pointer as it was.
    return notFailed(readChild(element, "Family", Family, &TFamily::Read_Family));
}
