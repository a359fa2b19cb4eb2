/*
 * Holds interface, port and access-point elements as plain structs, each paired with one reader
 * that fills it from its pugixml node. TInterfaceSubmoduleItem and TPortSubmoduleItem are the
 * large records; the smaller structs hang below them or below TApplicationRelations. The readers
 * share the shape of gsdml::ReadOperation, so readChild, appendItem and readList can run them and
 * act on a false result. Children held by std::unique_ptr are null until created, while a port's
 * lists are plain values that exist from construction.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "profinet/gsdml/GsdmlRecordData.h"

// The network interface and the Ethernet ports of a device, and the access point's own application relations and
// system redundancy.

struct TGeneral {
    std::string DCP_FlashOnceSignalUnit;

    bool Read_General(pugi::xml_node element);
};

// Zero and false are also the starting values, so a field cannot tell an attribute that is missing
// from one written as "0" or "false".
struct TRT_Class3Properties {
    std::string StartupMode;
    std::string ForwardingMode;
    std::uint16_t MaxBridgeDelay = 0;
    std::uint16_t MaxBridgeDelayFFW = 0;
    std::uint16_t MaxDFP_Feed = 0;
    std::uint16_t MaxDFP_Frames = 0;
    bool AlignDFP_Subframes = false;
    bool DFP_OutboundTruncationSupported = false;
    bool DFP_RedundantPathLayoutSupported = false;
    std::uint16_t MaxNumberIR_FrameData = 0;
    std::uint16_t MaxRangeIR_FrameID = 0;
    std::string FragmentationType;
    std::uint16_t MaxRedPeriodLength = 0;
    std::uint16_t MinFSO = 0;
    std::uint16_t MinRTC3_Gap = 0;
    // Wider than the 16-bit fields around it. Stored through narrowed, 70000 stays 70000 here but
    // would become 4464 (70000 - 65536) in a std::uint16_t.
    std::uint32_t MinYellowTime = 0;
    std::uint16_t YellowSafetyMargin = 0;
    std::uint32_t MaxRetentionTime = 0;

    bool Read_RT_Class3Properties(pugi::xml_node element);
};

struct TSynchronisationMode {
    std::string SupportedRole;
    std::uint16_t MaxLocalJitter = 0;
    std::uint16_t T_PLL_MAX = 0;
    std::uint16_t PeerToPeerJitter = 0;
    std::string SupportedSyncProtocols;

    bool Read_SynchronisationMode(pugi::xml_node element);
};

// The interface's timing: send clocks and reduction ratios as written (blank-separated numbers).
struct TTimingProperties {
    // Kept as text because it can hold several numbers; forEachToken with a blank as separator
    // turns "32 64" into the tokens "32" and "64".
    std::string SendClock;
    std::string ReductionRatio;
    std::string ReductionRatioPow2;
    std::uint16_t PreferredSendClock = 0;

    bool Read_TimingProperties(pugi::xml_node element);
};

// Unrelated to TTimingProperties as a type, despite the shared field names, so the reader of one
// cannot be passed to readChild for the other.
struct TRT_Class3TimingProperties {
    std::string SendClock;
    std::string ReductionRatio;
    std::string ReductionRatioPow2;
    std::uint16_t MaxReductionRatioIsochroneMode = 0;
    std::uint16_t PreferredSendClock = 0;

    bool Read_RT_Class3TimingProperties(pugi::xml_node element);
};

// The ApplicationRelations element under an interface.
struct TApplicationRelationsIntSubItem {
    std::string StartupMode;
    std::uint16_t NumberOfAdditionalInputCR = 0;
    std::uint16_t NumberOfAdditionalOutputCR = 0;
    std::uint16_t NumberOfAdditionalMulticastProviderCR = 0;
    std::uint16_t NumberOfMulticastConsumerCR = 0;
    bool PullModuleAlarmSupported = false;
    std::uint16_t NumberOfAR = 0;
    // The two timing objects are independent: either may be null while the other is set, so test
    // each before use.
    std::unique_ptr<TTimingProperties> TimingProperties;
    std::unique_ptr<TRT_Class3TimingProperties> RT_Class3TimingProperties;

    bool Read_ApplicationRelationsIntSubItem(pugi::xml_node element);
};

struct TInterconnection {
    std::string SupportedMRP_InterconnRole;
    // Eight bits wide: narrowed turns 300 into 44. Streams print a std::uint8_t as a character, so
    // cast it before writing it out.
    std::uint8_t MaxMRP_InterconnInstances = 0;

    bool Read_Interconnection(pugi::xml_node element);
};

struct TMediaRedundancy {
    std::string SupportedRole;
    std::string SupportedMultipleRole;
    std::uint8_t MaxMRP_Instances = 0;
    bool MRPD_Supported = false;
    bool MRT_Supported = false;
    bool AdditionalProtocolsSupported = false;
    bool AdditionalForwardingRulesSupported = false;
    // Lies behind two pointers when reached from TInterfaceSubmoduleItem; MediaRedundancy must be
    // tested before this one.
    std::unique_ptr<TInterconnection> Interconnection;

    bool Read_MediaRedundancy(pugi::xml_node element);
};

// Can be moved but not copied, because the children are held by std::unique_ptr. A move leaves
// those pointers null in the source.
struct TInterfaceSubmoduleItem {
    std::string ID;
    // Large values depend on the notation under setField: "0x80000001" passes through a negative
    // int32 and comes back as 2147483649, while the decimal "2147483649" does not fit the signed
    // range and gives the fallback.
    std::uint32_t SubmoduleIdentNumber = 0;
    std::string TextId;
    std::uint16_t SubslotNumber = 0;
    // This name is a prefix of the next one. GsdmlAttribute::read compares the length as well, so
    // the two attributes cannot land in each other's field.
    std::string SupportedRT_Class;
    std::string SupportedRT_Classes;
    // The truth rule knows only the word TRUE, so an attribute written as "1" gives false here and
    // in the other bool fields.
    bool IsochroneModeSupported = false;
    std::string IsochroneModeInRT_Classes;
    std::string SupportedProtocols;
    bool NetworkComponentDiagnosisSupported = false;
    bool DCP_HelloSupported = false;
    bool PTP_BoundarySupported = false;
    bool DCP_BoundarySupported = false;
    bool MulticastBoundarySupported = false;
    bool ParameterizationDisallowed = false;
    bool DelayMeasurementSupported = false;
    std::string Writeable_IM_Records;
    bool IM5_Supported = false;
    std::uint16_t MaxFrameStartTime = 0;
    std::uint16_t MinNRT_Gap = 0;
    bool PDEV_CombinedObjectSupported = false;
    bool UsesStaticARP_CacheEntries = false;
    // Declared by the model but read from nothing: they stay false.
    bool TimeSynchronisation = false;
    bool ReportingSystem = false;
    std::unique_ptr<TGeneral> General;
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TRT_Class3Properties> RT_Class3Properties;
    std::unique_ptr<TSynchronisationMode> SynchronisationMode;
    std::unique_ptr<TApplicationRelationsIntSubItem> ApplicationRelationsIntSubItem;
    std::unique_ptr<TMediaRedundancy> MediaRedundancy;

    bool Read_InterfaceSubmoduleItem(pugi::xml_node element);
};

struct TMAUTypeItem {
    std::uint16_t Value = 0;
    std::uint16_t Extension = 0;
    bool AdjustSupported = false;

    bool Read_MAUTypeItem(pugi::xml_node element);
};

struct TMAUTypeList {
    bool ExtensionSupported = false;
    // When filled through readList, an item that fails is removed and ends the walk, but the items
    // before it stay in the list.
    std::vector<TMAUTypeItem> MAUTypeItemList;

    bool Read_MAUTypeList(pugi::xml_node element);
};

struct TPortSubmoduleItemBase {
    std::string ID;
    std::uint32_t SubmoduleIdentNumber = 0;
    std::string MAUType;
    std::string MAUTypes;
    std::string FiberOpticTypes;
    std::uint16_t MaxPortTxDelay = 0;
    std::uint16_t MaxPortRxDelay = 0;
    bool PortDeactivationSupported = false;
    std::string LinkStateDiagnosisCapability;
    bool PowerBudgetControlSupported = false;
    bool SupportsRingportConfig = false;
    bool IsDefaultRingport = false;
    bool SupportsMRP_InterconnPortConfig = false;
    bool ParameterizationDisallowed = false;
    std::string Writeable_IM_Records;
    bool IM5_Supported = false;
    bool CheckMAUTypeSupported = false;
    bool CheckMAUTypeDifferenceSupported = false;
    bool ShortPreamble100MBitSupported = false;
    // Held by value, so both list types must be complete above this point, and an absent element
    // looks the same as an empty one.
    TMAUTypeList MAUTypeList;
    TRecordDataList RecordDataList;

    bool Read_PortSubmoduleItemBase(pugi::xml_node element);
};

// The base has no virtual functions: copying a port into a TPortSubmoduleItemBase loses the two
// fields below, and deleting one through a base pointer is undefined.
struct TPortSubmoduleItem : TPortSubmoduleItemBase {
    std::uint16_t SubslotNumber = 0;
    std::string TextId;

    // List helpers need a reader declared in this struct. The address of the inherited reader has
    // the base class's type, so readList could not deduce one item type from it and a vector of
    // TPortSubmoduleItem.
    bool Read_PortSubmoduleItem(pugi::xml_node element);
};

// The TimingProperties element under an access point's ApplicationRelations: without attributes it keeps the
// usual send clock and reduction ratios.
struct TTimingPropertiesAppRel {
    // Only a missing attribute keeps this text; setField would replace it with an empty one for
    // SendClock="".
    std::string SendClock = "32";
    std::string ReductionRatio = "1 2 4 8 16 32 64 128 256 512";

    bool Read_TimingProperties(pugi::xml_node element);
};

// The ApplicationRelations element under an access point.
struct TApplicationRelations {
    std::uint16_t AR_BlockVersion = 0;
    std::uint16_t IOCR_BlockVersion = 0;
    std::uint16_t AlarmCR_BlockVersion = 0;
    std::uint16_t SubmoduleDataBlockVersion = 0;
    // Null is different from an object holding the default texts: the defaults exist only once the
    // object has been created.
    std::unique_ptr<TTimingPropertiesAppRel> TimingProperties;

    bool Read_ApplicationRelations(pugi::xml_node element);
};

// Several numbers start at 1 instead of 0. GsdmlAttribute::read without a fallback stores 0 for a
// value that does not convert, so keeping 1 in that case takes an explicit fallback argument.
struct TSystemRedundancy {
    std::string DeviceType;
    std::uint16_t MaxSwitchOverTime = 1;
    bool PrimaryAR_OnBothNAPsSupported = false;
    bool RT_InputOnBackupAR_Supported = false;
    std::uint8_t NumberOfAR_Sets = 1;
    std::uint16_t MinRDHT = 1;
    bool DataInvalidOnBackupAR_Supported = false;
    std::uint16_t S2MaxInputOnBackupDelay = 1;
    std::uint16_t R2MaxInputOnBackupDelay = 1;

    bool Read_SystemRedundancy(pugi::xml_node element);
};
