#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "profinet/gsdml/GsdmlInterfacePort.h"
#include "profinet/gsdml/GsdmlModuleInfo.h"
#include "profinet/gsdml/GsdmlSlots.h"
#include "profinet/gsdml/GsdmlSubmoduleItemBase.h"

// The device's access points (the head modules a controller reaches it through), its modules and its submodule
// list, with the searches the catalogue and the network model use.

class TGSDML;

struct TCertificationInfo {
    std::string ConformanceClass;
    std::string ApplicationClass;
    std::string NetloadClass;

    bool Read_CertificationInfo(pugi::xml_node element);
};

struct TIOConfigData {
    std::uint16_t MaxInputLength = 0;
    std::uint16_t MaxOutputLength = 0;
    std::uint16_t MaxDataLength = 0;
    bool ApplicationLengthIncludesIOxS = false;
    std::uint16_t MaxApplicationInputLength = 0;
    std::uint16_t MaxApplicationOutputLength = 0;
    std::uint16_t MaxApplicationDataLength = 0;

    bool Read_IOConfigData(pugi::xml_node element);
};

struct TSubslotItem {
    std::uint16_t SubslotNumber = 0;
    std::string TextId;

    bool Read_SubSlotItem(pugi::xml_node element);
};

struct TSubslotList {
    std::vector<TSubslotItem> SubslotItemList;

    bool Read_SubslotList(pugi::xml_node element);
};

struct TModulesItemRef {
    std::string ModuleItemTarget;
    std::string AllowedInSlots;
    std::string UsedInSlots;
    std::string FixedInSlots;

    bool Read_ModulesItemRef(pugi::xml_node element);
};

struct TUseableModules {
    std::vector<TModulesItemRef> ModuleItemRefList;

    bool Read_UseableModules(pugi::xml_node element);
};

struct TRequest {
    std::uint32_t API = 0;
    std::uint16_t APStructureIdentifier = 0;

    bool Read_Request(pugi::xml_node element);
};

struct TARVendorBlock {
    std::vector<TRequest> RequestList;

    bool Read_ARVendorBlock(pugi::xml_node element);
};

struct TVirtualSubmoduleItem : TSubmoduleItemBase {
    std::string FixedInSubslots = "1";

    bool Read_VirtualSubmoduleItem(pugi::xml_node element);
};

struct TVirtualSubmoduleList {
    std::vector<TVirtualSubmoduleItem> VirtualSubmoduleItelList;

    bool Read_VirtualSubmoduleList(pugi::xml_node element);
};

struct TSystemDefinedSubmoduleList {
    TInterfaceSubmoduleItem InterfaceSubmoduleItem;
    std::vector<TPortSubmoduleItem> PortSubmoduleItemList;

    bool Read_SystemDefinedSubmoduleList(pugi::xml_node element);
};

struct TDeviceAccessPointItem {
    std::string ID;
    std::uint32_t ModuleIdentNumber = 0;
    std::string PNIO_Version;
    std::string PhysicalSlots;
    std::uint16_t MinDeviceInterval = 0;
    std::string ImplementationType;
    std::string DNS_CompatibleName;
    std::string AddressAssignment;
    std::string AllowedInSlots;
    std::string FixedInSlots = "0";
    std::uint16_t ObjectUUID_LocalIndex = 0;
    std::string RequiredSchemaVersion;
    bool MultipleWriteSupported = false;
    bool IOXS_Required = false;
    std::string PhysicalSubslots;
    std::uint16_t RemoteApplicationTimeout = 0;
    std::uint32_t MaxSupportedRecordSize = 0;
    std::uint32_t PowerOnToCommReady = 0;
    bool ParameterizationSpeedupSupported = false;
    bool NameOfStationNotTransferable = false;
    bool SharedDeviceSupported = false;
    bool SharedInputSupported = false;
    bool DeviceAccessSupported = false;
    std::uint8_t NumberOfDeviceAccessAR = 0;
    std::uint8_t NumberOfImplicitAR = 0;
    std::string WebServer;
    bool AutoConfigurationSupported = false;
    bool CIR_Supported = false;
    bool PrmBeginPrmEndSequenceSupported = false;
    bool LLDP_NoD_Supported = false;
    std::string ResetToFactoryModes;
    bool IO_SupervisorSupported = false;
    bool CheckDeviceID_Allowed = false;
    bool PROFIenergyASE_Supported = false;
    bool AdaptsRealIdentification = false;
    std::uint32_t NumberOfSubmodules = 0;

    TModuleInfo ModuleInfo;
    std::unique_ptr<TCertificationInfo> CertificationInfo;
    std::unique_ptr<TSubslotList> SubslotList;
    TIOConfigData IOConfigData;
    std::unique_ptr<TUseableModules> UseableModules;
    std::unique_ptr<TARVendorBlock> ARVendorBlock;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TGraphics> Graphics;
    bool AssetManagement = false;
    std::unique_ptr<TApplicationRelations> ApplicationRelations;
    std::unique_ptr<TSystemRedundancy> SystemRedundancy;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TSlotList> SlotList;
    std::unique_ptr<TSlotGroups> SlotGroups;
    std::unique_ptr<TFieldbusIntegrationSlots> FieldbusIntegrationSlots;

    // Usable once its attributes, its ModuleInfo and the presence of IOConfigData are right: a broken optional
    // section stays partly filled without failing the access point.
    bool Read_DeviceAccessPointItem(pugi::xml_node element);
    // The TextId of the subslot of that number (empty when there is none); callers pass it through the text lookup.
    std::string Get_SubslotName(int SubSlotNum) const;
};

struct TDeviceAccessPointList {
    std::vector<TDeviceAccessPointItem> DevAccPointItemList;

    bool Read_DeviceAccessPointList(pugi::xml_node element);
    // The first access point whose name, passed through the text lookup of GSDML, is Name_Device and, when
    // DeviceCategoryRef is not empty, whose category, passed through the same lookup, is DeviceCategoryRef.
    const TDeviceAccessPointItem *Get_DeviceAccessPointItem(
        std::string_view Name_Device, std::string_view DeviceCategoryRef, const TGSDML &GSDML) const;
    // The same, with the name compared as stored (the text identifier).
    const TDeviceAccessPointItem *Get_DeviceAccessPointItemByID(
        std::string_view Name_Device, std::string_view DeviceCategoryRef, const TGSDML &GSDML) const;
    // The position of the first access point whose ID is Name_Device, or -1.
    int Get_Index_DevAccPointItem(std::string_view Name_Device) const;
};

// A module: stricter than an access point, every optional section that is present must read.
struct TModuleItem {
    std::string ID;
    std::uint32_t ModuleIdentNumber = 1;
    std::string RequiredSchemaVersion;
    std::string PhysicalSubslots;
    std::uint16_t FieldbusType = 0;
    TModuleInfo ModuleInfo;
    std::unique_ptr<TSubslotList> SubslotList;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TGraphics> Graphics;

    bool Read_ModuleItem(pugi::xml_node element);
};

struct TModuleList {
    std::vector<TModuleItem> ModuleItemList;

    bool Read_ModuleList(pugi::xml_node element);
    const TModuleItem *Get_ModuleItem(std::string_view Module_ID) const;
};

struct TSubmoduleItem : TSubmoduleItemBase {
    std::string RequiredSchemaVersion;

    bool Read_SubmoduleItem(pugi::xml_node element);
};

// A submodule list holds pluggable submodules and ports, in document order.
using SubmoduleListItem = std::variant<TSubmoduleItem, TPortSubmoduleItem>;

struct TSubmoduleList {
    std::vector<SubmoduleListItem> SubmoduleList;

    bool Read_SubModuleList(pugi::xml_node element);
    // The first item of either kind whose ID is Submodule_ID.
    const SubmoduleListItem *Get_SubmoduleItem(std::string_view Submodule_ID) const;
};
