#include "profinet/gsdml/GsdmlSubmoduleItemBase.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TSubmoduleItemBase::Read_SubmoduleItemBase(pugi::xml_node element)
{
    readAttribute(element, "ID", ID);
    readAttribute(element, "SubmoduleIdentNumber", SubmoduleIdentNumber);
    readAttribute(element, "API", API);
    readAttribute(element, "PROFIsafeSupported", PROFIsafeSupported);
    readAttribute(element, "Writeable_IM_Records", Writeable_IM_Records);
    readAttribute(element, "IM5_Supported", IM5_Supported);
    readAttribute(element, "Max_iParameterSize", Max_iParameterSize);
    readAttribute(element, "SubsysModuleDirIndex", SubsysModuleDirIndex);
    readAttribute(element, "SupportedSubstitutionModes", SupportedSubstitutionModes);
    readAttribute(element, "MayIssueProcessAlarm", MayIssueProcessAlarm);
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
