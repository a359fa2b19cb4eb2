#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "profinet/gsdml/GsdmlIOData.h"
#include "profinet/gsdml/GsdmlModuleInfo.h"
#include "profinet/gsdml/GsdmlRecordData.h"
#include "profinet/gsdml/GsdmlSlots.h"

// What every submodule of a description has: its identity, its IO data (required), and its optional parameter
// records, texts, graphics and further content.
struct TSubmoduleItemBase {
    std::string ID;
    std::uint32_t SubmoduleIdentNumber = 0;
    std::uint32_t API = 0;
    bool PROFIsafeSupported = false;
    std::string Writeable_IM_Records;
    bool IM5_Supported = false;
    std::uint32_t Max_iParameterSize = 0;
    std::uint16_t SubsysModuleDirIndex = 0;
    std::string SupportedSubstitutionModes;
    bool MayIssueProcessAlarm = false;
    TIOData IOData;
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TModuleInfo> ModuleInfo;
    std::unique_ptr<TGraphics> Graphics;
    std::unique_ptr<TIsochroneMode> IsochroneMode;
    std::unique_ptr<TSlotCluster> SlotCluster;
    std::unique_ptr<TPROFIenergy> PROFIenergy;
    std::unique_ptr<TReportingSystemEvents> ReportingSystemEvents;

    bool Read_SubmoduleItemBase(pugi::xml_node element);
};
