#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

// The parameter records of a submodule: each record's index, length, constant bytes and editable parameters, and
// the F-parameter record of a safety submodule.

struct TRecordDataConst {
    std::string Data; // byte values separated by commas, as written
    std::int32_t ByteOffset = 0;

    bool Read_RecordDataConst(pugi::xml_node element);
};

struct TRecordDataReference {
    std::string ID;
    std::string TextId;
    std::string ValueItemTarget;
    std::uint32_t ByteOffset = 0;
    std::int32_t BitOffset = 0;
    std::string DataType;
    std::uint16_t Length = 0;
    std::int32_t BitLength = 0;
    std::string DefaultValue;
    std::string AllowedValues;
    bool Changeable = true;
    bool Visible = true;

    bool Read_RecordDataReference(pugi::xml_node element);
};

struct TParameterRecordDataItem {
    // The longest record a description may declare: a record's length is later a buffer of that many bytes, so a
    // file asking for more is refused rather than allocated.
    static constexpr std::int32_t MaxLength = 65535;

    std::uint16_t Index_ = 0;
    std::uint16_t TransferSequence = 0;
    bool ChangeableWithBump = false;
    std::int32_t Len = 0;
    std::string Name;
    std::vector<TRecordDataConst> RecordDataConstList;
    std::vector<TRecordDataReference> RecordDataReferenceList;

    bool Read_ParameterRecordDataItem(pugi::xml_node element);
    // The record's Len bytes, zero where no constant sets them, as "0x01,0xFF,..." (empty for a length of 0). No
    // value for a length outside 0..MaxLength.
    std::optional<std::string> GetConstData() const;
};

// The shape of every F-parameter: a default value of its kind, the allowed values as written, and whether the
// parameter may be changed and is shown, with defaults that differ between the parameters.
template<class Value, bool ChangeableByDefault, bool VisibleByDefault> struct TF_Parameter {
    Value DefaultValue {};
    std::string AllowedValues;
    bool Changeable = ChangeableByDefault;
    bool Visible = VisibleByDefault;

    bool Read_F_Parameter(pugi::xml_node element);
};

using TF_Check_iPar = TF_Parameter<std::string, false, false>;
using TF_SIL = TF_Parameter<std::string, true, true>;
using TF_CRC_Length = TF_Parameter<std::string, false, false>;
using TF_CRC_Seed = TF_Parameter<std::string, false, true>;
using TF_Passivation = TF_Parameter<std::string, false, true>;
using TF_Block_ID = TF_Parameter<std::int32_t, false, true>;
using TF_Par_Version = TF_Parameter<std::int32_t, false, true>;
using TF_Source_Add = TF_Parameter<std::uint16_t, true, true>;
using TF_Dest_Add = TF_Parameter<std::uint16_t, true, true>;
using TF_WD_Time = TF_Parameter<std::uint16_t, true, true>;
using TF_Par_CRC = TF_Parameter<std::uint16_t, true, true>;
using TF_iPar_CRC = TF_Parameter<std::uint32_t, true, true>;

struct TF_ParameterRecordDataItem {
    std::uint16_t F_ParamDescCRC = 0;
    std::string F_SupportedParameters;
    std::uint16_t Index = 0;
    std::uint16_t TransferSequence = 0;
    bool ChangeableWithBump = false;
    TF_Check_iPar F_Check_iPar;
    TF_SIL F_SIL;
    TF_CRC_Length F_CRC_Length;
    std::unique_ptr<TF_CRC_Seed> F_CRC_Seed;
    std::unique_ptr<TF_Passivation> F_Passivation;
    TF_Block_ID F_Block_ID;
    TF_Par_Version F_Par_Version;
    TF_Source_Add F_Source_Add;
    TF_Dest_Add F_Dest_Add;
    TF_WD_Time F_WD_Time;
    TF_Par_CRC F_Par_CRC;
    std::unique_ptr<TF_iPar_CRC> F_iPar_CRC;

    bool Read_F_ParameterRecordDataItem(pugi::xml_node element);
};

struct TRecordDataList {
    std::unique_ptr<TF_ParameterRecordDataItem> F_ParameterRecordDataItem;
    std::vector<TParameterRecordDataItem> ParameterRecordDataItemList;

    bool Read_RecordDataList(pugi::xml_node element);
};
