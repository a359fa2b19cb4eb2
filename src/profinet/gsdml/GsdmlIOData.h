#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

// A submodule's IO data and its other optional content: isochronous mode, slot cluster, energy saving and
// reporting-system events. The IO data gives the byte lengths of the submodule's input and output areas.

struct TBitDataItem {
    std::uint8_t BitOffset = 0;
    std::string TextId;

    bool Read_BitDataItem(pugi::xml_node element);
};

struct TDataItem {
    std::string DataType;
    std::uint16_t Length = 0;
    bool UseAsBits = false;
    bool Subordinate = false;
    std::string TextId;
    std::vector<TBitDataItem> BitDataItemList;

    bool Read_DataItem(pugi::xml_node element);
    // The byte length: Length when it is set, else the size of the data type (0 for a type it does not know).
    int GetLenData() const;
};

struct TData {
    std::uint16_t BitOffset = 0;
    std::uint16_t BitLength = 0;

    bool Read_Data(pugi::xml_node element);
};

struct TQuality {
    std::uint16_t BitOffset = 0;
    std::string Format;
    bool OppositeDirection = false;

    bool Read_Quality(pugi::xml_node element);
};

struct TChannel {
    std::uint16_t Number = 0;
    TData Data;
    std::unique_ptr<TQuality> Quality;

    bool Read_Channel(pugi::xml_node element);
};

// An Input or an Output element.
struct TInputOutput {
    std::string Consistency;
    std::vector<TDataItem> DataItemList;
    std::vector<TChannel> ChannelList;

    bool Read_InputOutput(pugi::xml_node element);
};

struct TIOData {
    std::uint8_t F_IO_StructureDescVersion = 0;
    std::uint32_t F_IO_StructureDescCRC = 0;
    std::unique_ptr<TInputOutput> Input;
    std::unique_ptr<TInputOutput> Output;

    bool Read_IOData(pugi::xml_node element);
    // The byte lengths of the input and output areas: the sum of their data items' lengths (channels add nothing).
    int Get_Input() const;
    int Get_Output() const;
};

struct TIsochroneMode {
    std::uint16_t T_DC_Base = 0;
    std::uint16_t T_DC_Min = 0;
    std::uint16_t T_DC_Max = 0;
    std::uint32_t T_IO_Base = 0;
    std::uint32_t T_IO_InputMin = 0;
    std::uint32_t T_IO_OutputMin = 0;
    bool IsochroneModeRequired = false;

    bool Read_IsochroneMode(pugi::xml_node element);
};

struct TSlotCluster {
    std::uint16_t Count = 0;
    std::uint16_t FieldbusType = 0;

    bool Read_SlotCluster(pugi::xml_node element);
};

struct TEnergySavingModeItem {
    std::uint8_t ID = 0;
    std::uint32_t TimeToPause = 0;
    std::uint32_t RTTO = 0;
    std::uint32_t TimeMinLengthOfStay = 0;
    float PowerConsumption = 0;
    float EnergyConsumptionToDestination = 0;
    float EnergyConsumptionToOperation = 0;

    bool Read_EnergySavingModeItem(pugi::xml_node element);
};

struct TEnergySavingModeList {
    std::vector<TEnergySavingModeItem> EnergySavingModeItemList;

    bool Read_EnergySavingModeList(pugi::xml_node element);
};

struct TMeasurementValue {
    std::uint16_t ID = 0;
    std::uint8_t AccuracyDomain = 0;
    std::uint8_t AccuracyClass = 0;

    bool Read_MeasurementValue(pugi::xml_node element);
};

struct TMeasurementItem {
    std::uint16_t Number = 0;
    std::vector<TMeasurementValue> MeasurementValueList;

    bool Read_MeasurementItem(pugi::xml_node element);
};

struct TMeasurementList {
    std::vector<TMeasurementItem> MeasurementItemList;

    bool Read_MeasurementList(pugi::xml_node element);
};

struct TPROFIenergy {
    std::string ProfileVersion;
    std::string EntityClass;
    std::string EntitySubclass;
    bool DynamicTimeAndEnergyValues = false;
    bool PESAP_uses_PROFIenergyASE = false;
    std::unique_ptr<TEnergySavingModeList> EnergySavingModeList;
    std::unique_ptr<TMeasurementList> MeasurementList;

    bool Read_PROFIenergy(pugi::xml_node element);
};

struct TObserver {
    std::string TypeObserver;

    bool Read_Observer(pugi::xml_node element);
};

struct TReportingSystemEvents {
    std::vector<TObserver> ObserverList;

    bool Read_ReportingSystemEvents(pugi::xml_node element);
};
