/*
 * Fills the structures for a submodule's IO data, isochronous mode, slot cluster, PROFIenergy data
 * and reporting-system events from pugixml elements, and works out the byte lengths of the input
 * and output areas. Readers take an element's own attributes first and then descend into its
 * children, handing a bool back to the caller. Some pass a child's failure upwards, others drop
 * it, so the return expression of a reader decides how far a broken child reaches. The lengths are
 * computed on request from the stored data items, so they mean something only after the IO data
 * has been read.
 */
#include "profinet/gsdml/GsdmlIOData.h"

#include <array>
#include <numeric>
#include <string_view>

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TBitDataItem::Read_BitDataItem(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("BitOffset", BitOffset) || a.read("TextId", TextId); });
    // Nothing read above can reject the bit item: an attribute that was not stored leaves the
    // default, offset 0 or an empty TextId.
    return true;
}

bool TDataItem::Read_DataItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("DataType", DataType) || a.read("Length", Length) || a.read("UseAsBits", UseAsBits)
            || a.read("Subordinate", Subordinate) || a.read("TextId", TextId);
    });
    // The attributes are stored before the bits are read, so the result depends on the bit list
    // alone. The bits only describe the item and add nothing to its byte length.
    return readList(element, "BitDataItem", BitDataItemList, &TBitDataItem::Read_BitDataItem);
}

namespace {

// The names view string literals, which live as long as the program, so the table can be constexpr
// and needs no allocation.
struct DataTypeSize {
    std::string_view name;
    int size;
};

// Names compared exactly, in this order ("TimeStamp" comes after the 8-byte names).
constexpr std::array DataTypeSizes {DataTypeSize {"Integer8", 1}, DataTypeSize {"Unsigned8", 1},
    DataTypeSize {"Boolean", 1}, DataTypeSize {"Unsigned8_S", 1}, DataTypeSize {"Integer16", 2},
    DataTypeSize {"Unsigned16", 2}, DataTypeSize {"Unsigned8+Unsigned8", 2}, DataTypeSize {"Unsigned16_S", 2},
    DataTypeSize {"Integer16_S", 2}, DataTypeSize {"N2", 2}, DataTypeSize {"V2", 2}, DataTypeSize {"L2", 2},
    DataTypeSize {"R2", 2}, DataTypeSize {"T2", 2}, DataTypeSize {"D2", 2}, DataTypeSize {"E2", 2},
    DataTypeSize {"X2", 2}, DataTypeSize {"Unipolar2.16", 2}, DataTypeSize {"OctetString2+Unsigned8", 3},
    DataTypeSize {"Integer32", 4}, DataTypeSize {"Unsigned32", 4}, DataTypeSize {"Float32", 4},
    DataTypeSize {"TimeOfDay without date indication", 4}, DataTypeSize {"TimeDifference without date indication", 4},
    DataTypeSize {"F_MessageTrailer4Byte", 4}, DataTypeSize {"N4", 4}, DataTypeSize {"T4", 4}, DataTypeSize {"C4", 4},
    DataTypeSize {"X4", 4}, DataTypeSize {"Float32+Status8", 5}, DataTypeSize {"Float32+Unsigned8", 5},
    DataTypeSize {"F_MessageTrailer5Byte", 5}, DataTypeSize {"TimeOfDay with date indication", 6},
    DataTypeSize {"TimeDifference with date indication", 6}, DataTypeSize {"Date", 7}, DataTypeSize {"Integer64", 8},
    DataTypeSize {"Unsigned64", 8}, DataTypeSize {"Float64", 8}, DataTypeSize {"NetworkTime", 8},
    DataTypeSize {"NetworkTimeDifference", 8}, DataTypeSize {"TimeStampDifferenceShort", 8},
    DataTypeSize {"TimeStamp", 6}, DataTypeSize {"TimeStampDifference", 6}};

int inputOutputLength(const std::unique_ptr<TInputOutput> &data)
{
    // A direction that was never read has a null pointer and counts as 0 bytes, so callers need no
    // check of their own.
    if (!data)
        return 0;
    // The starting value 0 makes the sum an int, wider than the 16-bit Length. For example, an
    // Unsigned16 without Length, a Float32+Status8 without Length and an item with Length 10 give
    // 2 + 5 + 10 = 17.
    return std::accumulate(data->DataItemList.begin(), data->DataItemList.end(), 0,
        [](int sum, const TDataItem &item) { return sum + item.GetLenData(); });
}

} // namespace

int TDataItem::GetLenData() const
{
    // A Length of 0 stands for "not given". Any other value wins over the type: Length 4 with
    // DataType Unsigned8 gives 4, not 1.
    if (Length != 0)
        return Length;
    for (const DataTypeSize &type : DataTypeSizes) {
        // The comparison is case-sensitive and covers the whole name, so "unsigned8" finds
        // nothing. No name occurs twice in the table, so the order of the entries does not affect
        // the result.
        if (type.name == DataType)
            return type.size;
    }
    // An unknown type without a Length silently adds 0 to the area's sum; the caller cannot tell
    // it from an empty item.
    return 0;
}

bool TData::Read_Data(pugi::xml_node element)
{
    readAttributes(element,
        [&](const GsdmlAttribute &a) { return a.read("BitOffset", BitOffset) || a.read("BitLength", BitLength); });
    return true;
}

bool TQuality::Read_Quality(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("BitOffset", BitOffset) || a.read("Format", Format)
            || a.read("OppositeDirection", OppositeDirection);
    });
    return true;
}

bool TChannel::Read_Channel(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Number", Number); });
    // Data is the one part a channel cannot do without. When it is refused, Quality is not read
    // and the channel is reported as failed.
    if (!requiredRead(readChild(element, "Data", Data, &TData::Read_Data)))
        return false;
    // The result is dropped on purpose of the rule above: Quality is optional, and trouble in it
    // does not cost the channel.
    readChild(element, "Quality", Quality, &TQuality::Read_Quality);
    return true;
}

bool TInputOutput::Read_InputOutput(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Consistency", Consistency); });
    // Data items and channels may be mixed under one element. They go into separate lists, so
    // their order relative to each other is not kept.
    return forEachElement(element, [&](pugi::xml_node child) {
        const std::string_view name = child.name();
        if (name == "DataItem")
            return appendItem(DataItemList, child, &TDataItem::Read_DataItem);
        if (name == "Channel")
            return appendItem(ChannelList, child, &TChannel::Read_Channel);
        // A child of another name counts as accepted, so it does not make the whole direction
        // fail.
        return true;
    });
}

bool TIOData::Read_IOData(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("F_IO_StructureDescVersion", F_IO_StructureDescVersion)
            || a.read("F_IO_StructureDescCRC", F_IO_StructureDescCRC);
    });
    // Input comes first, and && stops at a failure: a broken Input leaves Output unread, and on a
    // fresh object Get_Output then gives 0. A direction that is merely absent is no failure.
    return notFailed(readChild(element, "Input", Input, &TInputOutput::Read_InputOutput))
        && notFailed(readChild(element, "Output", Output, &TInputOutput::Read_InputOutput));
}

int TIOData::Get_Input() const
{
    return inputOutputLength(Input);
}

int TIOData::Get_Output() const
{
    return inputOutputLength(Output);
}

bool TIsochroneMode::Read_IsochroneMode(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("T_DC_Base", T_DC_Base) || a.read("T_DC_Min", T_DC_Min) || a.read("T_DC_Max", T_DC_Max)
            || a.read("T_IO_Base", T_IO_Base) || a.read("T_IO_InputMin", T_IO_InputMin)
            || a.read("T_IO_OutputMin", T_IO_OutputMin) || a.read("IsochroneModeRequired", IsochroneModeRequired);
    });
    return true;
}

bool TSlotCluster::Read_SlotCluster(pugi::xml_node element)
{
    readAttributes(element,
        [&](const GsdmlAttribute &a) { return a.read("Count", Count) || a.read("FieldbusType", FieldbusType); });
    return true;
}

bool TEnergySavingModeItem::Read_EnergySavingModeItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("TimeToPause", TimeToPause) || a.read("RTTO", RTTO)
            || a.read("TimeMinLengthOfStay", TimeMinLengthOfStay) || a.read("PowerConsumption", PowerConsumption)
            || a.read("EnergyConsumptionToDestination", EnergyConsumptionToDestination)
            || a.read("EnergyConsumptionToOperation", EnergyConsumptionToOperation);
    });
    return true;
}

bool TEnergySavingModeList::Read_EnergySavingModeList(pugi::xml_node element)
{
    return readList(
        element, "EnergySavingModeItem", EnergySavingModeItemList, &TEnergySavingModeItem::Read_EnergySavingModeItem);
}

bool TMeasurementValue::Read_MeasurementValue(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("AccuracyDomain", AccuracyDomain) || a.read("AccuracyClass", AccuracyClass);
    });
    return true;
}

bool TMeasurementItem::Read_MeasurementItem(pugi::xml_node element)
{
    // Number goes through the strict reader, unlike the attributes of the values below it. If it
    // is refused, the value list is not read and stays as it was.
    return readStrictAttribute(element, "Number", Number)
        && readList(element, "MeasurementValue", MeasurementValueList, &TMeasurementValue::Read_MeasurementValue);
}

bool TMeasurementList::Read_MeasurementList(pugi::xml_node element)
{
    return readList(element, "MeasurementItem", MeasurementItemList, &TMeasurementItem::Read_MeasurementItem);
}

bool TPROFIenergy::Read_PROFIenergy(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ProfileVersion", ProfileVersion) || a.read("EntityClass", EntityClass)
            || a.read("EntitySubclass", EntitySubclass)
            || a.read("DynamicTimeAndEnergyValues", DynamicTimeAndEnergyValues)
            || a.read("PESAP_uses_PROFIenergyASE", PESAP_uses_PROFIenergyASE);
    });
    // Neither list's result is used, so a broken energy-saving list does not keep the measurement
    // list from being read, and the attributes stored above stay available.
    readChild(element, "EnergySavingModeList", EnergySavingModeList, &TEnergySavingModeList::Read_EnergySavingModeList);
    readChild(element, "MeasurementList", MeasurementList, &TMeasurementList::Read_MeasurementList);
    return true;
}

bool TObserver::Read_Observer(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("TypeObserver", TypeObserver); });
    return true;
}

bool TReportingSystemEvents::Read_ReportingSystemEvents(pugi::xml_node element)
{
    // Observers carry a single attribute and their reader returns true whatever it holds, so an
    // unfamiliar TypeObserver is not rejected here.
    return readList(element, "Observer", ObserverList, &TObserver::Read_Observer);
}
