#include "profinet/gsdml/GsdmlInterfacePort.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TGeneral::Read_General(pugi::xml_node element)
{
    readTextId(element, "DCP_FlashOnceSignalUnit", DCP_FlashOnceSignalUnit);
    return true;
}

bool TRT_Class3Properties::Read_RT_Class3Properties(pugi::xml_node element)
{
    readAttribute(element, "StartupMode", StartupMode);
    readAttribute(element, "ForwardingMode", ForwardingMode);
    readAttribute(element, "MaxBridgeDelay", MaxBridgeDelay);
    readAttribute(element, "MaxBridgeDelayFFW", MaxBridgeDelayFFW);
    readAttribute(element, "MaxDFP_Feed", MaxDFP_Feed);
    readAttribute(element, "MaxDFP_Frames", MaxDFP_Frames);
    readAttribute(element, "AlignDFP_Subframes", AlignDFP_Subframes);
    readAttribute(element, "DFP_OutboundTruncationSupported", DFP_OutboundTruncationSupported);
    readAttribute(element, "DFP_RedundantPathLayoutSupported", DFP_RedundantPathLayoutSupported);
    readAttribute(element, "MaxNumberIR_FrameData", MaxNumberIR_FrameData);
    readAttribute(element, "MaxRangeIR_FrameID", MaxRangeIR_FrameID);
    readAttribute(element, "FragmentationType", FragmentationType);
    readAttribute(element, "MaxRedPeriodLength", MaxRedPeriodLength);
    readAttribute(element, "MinFSO", MinFSO);
    readAttribute(element, "MinRTC3_Gap", MinRTC3_Gap);
    readAttribute(element, "MinYellowTime", MinYellowTime);
    readAttribute(element, "YellowSafetyMargin", YellowSafetyMargin);
    readAttribute(element, "MaxRetentionTime", MaxRetentionTime);
    return true;
}

bool TSynchronisationMode::Read_SynchronisationMode(pugi::xml_node element)
{
    readAttribute(element, "SupportedRole", SupportedRole);
    readAttribute(element, "MaxLocalJitter", MaxLocalJitter);
    readAttribute(element, "T_PLL_MAX", T_PLL_MAX);
    readAttribute(element, "PeerToPeerJitter", PeerToPeerJitter);
    readAttribute(element, "SupportedSyncProtocols", SupportedSyncProtocols);
    return true;
}

bool TTimingProperties::Read_TimingProperties(pugi::xml_node element)
{
    readAttribute(element, "SendClock", SendClock);
    readAttribute(element, "ReductionRatio", ReductionRatio);
    readAttribute(element, "ReductionRatioPow2", ReductionRatioPow2);
    readAttribute(element, "PreferredSendClock", PreferredSendClock);
    return true;
}

bool TRT_Class3TimingProperties::Read_RT_Class3TimingProperties(pugi::xml_node element)
{
    readAttribute(element, "SendClock", SendClock);
    readAttribute(element, "ReductionRatio", ReductionRatio);
    readAttribute(element, "ReductionRatioPow2", ReductionRatioPow2);
    readAttribute(element, "MaxReductionRatioIsochroneMode", MaxReductionRatioIsochroneMode);
    readAttribute(element, "PreferredSendClock", PreferredSendClock);
    return true;
}

bool TApplicationRelationsIntSubItem::Read_ApplicationRelationsIntSubItem(pugi::xml_node element)
{
    readAttribute(element, "StartupMode", StartupMode);
    readAttribute(element, "NumberOfAdditionalInputCR", NumberOfAdditionalInputCR);
    readAttribute(element, "NumberOfAdditionalOutputCR", NumberOfAdditionalOutputCR);
    readAttribute(element, "NumberOfAdditionalMulticastProviderCR", NumberOfAdditionalMulticastProviderCR);
    readAttribute(element, "NumberOfMulticastConsumerCR", NumberOfMulticastConsumerCR);
    readAttribute(element, "PullModuleAlarmSupported", PullModuleAlarmSupported);
    readAttribute(element, "NumberOfAR", NumberOfAR);
    return notFailed(
               readChild(element, "TimingProperties", TimingProperties, &TTimingProperties::Read_TimingProperties))
        && notFailed(readChild(element, "RT_Class3TimingProperties", RT_Class3TimingProperties,
            &TRT_Class3TimingProperties::Read_RT_Class3TimingProperties));
}

bool TInterconnection::Read_Interconnection(pugi::xml_node element)
{
    readAttribute(element, "SupportedMRP_InterconnRole", SupportedMRP_InterconnRole);
    readAttribute(element, "MaxMRP_InterconnInstances", MaxMRP_InterconnInstances);
    return true;
}

bool TMediaRedundancy::Read_MediaRedundancy(pugi::xml_node element)
{
    readAttribute(element, "SupportedRole", SupportedRole);
    readAttribute(element, "SupportedMultipleRole", SupportedMultipleRole);
    readAttribute(element, "MaxMRP_Instances", MaxMRP_Instances);
    readAttribute(element, "MRPD_Supported", MRPD_Supported);
    readAttribute(element, "MRT_Supported", MRT_Supported);
    readAttribute(element, "AdditionalProtocolsSupported", AdditionalProtocolsSupported);
    readAttribute(element, "AdditionalForwardingRulesSupported", AdditionalForwardingRulesSupported);
    return notFailed(readChild(element, "Interconnection", Interconnection, &TInterconnection::Read_Interconnection));
}

bool TInterfaceSubmoduleItem::Read_InterfaceSubmoduleItem(pugi::xml_node element)
{
    readAttribute(element, "ID", ID);
    readAttribute(element, "SubmoduleIdentNumber", SubmoduleIdentNumber);
    readAttribute(element, "TextId", TextId);
    readAttribute(element, "SubslotNumber", SubslotNumber);
    readAttribute(element, "SupportedRT_Class", SupportedRT_Class);
    readAttribute(element, "SupportedRT_Classes", SupportedRT_Classes);
    readAttribute(element, "IsochroneModeSupported", IsochroneModeSupported);
    readAttribute(element, "IsochroneModeInRT_Classes", IsochroneModeInRT_Classes);
    readAttribute(element, "SupportedProtocols", SupportedProtocols);
    readAttribute(element, "NetworkComponentDiagnosisSupported", NetworkComponentDiagnosisSupported);
    readAttribute(element, "DCP_HelloSupported", DCP_HelloSupported);
    readAttribute(element, "PTP_BoundarySupported", PTP_BoundarySupported);
    readAttribute(element, "DCP_BoundarySupported", DCP_BoundarySupported);
    readAttribute(element, "MulticastBoundarySupported", MulticastBoundarySupported);
    readAttribute(element, "ParameterizationDisallowed", ParameterizationDisallowed);
    readAttribute(element, "DelayMeasurementSupported", DelayMeasurementSupported);
    readAttribute(element, "Writeable_IM_Records", Writeable_IM_Records);
    readAttribute(element, "IM5_Supported", IM5_Supported);
    readAttribute(element, "MaxFrameStartTime", MaxFrameStartTime);
    readAttribute(element, "MinNRT_Gap", MinNRT_Gap);
    readAttribute(element, "PDEV_CombinedObjectSupported", PDEV_CombinedObjectSupported);
    readAttribute(element, "UsesStaticARP_CacheEntries", UsesStaticARP_CacheEntries);
    return notFailed(readChild(element, "General", General, &TGeneral::Read_General))
        && notFailed(readChild(element, "RecordDataList", RecordDataList, &TRecordDataList::Read_RecordDataList))
        && notFailed(readChild(
            element, "RT_Class3Properties", RT_Class3Properties, &TRT_Class3Properties::Read_RT_Class3Properties))
        && notFailed(readChild(
            element, "SynchronisationMode", SynchronisationMode, &TSynchronisationMode::Read_SynchronisationMode))
        && notFailed(readChild(element, "ApplicationRelations", ApplicationRelationsIntSubItem,
            &TApplicationRelationsIntSubItem::Read_ApplicationRelationsIntSubItem))
        && notFailed(readChild(element, "MediaRedundancy", MediaRedundancy, &TMediaRedundancy::Read_MediaRedundancy));
}

bool TMAUTypeItem::Read_MAUTypeItem(pugi::xml_node element)
{
    readAttribute(element, "Value", Value);
    readAttribute(element, "Extension", Extension);
    readAttribute(element, "AdjustSupported", AdjustSupported);
    return true;
}

bool TMAUTypeList::Read_MAUTypeList(pugi::xml_node element)
{
    readAttribute(element, "ExtensionSupported", ExtensionSupported);
    return readList(element, "MAUTypeItem", MAUTypeItemList, &TMAUTypeItem::Read_MAUTypeItem);
}

bool TPortSubmoduleItemBase::Read_PortSubmoduleItemBase(pugi::xml_node element)
{
    readAttribute(element, "ID", ID);
    readAttribute(element, "SubmoduleIdentNumber", SubmoduleIdentNumber);
    readAttribute(element, "MAUType", MAUType);
    readAttribute(element, "MAUTypes", MAUTypes);
    readAttribute(element, "FiberOpticTypes", FiberOpticTypes);
    // The two delays must be numbers when given: a port with another delay cannot be timed.
    if (!readStrictAttribute(element, "MaxPortTxDelay", MaxPortTxDelay)
        || !readStrictAttribute(element, "MaxPortRxDelay", MaxPortRxDelay))
        return false;
    readAttribute(element, "PortDeactivationSupported", PortDeactivationSupported);
    readAttribute(element, "LinkStateDiagnosisCapability", LinkStateDiagnosisCapability);
    readAttribute(element, "PowerBudgetControlSupported", PowerBudgetControlSupported);
    readAttribute(element, "SupportsRingportConfig", SupportsRingportConfig);
    readAttribute(element, "IsDefaultRingport", IsDefaultRingport);
    readAttribute(element, "SupportsMRP_InterconnPortConfig", SupportsMRP_InterconnPortConfig);
    readAttribute(element, "ParameterizationDisallowed", ParameterizationDisallowed);
    readAttribute(element, "Writeable_IM_Records", Writeable_IM_Records);
    readAttribute(element, "IM5_Supported", IM5_Supported);
    readAttribute(element, "CheckMAUTypeSupported", CheckMAUTypeSupported);
    readAttribute(element, "CheckMAUTypeDifferenceSupported", CheckMAUTypeDifferenceSupported);
    readAttribute(element, "ShortPreamble100MBitSupported", ShortPreamble100MBitSupported);
    // A broken MAU type list or record list leaves the port usable.
    readChild(element, "MAUTypeList", MAUTypeList, &TMAUTypeList::Read_MAUTypeList);
    readChild(element, "RecordDataList", RecordDataList, &TRecordDataList::Read_RecordDataList);
    return true;
}

bool TPortSubmoduleItem::Read_PortSubmoduleItem(pugi::xml_node element)
{
    if (!Read_PortSubmoduleItemBase(element))
        return false;
    readAttribute(element, "SubslotNumber", SubslotNumber);
    readAttribute(element, "TextId", TextId);
    return true;
}

bool TTimingPropertiesAppRel::Read_TimingProperties(pugi::xml_node element)
{
    readAttribute(element, "SendClock", SendClock);
    readAttribute(element, "ReductionRatio", ReductionRatio);
    return true;
}

bool TApplicationRelations::Read_ApplicationRelations(pugi::xml_node element)
{
    readAttribute(element, "AR_BlockVersion", AR_BlockVersion);
    readAttribute(element, "IOCR_BlockVersion", IOCR_BlockVersion);
    readAttribute(element, "AlarmCR_BlockVersion", AlarmCR_BlockVersion);
    readAttribute(element, "SubmoduleDataBlockVersion", SubmoduleDataBlockVersion);
    return notFailed(
        readChild(element, "TimingProperties", TimingProperties, &TTimingPropertiesAppRel::Read_TimingProperties));
}

bool TSystemRedundancy::Read_SystemRedundancy(pugi::xml_node element)
{
    readAttribute(element, "DeviceType", DeviceType);
    readAttribute(element, "MaxSwitchOverTime", MaxSwitchOverTime, 1);
    readAttribute(element, "PrimaryAR_OnBothNAPsSupported", PrimaryAR_OnBothNAPsSupported);
    readAttribute(element, "RT_InputOnBackupAR_Supported", RT_InputOnBackupAR_Supported);
    readAttribute(element, "NumberOfAR_Sets", NumberOfAR_Sets, 1);
    readAttribute(element, "MinRDHT", MinRDHT, 1);
    readAttribute(element, "DataInvalidOnBackupAR_Supported", DataInvalidOnBackupAR_Supported);
    readAttribute(element, "S2MaxInputOnBackupDelay", S2MaxInputOnBackupDelay, 1);
    readAttribute(element, "R2MaxInputOnBackupDelay", R2MaxInputOnBackupDelay, 1);
    return true;
}
