/*
 * Declares structures that nest as their XML elements do, each with a Read method that fills it
 * from one element and reports success. Parents own their children, by value in vectors or, where
 * a type can contain itself, through unique_ptr. Numbers start at 0 and strings empty, so a field
 * that its reader does not set cannot be told from one written with that value. A caller normally
 * starts at one of the list types, whose reader descends to the rest.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <pugixml.hpp>

// The value and diagnosis sections of a device description: the named values of parameters, the channel
// diagnosis and process-alarm texts, the unit diagnosis types and the log-book entries. Texts are text
// identifiers, turned into texts by the document's text lookup.

struct TAssign {
    std::string TextId;
    std::string Content;

    bool Read_Assign(pugi::xml_node element);
};

// ID is the name under which parameters point here, through their ValueItemTarget.
struct TValueItem {
    std::string ID;
    std::string Help;
    // Read from the Assign elements within Assignments; each pairs a content string with the
    // identifier of its text.
    std::vector<TAssign> AssignmentsList;

    bool Read_ValueItem(pugi::xml_node element);
};

struct TValueList {
    std::vector<TValueItem> ValueItemList;

    bool Read_ValueList(pugi::xml_node element);
};

// An added value of an extended diagnosis or of a process-alarm reason (a DataItem element).
struct TExtChannelAddValue {
    // One byte wide, unlike the 16-bit error types and reasons of the items that hold these
    // values.
    std::uint8_t Id = 0;
    std::string DataType;

    bool Read_ExtChannelAddValue(pugi::xml_node element);
};
using TProcessAlarmReasonAddValue = TExtChannelAddValue;

// The lower level of a diagnosis: it sits in the ExtChannelDiagList of a plain or a system-defined
// item.
struct TExtChannelDiagItem {
    std::uint16_t ErrorType = 0;
    // Kept as the written string; it is not split or checked here.
    std::string MaintenanceAlarmState;
    std::string Name;
    std::string Help;
    std::vector<TExtChannelAddValue> ExtChannelAddValueList;

    bool Read_ExtChannelDiagItem(pugi::xml_node element);
};

// Holds plain extended items only, so it needs neither variants nor pointers and stays copyable.
struct TChannelDiagItem {
    std::uint16_t ErrorType = 0;
    std::string MaintenanceAlarmState;
    std::string Name;
    std::string Help;
    std::vector<TExtChannelDiagItem> ExtChannelDiagList;

    bool Read_ChannelDiagItem(pugi::xml_node element);
};

// Inherits the texts and the extended list unchanged and adds the API number.
struct TProfileChannelDiagItem : TChannelDiagItem {
    std::uint32_t API = 0;

    bool Read_ProfileChannelDiagItem(pugi::xml_node element);
};

// Declared ahead because the next struct refers to it while it in turn derives from that struct.
// Neither can be complete before the other is named.
struct TProfileExtChannelDiagItem;

// Carries no Name or Help of its own. The variant holds profile items through unique_ptr, since an
// incomplete type cannot be stored by value.
struct TSystemDefinedChannelDiagItem {
    std::uint16_t ErrorType = 0;
    // Extended items of both kinds, in the order met.
    std::vector<std::variant<TExtChannelDiagItem, std::unique_ptr<TProfileExtChannelDiagItem>>> ExtChannelDiagList;

    // The four members are declared here and defined in the source file, where the profile item is
    // complete. Declaring the moves also rules out copying, so a list of these items has to be
    // moved.
    TSystemDefinedChannelDiagItem();
    TSystemDefinedChannelDiagItem(TSystemDefinedChannelDiagItem &&) noexcept;
    TSystemDefinedChannelDiagItem &operator=(TSystemDefinedChannelDiagItem &&) noexcept;
    ~TSystemDefinedChannelDiagItem();

    bool Read_SystemDefinedChannelDiagItem(pugi::xml_node element);
};

// Inherits an ExtChannelDiagList of its own, which makes the structure recursive.
struct TProfileExtChannelDiagItem : TSystemDefinedChannelDiagItem {
    std::uint32_t API = 0;

    bool Read_ProfileExtChannelDiagItem(pugi::xml_node element);
};

// One vector for each kind, so code that walks them sees the items grouped by kind and not in
// document order.
struct TChannelDiagList {
    std::vector<TChannelDiagItem> ChannelDiagItemList;
    std::vector<TSystemDefinedChannelDiagItem> SystemDefinedChannelDiagItemList;
    std::vector<TProfileChannelDiagItem> ProfileChannelDiagItemList;

    bool Read_ChannelDiagList(pugi::xml_node element);
};

// Counterpart of TExtChannelDiagItem for process alarms, identified by Reason.
struct TExtChannelProcessAlarmItem {
    std::uint16_t Reason = 0;
    std::string Name;
    std::string Help;
    std::vector<TProcessAlarmReasonAddValue> ProcessAlarmReasonAddValueList;

    bool Read_ExtChannelProcessAlarmItem(pugi::xml_node element);
};

struct TChannelProcessAlarmItem {
    std::uint16_t Reason = 0;
    std::string Name;
    std::string Help;
    std::vector<TExtChannelProcessAlarmItem> ExtChannelProcessAlarmList;

    bool Read_ChannelProcessAlarmItem(pugi::xml_node element);
};

// Needed by the alias below, which the base class of this type uses before the type can be
// defined.
struct TProfileExtChannelProcessAlarmItem;
// Extended process alarms of both kinds, in the order met.
using ExtProcessAlarmList
    = std::vector<std::variant<TExtChannelProcessAlarmItem, std::unique_ptr<TProfileExtChannelProcessAlarmItem>>>;

// Stands alone with its own API and texts, because its extended list mixes plain and profile
// alarms while that of TChannelProcessAlarmItem does not.
struct TProfileChannelProcessAlarmItem {
    std::uint32_t API = 0;
    std::uint16_t Reason = 0;
    std::string Name;
    std::string Help;
    ExtProcessAlarmList ExtChannelProcessAlarmList;

    // Defined in the source file for the sake of the incomplete type in ExtProcessAlarmList.
    TProfileChannelProcessAlarmItem();
    TProfileChannelProcessAlarmItem(TProfileChannelProcessAlarmItem &&) noexcept;
    TProfileChannelProcessAlarmItem &operator=(TProfileChannelProcessAlarmItem &&) noexcept;
    ~TProfileChannelProcessAlarmItem();

    bool Read_ProfileChannelProcessAlarmItem(pugi::xml_node element);
};

// Has no texts of its own, just a Reason and the mixed list, and is the base of the extended
// profile alarm.
struct TSystemDefinedChannelProcessAlarmItem {
    std::uint16_t Reason = 0;
    ExtProcessAlarmList ExtChannelProcessAlarmList;

    TSystemDefinedChannelProcessAlarmItem();
    TSystemDefinedChannelProcessAlarmItem(TSystemDefinedChannelProcessAlarmItem &&) noexcept;
    TSystemDefinedChannelProcessAlarmItem &operator=(TSystemDefinedChannelProcessAlarmItem &&) noexcept;
    ~TSystemDefinedChannelProcessAlarmItem();

    bool Read_SystemDefinedChannelProcessAlarmItem(pugi::xml_node element);
};

// Recursive through the list it inherits, like TProfileExtChannelDiagItem.
struct TProfileExtChannelProcessAlarmItem : TSystemDefinedChannelProcessAlarmItem {
    std::uint32_t API = 0;

    bool Read_ProfileExtChannelProcessAlarmItem(pugi::xml_node element);
};

struct TChannelProcessAlarmList {
    // Despite the singular names, these three members are lists, one for each kind of alarm.
    std::vector<TChannelProcessAlarmItem> ChannelProcessAlarmItem;
    std::vector<TSystemDefinedChannelProcessAlarmItem> SystemDefinedChannelProcessAlarmItem;
    std::vector<TProfileChannelProcessAlarmItem> ProfileChannelProcessAlarmItem;

    bool Read_ChannelProcessAlarmList(pugi::xml_node element);
};

// Describes where a value lies in the diagnosis data and, through ValueItemTarget, which
// TValueItem names its contents.
struct TValueItemReference {
    std::string ValueItemTarget;
    std::uint32_t ByteOffset = 0;
    std::uint32_t BitOffset = 0;
    std::uint32_t BitLength = 0;
    std::string TextId;
    std::uint16_t Length = 0;
    std::string DataType;
    std::string DefaultValue;

    bool Read_ValueItemReference(pugi::xml_node element);
};

struct TUnitDiagTypeItem {
    std::uint16_t UserStructureIdentifier = 0;
    std::string Name;
    std::string Help;
    // Filled from the Ref elements directly below the item.
    std::vector<TValueItemReference> ValueItemReferenceList;

    bool Read_UnitDiagTypeItem(pugi::xml_node element);
};

// Its base is complete and does not contain it, so the variant in TUnitDiagTypeList can hold it by
// value.
struct TProfileUnitDiagTypeItem : TUnitDiagTypeItem {
    std::uint32_t API = 0;

    bool Read_ProfileUnitDiagTypeItem(pugi::xml_node element);
};

struct TUnitDiagTypeList {
    // Items of both kinds, in document order.
    std::vector<std::variant<TUnitDiagTypeItem, TProfileUnitDiagTypeItem>> UnitDiagTypeList;

    bool Read_UnitDiagTypeList(pugi::xml_node element);
};

struct TErrorCode2Value {
    std::string Name;
    std::string Help;

    bool Read_ErrorCode2Value(pugi::xml_node element);
};

struct TErrorCode2Item {
    std::uint8_t ErrorCode2 = 0;
    std::string Name;
    std::string Help;

    bool Read_ErrorCode2Item(pugi::xml_node element);
};

struct TLogBookEntryItem {
    std::uint32_t Status = 0;
    // Null when the entry has no ErrorCode2Value element, so test it before use.
    std::unique_ptr<TErrorCode2Value> ErrorCode2Value;
    std::vector<TErrorCode2Item> ErrorCode2List;

    bool Read_LogBookEntryItem(pugi::xml_node element);
};

struct TLogBookEntryList {
    std::vector<TLogBookEntryItem> LogBookEntryList;

    bool Read_LogBookEntryList(pugi::xml_node element);
};
