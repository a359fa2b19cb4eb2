/*
 * Reads the part shared by submodules in two stages: first the attributes of the element itself,
 * then its child sections, each through the reader of its own type. The result is true only if
 * IOData was read and none of the optional sections failed.
 */
#include "profinet/gsdml/GsdmlSubmoduleItemBase.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TSubmoduleItemBase::Read_SubmoduleItemBase(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("SubmoduleIdentNumber", SubmoduleIdentNumber) || a.read("API", API)
            || a.read("PROFIsafeSupported", PROFIsafeSupported) || a.read("Writeable_IM_Records", Writeable_IM_Records)
            || a.read("IM5_Supported", IM5_Supported) || a.read("Max_iParameterSize", Max_iParameterSize)
            || a.read("SubsysModuleDirIndex", SubsysModuleDirIndex)
            || a.read("SupportedSubstitutionModes", SupportedSubstitutionModes)
            || a.read("MayIssueProcessAlarm", MayIssueProcessAlarm);
    });
    // The order matters on failure: the chain stops at the first section that fails, and the
    // sections after it are not attempted and keep their initial state. IOData comes first, so
    // without it no optional section is read. An optional section that is absent does not fail the
    // submodule.
    return requiredRead(readChild(element, "IOData", IOData, &TIOData::Read_IOData))
        && notFailed(readChild(element, "RecordDataList", RecordDataList, &TRecordDataList::Read_RecordDataList))
        && notFailed(readChild(element, "ModuleInfo", ModuleInfo, &TModuleInfo::Read_ModuleInfo))
        && notFailed(readChild(element, "Graphics", Graphics, &TGraphics::Read_Graphics))
        && notFailed(readChild(element, "IsochroneMode", IsochroneMode, &TIsochroneMode::Read_IsochroneMode))
        && notFailed(readChild(element, "SlotCluster", SlotCluster, &TSlotCluster::Read_SlotCluster))
        && notFailed(readChild(element, "PROFIenergy", PROFIenergy, &TPROFIenergy::Read_PROFIenergy))
        && notFailed(readChild(element, "ReportingSystemEvents", ReportingSystemEvents,
            &TReportingSystemEvents::Read_ReportingSystemEvents));
}
