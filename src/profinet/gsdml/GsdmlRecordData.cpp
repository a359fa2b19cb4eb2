/*
 * Reads the parameter records of a submodule and renders their constant bytes as text.
 * TRecordDataList reads one optional F-parameter record, then the ordinary records, each of which
 * collects its Const and Ref children in two lists. GetConstData later lays the Const values over
 * a zeroed buffer of the record's length. Attributes are read before children, so a record that
 * fails on a child still holds its attributes.
 */
#include "profinet/gsdml/GsdmlRecordData.h"

#include <string_view>

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TRecordDataConst::Read_RecordDataConst(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("Data", Data) || a.read("ByteOffset", ByteOffset); });
    return true;
}

bool TRecordDataReference::Read_RecordDataReference(pugi::xml_node element)
{
    // The chain stops at the first matching name. An attribute that matches none is ignored, and a
    // field whose attribute is missing keeps its value.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("TextId", TextId) || a.read("ValueItemTarget", ValueItemTarget)
            || a.read("ByteOffset", ByteOffset) || a.read("BitOffset", BitOffset) || a.read("DataType", DataType)
            || a.read("Length", Length) || a.read("BitLength", BitLength) || a.read("DefaultValue", DefaultValue)
            || a.read("AllowedValues", AllowedValues) || a.read("Changeable", Changeable) || a.read("Visible", Visible);
    });
    return true;
}

bool TParameterRecordDataItem::Read_ParameterRecordDataItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("Index", Index_) || a.read("TransferSequence", TransferSequence)
            || a.read("ChangeableWithBump", ChangeableWithBump) || a.read("Length", Len);
    });
    // Tested before any child is read. Returning false makes readList drop this record and stop.
    if (Len < 0 || Len > MaxLength)
        return false;
    // The result is ignored, so a record without a Name is still accepted.
    readTextId(element, "Name", Name);
    // Each list keeps document order, but how Const and Ref elements were interleaved is lost.
    return forEachElement(element, [&](pugi::xml_node child) {
        const std::string_view name = child.name();
        if (name == "Const")
            return appendItem(RecordDataConstList, child, &TRecordDataConst::Read_RecordDataConst);
        if (name == "Ref")
            return appendItem(RecordDataReferenceList, child, &TRecordDataReference::Read_RecordDataReference);
        return true;
    });
}

// With Len 4 and one Const of ByteOffset 1 and Data "0x0A,300,5", 300 is dropped and 5 takes the
// next place, giving "0x00,0x0A,0x05,0x00". Where Const elements overlap, the later one wins. A
// Len of 0 gives an empty text, not an empty optional.
std::optional<std::string> TParameterRecordDataItem::GetConstData() const
{
    // Repeated here so that the result does not depend on a successful read: a negative Len cast
    // to std::size_t would ask for an enormous buffer.
    if (Len < 0 || Len > MaxLength)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::size_t(Len), 0);
    for (const TRecordDataConst &constant : RecordDataConstList) {
        std::int64_t position = constant.ByteOffset;
        // A value that is dropped (not a byte, or outside the record) takes no position.
        forEachToken(constant.Data, ',', [&](std::string_view token) {
            // A token that does not convert becomes -1, which the range test below drops together
            // with real negatives.
            const std::int32_t value = toGsdmlInteger(token).value_or(-1);
            // The position moves only when a byte is stored, so a Const with a negative ByteOffset
            // never reaches the record and stores nothing.
            if (value >= 0 && value <= 255 && position >= 0 && position < Len)
                bytes[std::size_t(position++)] = std::uint8_t(value);
        });
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    // Five characters for each byte: "0x", two digits and a comma. The first byte has no comma, so
    // three bytes use 14 of the 15 reserved.
    text.reserve(bytes.size() * 5);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ',';
        text += "0x";
        // The high half comes first: 0xA7 gives 'A' from 10, then '7'.
        text += Hex[byte >> 4];
        text += Hex[byte & 0xF];
    }
    return text;
}

// The two flags play no part in reading. DefaultValue is converted by the setField overload for
// Value, so a std::uint16_t keeps only the low 16 bits while a std::string keeps the text
// unchanged.
template<class Value, bool ChangeableByDefault, bool VisibleByDefault>
bool TF_Parameter<Value, ChangeableByDefault, VisibleByDefault>::Read_F_Parameter(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("DefaultValue", DefaultValue) || a.read("AllowedValues", AllowedValues)
            || a.read("Changeable", Changeable) || a.read("Visible", Visible);
    });
    return true;
}

// The reader's body is in this source file, so other files can link only to the combinations
// instantiated here. A parameter type with a new combination needs its own line.
template struct TF_Parameter<std::string, false, false>;
template struct TF_Parameter<std::string, true, true>;
template struct TF_Parameter<std::string, false, true>;
template struct TF_Parameter<std::int32_t, false, true>;
template struct TF_Parameter<std::uint16_t, true, true>;
template struct TF_Parameter<std::uint32_t, true, true>;

// The && chain fixes the reading order and stops at the first required parameter that is absent or
// fails. Without F_CRC_Length, for example, F_CRC_Seed is not read even when present. The comma
// operator discards an optional parameter's result and yields true, so the chain goes on.
bool TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("F_ParamDescCRC", F_ParamDescCRC) || a.read("F_SupportedParameters", F_SupportedParameters)
            || a.read("Index", Index) || a.read("TransferSequence", TransferSequence)
            || a.read("ChangeableWithBump", ChangeableWithBump);
    });
    // Optional parameters are read only while the required ones before them were; their results do not count.
    return requiredRead(readChild(element, "F_Check_iPar", F_Check_iPar, &TF_Check_iPar::Read_F_Parameter))
        && requiredRead(readChild(element, "F_SIL", F_SIL, &TF_SIL::Read_F_Parameter))
        && requiredRead(readChild(element, "F_CRC_Length", F_CRC_Length, &TF_CRC_Length::Read_F_Parameter))
        && (readChild(element, "F_CRC_Seed", F_CRC_Seed, &TF_CRC_Seed::Read_F_Parameter), true)
        && (readChild(element, "F_Passivation", F_Passivation, &TF_Passivation::Read_F_Parameter), true)
        && requiredRead(readChild(element, "F_Block_ID", F_Block_ID, &TF_Block_ID::Read_F_Parameter))
        && requiredRead(readChild(element, "F_Par_Version", F_Par_Version, &TF_Par_Version::Read_F_Parameter))
        && requiredRead(readChild(element, "F_Source_Add", F_Source_Add, &TF_Source_Add::Read_F_Parameter))
        && requiredRead(readChild(element, "F_Dest_Add", F_Dest_Add, &TF_Dest_Add::Read_F_Parameter))
        && requiredRead(readChild(element, "F_WD_Time", F_WD_Time, &TF_WD_Time::Read_F_Parameter))
        && requiredRead(readChild(element, "F_Par_CRC", F_Par_CRC, &TF_Par_CRC::Read_F_Parameter))
        && (readChild(element, "F_iPar_CRC", F_iPar_CRC, &TF_iPar_CRC::Read_F_Parameter), true);
}

// If the second of three parameter records has a Length above MaxLength, the first stays, the
// second is dropped, the third is not read and the result is false. An element without parameter
// records gives true.
bool TRecordDataList::Read_RecordDataList(pugi::xml_node element)
{
    // The F-parameter record is kept whatever it read; only the parameter records decide.
    readChild(element, "F_ParameterRecordDataItem", F_ParameterRecordDataItem,
        &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem);
    return readList(element, "ParameterRecordDataItem", ParameterRecordDataItemList,
        &TParameterRecordDataItem::Read_ParameterRecordDataItem);
}
