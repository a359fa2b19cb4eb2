#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

// The family of a device or module, and the texts that name an access point, a module or a submodule.

struct TFamily {
    std::string MainFamily;
    std::string ProductFamily;

    bool Read_Family(pugi::xml_node element);
};

struct TModuleInfo {
    std::string CategoryRef;
    std::string SubCategory1Ref;
    std::string Name;
    std::string InfoText;
    std::string VendorName;
    std::string OrderNumber;
    std::string HardwareRelease;
    std::string SoftwareRelease;
    std::unique_ptr<TFamily> Family;

    // Name and InfoText must be there.
    bool Read_ModuleInfo(pugi::xml_node element);
};
