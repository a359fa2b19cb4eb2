/*
 * Fills the structures for interface and port submodules, and for the application relations and
 * system redundancy of an access point, from pugixml elements. An interface reader stores its own
 * attributes, then reads its sections one after another and gives up at the first that fails. A
 * port is read in two layers, the shared base first and then the subslot data, and only its two
 * delays can make it fail. Leaf readers return true whatever their attributes hold, so fields that
 * were not set keep their defaults. Values are stored as given; no reader here compares one field
 * with another.
 */
#include "profinet/gsdml/GsdmlInterfacePort.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TGeneral::Read_General(pugi::xml_node element)
{
    // The text identifier is the only content taken, and it does not influence the result, so a
    // General section without it is still accepted.
    readTextId(element, "DCP_FlashOnceSignalUnit", DCP_FlashOnceSignalUnit);
    return true;
}

bool TRT_Class3Properties::Read_RT_Class3Properties(pugi::xml_node element)
{
    // The lambda tries the names in turn for one attribute and stops at the first read that
    // returns true. A new attribute needs its own link in this chain, otherwise it is passed over
    // without any failure.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("StartupMode", StartupMode) || a.read("ForwardingMode", ForwardingMode)
            || a.read("MaxBridgeDelay", MaxBridgeDelay) || a.read("MaxBridgeDelayFFW", MaxBridgeDelayFFW)
            || a.read("MaxDFP_Feed", MaxDFP_Feed) || a.read("MaxDFP_Frames", MaxDFP_Frames)
            || a.read("AlignDFP_Subframes", AlignDFP_Subframes)
            || a.read("DFP_OutboundTruncationSupported", DFP_OutboundTruncationSupported)
            || a.read("DFP_RedundantPathLayoutSupported", DFP_RedundantPathLayoutSupported)
            || a.read("MaxNumberIR_FrameData", MaxNumberIR_FrameData)
            || a.read("MaxRangeIR_FrameID", MaxRangeIR_FrameID) || a.read("FragmentationType", FragmentationType)
            || a.read("MaxRedPeriodLength", MaxRedPeriodLength) || a.read("MinFSO", MinFSO)
            || a.read("MinRTC3_Gap", MinRTC3_Gap) || a.read("MinYellowTime", MinYellowTime)
            || a.read("YellowSafetyMargin", YellowSafetyMargin) || a.read("MaxRetentionTime", MaxRetentionTime);
    });
    return true;
}

bool TSynchronisationMode::Read_SynchronisationMode(pugi::xml_node element)
{
    // SupportedRole also occurs on the media redundancy element. The two are stored in different
    // structures and do not affect each other.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SupportedRole", SupportedRole) || a.read("MaxLocalJitter", MaxLocalJitter)
            || a.read("T_PLL_MAX", T_PLL_MAX) || a.read("PeerToPeerJitter", PeerToPeerJitter)
            || a.read("SupportedSyncProtocols", SupportedSyncProtocols);
    });
    return true;
}

bool TTimingProperties::Read_TimingProperties(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SendClock", SendClock) || a.read("ReductionRatio", ReductionRatio)
            || a.read("ReductionRatioPow2", ReductionRatioPow2) || a.read("PreferredSendClock", PreferredSendClock);
    });
    return true;
}

bool TRT_Class3TimingProperties::Read_RT_Class3TimingProperties(pugi::xml_node element)
{
    // Takes the same four attributes as the plain timing properties plus
    // MaxReductionRatioIsochroneMode. The two sections are kept apart, so a send clock given in
    // one does not fill in for the other.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SendClock", SendClock) || a.read("ReductionRatio", ReductionRatio)
            || a.read("ReductionRatioPow2", ReductionRatioPow2)
            || a.read("MaxReductionRatioIsochroneMode", MaxReductionRatioIsochroneMode)
            || a.read("PreferredSendClock", PreferredSendClock);
    });
    return true;
}

bool TApplicationRelationsIntSubItem::Read_ApplicationRelationsIntSubItem(pugi::xml_node element)
{
    // StartupMode is also an attribute of the RT class 3 properties. Each structure keeps its own
    // copy, and this code does not check that they agree.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("StartupMode", StartupMode) || a.read("NumberOfAdditionalInputCR", NumberOfAdditionalInputCR)
            || a.read("NumberOfAdditionalOutputCR", NumberOfAdditionalOutputCR)
            || a.read("NumberOfAdditionalMulticastProviderCR", NumberOfAdditionalMulticastProviderCR)
            || a.read("NumberOfMulticastConsumerCR", NumberOfMulticastConsumerCR)
            || a.read("PullModuleAlarmSupported", PullModuleAlarmSupported) || a.read("NumberOfAR", NumberOfAR);
    });
    // Both timing sections are optional, and a missing one passes. They are read in this order, so
    // a failure in the first leaves the second unread and fails the whole relation, which in turn
    // fails the interface.
    return notFailed(
               readChild(element, "TimingProperties", TimingProperties, &TTimingProperties::Read_TimingProperties))
        && notFailed(readChild(element, "RT_Class3TimingProperties", RT_Class3TimingProperties,
            &TRT_Class3TimingProperties::Read_RT_Class3TimingProperties));
}

bool TInterconnection::Read_Interconnection(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SupportedMRP_InterconnRole", SupportedMRP_InterconnRole)
            || a.read("MaxMRP_InterconnInstances", MaxMRP_InterconnInstances);
    });
    return true;
}

bool TMediaRedundancy::Read_MediaRedundancy(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SupportedRole", SupportedRole) || a.read("SupportedMultipleRole", SupportedMultipleRole)
            || a.read("MaxMRP_Instances", MaxMRP_Instances) || a.read("MRPD_Supported", MRPD_Supported)
            || a.read("MRT_Supported", MRT_Supported)
            || a.read("AdditionalProtocolsSupported", AdditionalProtocolsSupported)
            || a.read("AdditionalForwardingRulesSupported", AdditionalForwardingRulesSupported);
    });
    // The attributes are already stored at this point, so the result depends only on the nested
    // Interconnection, which may be absent.
    return notFailed(readChild(element, "Interconnection", Interconnection, &TInterconnection::Read_Interconnection));
}

bool TInterfaceSubmoduleItem::Read_InterfaceSubmoduleItem(pugi::xml_node element)
{
    // SupportedRT_Class and SupportedRT_Classes are separate attributes with separate fields. Both
    // are kept as found and neither is derived from the other, so a user of this structure has to
    // decide which one counts.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("SubmoduleIdentNumber", SubmoduleIdentNumber) || a.read("TextId", TextId)
            || a.read("SubslotNumber", SubslotNumber) || a.read("SupportedRT_Class", SupportedRT_Class)
            || a.read("SupportedRT_Classes", SupportedRT_Classes)
            || a.read("IsochroneModeSupported", IsochroneModeSupported)
            || a.read("IsochroneModeInRT_Classes", IsochroneModeInRT_Classes)
            || a.read("SupportedProtocols", SupportedProtocols)
            || a.read("NetworkComponentDiagnosisSupported", NetworkComponentDiagnosisSupported)
            || a.read("DCP_HelloSupported", DCP_HelloSupported)
            || a.read("PTP_BoundarySupported", PTP_BoundarySupported)
            || a.read("DCP_BoundarySupported", DCP_BoundarySupported)
            || a.read("MulticastBoundarySupported", MulticastBoundarySupported)
            || a.read("ParameterizationDisallowed", ParameterizationDisallowed)
            || a.read("DelayMeasurementSupported", DelayMeasurementSupported)
            || a.read("Writeable_IM_Records", Writeable_IM_Records) || a.read("IM5_Supported", IM5_Supported)
            || a.read("MaxFrameStartTime", MaxFrameStartTime) || a.read("MinNRT_Gap", MinNRT_Gap)
            || a.read("PDEV_CombinedObjectSupported", PDEV_CombinedObjectSupported)
            || a.read("UsesStaticARP_CacheEntries", UsesStaticARP_CacheEntries);
    });
    // The sections are optional but not forgiving: a missing one passes, a broken one fails the
    // interface. Because && stops early, the order matters for what is left behind. If
    // RecordDataList fails, for instance, General is already filled while RT class 3,
    // synchronisation, application relations and media redundancy are never read. The
    // ApplicationRelations element goes into the interface's own type here, not into the
    // TApplicationRelations read further down.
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
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("Value", Value) || a.read("Extension", Extension) || a.read("AdjustSupported", AdjustSupported);
    });
    return true;
}

bool TMAUTypeList::Read_MAUTypeList(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("ExtensionSupported", ExtensionSupported); });
    // Only the items decide the result; ExtensionSupported is stored first and cannot fail the
    // list.
    return readList(element, "MAUTypeItem", MAUTypeItemList, &TMAUTypeItem::Read_MAUTypeItem);
}

// Reads what a port has regardless of its subslot. It runs in three steps, plain attributes,
// strict delays, remaining attributes and lists, so after a false result the object is only partly
// filled and should not be used.
bool TPortSubmoduleItemBase::Read_PortSubmoduleItemBase(pugi::xml_node element)
{
    // The identification is stored before the delays are checked, so ID and SubmoduleIdentNumber
    // are already set when a delay is refused.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("SubmoduleIdentNumber", SubmoduleIdentNumber) || a.read("MAUType", MAUType)
            || a.read("MAUTypes", MAUTypes) || a.read("FiberOpticTypes", FiberOpticTypes);
    });
    // The two delays must be numbers when given: a port with another delay cannot be timed.
    if (!readStrictAttribute(element, "MaxPortTxDelay", MaxPortTxDelay)
        || !readStrictAttribute(element, "MaxPortRxDelay", MaxPortRxDelay))
        return false;
    // This second pass over the same attributes runs only when both delays were accepted. After a
    // refusal, the flags and records named here keep their defaults.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("PortDeactivationSupported", PortDeactivationSupported)
            || a.read("LinkStateDiagnosisCapability", LinkStateDiagnosisCapability)
            || a.read("PowerBudgetControlSupported", PowerBudgetControlSupported)
            || a.read("SupportsRingportConfig", SupportsRingportConfig)
            || a.read("IsDefaultRingport", IsDefaultRingport)
            || a.read("SupportsMRP_InterconnPortConfig", SupportsMRP_InterconnPortConfig)
            || a.read("ParameterizationDisallowed", ParameterizationDisallowed)
            || a.read("Writeable_IM_Records", Writeable_IM_Records) || a.read("IM5_Supported", IM5_Supported)
            || a.read("CheckMAUTypeSupported", CheckMAUTypeSupported)
            || a.read("CheckMAUTypeDifferenceSupported", CheckMAUTypeDifferenceSupported)
            || a.read("ShortPreamble100MBitSupported", ShortPreamble100MBitSupported);
    });
    // A broken MAU type list or record list leaves the port usable.
    readChild(element, "MAUTypeList", MAUTypeList, &TMAUTypeList::Read_MAUTypeList);
    // The interface reader treats the same section the other way round: there a broken
    // RecordDataList fails the interface, here it is ignored. Wrapping this call in notFailed and
    // returning it would make ports disappear over their records.
    readChild(element, "RecordDataList", RecordDataList, &TRecordDataList::Read_RecordDataList);
    return true;
}

bool TPortSubmoduleItem::Read_PortSubmoduleItem(pugi::xml_node element)
{
    // The base goes first because it alone can refuse the port. SubslotNumber and TextId are then
    // left untouched.
    if (!Read_PortSubmoduleItemBase(element))
        return false;
    readAttributes(element,
        [&](const GsdmlAttribute &a) { return a.read("SubslotNumber", SubslotNumber) || a.read("TextId", TextId); });
    return true;
}

bool TTimingPropertiesAppRel::Read_TimingProperties(pugi::xml_node element)
{
    // The element is also called TimingProperties, like the one under an interface, but only two
    // attributes are taken here. ReductionRatioPow2 and PreferredSendClock are not picked up at
    // this level.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SendClock", SendClock) || a.read("ReductionRatio", ReductionRatio);
    });
    return true;
}

bool TApplicationRelations::Read_ApplicationRelations(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("AR_BlockVersion", AR_BlockVersion) || a.read("IOCR_BlockVersion", IOCR_BlockVersion)
            || a.read("AlarmCR_BlockVersion", AlarmCR_BlockVersion)
            || a.read("SubmoduleDataBlockVersion", SubmoduleDataBlockVersion);
    });
    // The block versions are stored already; a missing TimingProperties passes, and only a failed
    // one makes the relations fail.
    return notFailed(
        readChild(element, "TimingProperties", TimingProperties, &TTimingPropertiesAppRel::Read_TimingProperties));
}

bool TSystemRedundancy::Read_SystemRedundancy(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("DeviceType", DeviceType) || a.read("MaxSwitchOverTime", MaxSwitchOverTime, 1)
            || a.read("PrimaryAR_OnBothNAPsSupported", PrimaryAR_OnBothNAPsSupported)
            || a.read("RT_InputOnBackupAR_Supported", RT_InputOnBackupAR_Supported)
            || a.read("NumberOfAR_Sets", NumberOfAR_Sets, 1) || a.read("MinRDHT", MinRDHT, 1)
            || a.read("DataInvalidOnBackupAR_Supported", DataInvalidOnBackupAR_Supported)
            || a.read("S2MaxInputOnBackupDelay", S2MaxInputOnBackupDelay, 1)
            || a.read("R2MaxInputOnBackupDelay", R2MaxInputOnBackupDelay, 1);
    });
    // There are no child sections to read, so the result is true even for an element without
    // attributes, and the fields then hold their defaults.
    return true;
}
