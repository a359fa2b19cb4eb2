/*
 * Holds fixed lists of display texts and hands each out as a read-only span. A text's position is
 * its meaning: the scan writer stores numbers such as the dimension and function indices, and
 * these lists give them their words. Reordering or inserting entries therefore changes what stored
 * numbers mean. The arrays are constants with static lifetime, so a span stays valid for the whole
 * run and callers need not copy it.
 */
#include "mbus/MBusValueLists.h"

#include <iterator>

namespace {

// The position corresponds to a record's type_data. Index 21 is "VIF is in ASCII", the one type
// for which the scan writer fills in the VIF_ASCII attribute. The value 65535, used for a record
// without a unit group, lies far outside these 26 entries.
constexpr const char *TypeOfData[] = {
    "Energy (Wh)",
    "Energy (J)",
    "Volume (m³)",
    "Mass (Kg)",
    "On Time",
    "Operating Time",
    "Power (W)",
    "Power (J/h)",
    "Volume Flow (m³/h)",
    "Volume Flow Ext. (m³/min)",
    "Volume Flow Ext. (m³/s)",
    "Mass Flow (Kg/h)",
    "Flow Temperature (°C)",
    "Return Temperature (°C)",
    "Temperature Difference (K)",
    "External Temperature (°C)",
    "Pressure (bar)",
    "Averaging Duration ",
    "Actuality Duration",
    "Type of  Data in VIFE",
    "Time Point",
    "VIF is in ASCII",
    "Unit for H.C.A.",
    "Fabrication No",
    "(Enhanced) Identification",
    "Bus Address",
};

// Minimum comes before maximum here, while scanned records number them the other way round;
// editorFunction in the scan writer swaps 1 and 2 to match.
constexpr const char *FunctionField[] = {
    "Instantaneous Value",
    "Minimun Value",
    "Maximum Value",
    "Value During Error State",
};

// The 24 and 48 bit sizes follow 64, so the index cannot be worked out from the size. dimensionOf
// in the scan writer must return positions in this order.
constexpr const char *Dimension[] = {
    "8",
    "16",
    "32",
    "64",
    "24",
    "48",
    "32 Real",
    "Variable Length",
};

// Text and index are the same number, but the list ends at 10, while a record's device field can
// hold larger values.
constexpr const char *Unit[] = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "10",
};

// Index 0 leaves the value alone, 1 to 6 divide by 10 to the power of the index, and 7 to 12
// multiply by 10 to the power of the index less 6. So 3 is " : 1000" and 8 is " * 100".
constexpr const char *PostOperation[] = {
    "None",
    " : 10",
    " : 100",
    " : 1000",
    " : 10000",
    " : 100000",
    " : 1000000",
    " * 10",
    " * 100",
    " * 1000",
    " * 10000",
    " * 100000",
    " * 1000000",
};

// The 0 that the scan writer puts in its swap attributes reads as "None" here.
constexpr const char *SwapIdent[] = {
    "None",
    "Type 1",
};

// Index 0, which the scan writer stores as Var_List_Type for code 12, is "By Type".
constexpr const char *VarListType[] = {
    "By Type",
    "By Position",
};

// Index 0 means that no VIFE is chosen, which is also the default of a record's Type_Data_Vife.
// Some texts end in a space, and "Volume " and "Volume" are separate entries that differ only in
// that, so trimming the texts or searching by them would confuse the two.
constexpr const char *Vife[] = {
    "Not Selected",
    "Credit of the nominal local legal currency units",
    "Debit of the nominal local legal currency units",
    "Access Number (transmission count)",
    "Medium (as in fixed header)",
    "Manufacturer (as in fixed header)",
    "Parameter set identification",
    "Model/Version",
    "Hardware Version #",
    "Firmware Version #",
    "Software Version #",
    "Customer Location",
    "Customer",
    "Access Code User",
    "Access Code Operator",
    "Access Code System Operator",
    "Access Code Developer",
    "Password",
    "Error flags (binary)",
    "Error mask",
    "Digital Output (binary)",
    "Digital Input (binary)",
    "Baudrate [Baud]",
    "response delay time [bittimes]",
    "Retry",
    "First storage # for cyclic storage",
    "Last storage # for cyclic storage",
    "Size of storage block",
    "Storage interval [sec(s)..day(s)]",
    "Storage interval month(s)",
    "Storage interval year(s)",
    "Duration since last readout[sec(s)..day(s)]",
    "Start (date/time) of tariff",
    "Duration of tariff (nn=01..11:min to day)",
    "Period of tariff [sec(s) to day(s)]",
    "Period of tariff months(s)",
    "Period of tariff year(s)",
    "dimensionless/ no VIF",
    "Volts ",
    "Ampere",
    "Reset counter",
    "Comulation counter",
    "Control signal",
    "Day of week",
    "Week number",
    "Time point of day change",
    "State of parameter activation",
    "Special supplier information",
    "Duration since last comulation [hour(s)..year(s)]",
    "Operation time battery [hour(s)..year(s)]",
    "Date and time of battery change",
    "Energy MWh",
    "Energy GJ",
    "Volume ",
    "Mass",
    "Volume 0,1 feet^3",
    "Volume 0,1 american gallon",
    "Volume 1 american gallon",
    "Volume flow 0,001 american gallon/min",
    "Volume flow 1 american gallon/min",
    "Volume flow 1 american gallon/h",
    "Power MW",
    "Power GJ/h",
    "Flow Temperature",
    "Return Temperature",
    "Temperature Difference",
    "External Temperature",
    "Cold/Warm Temperature Limit °F",
    "Cold/Worm Temperature Limit °C",
    "Cumul. count max power",
    "per second",
    "per minute",
    "per hour",
    "per day",
    "per week",
    "per month",
    "per year",
    "per revolution/measurement",
    "increment per input pulse on input channel",
    "increment per output pulse on output channel",
    "per liter",
    "per m^3",
    "per kg",
    "per K (Kelvin)",
    "per kWh",
    "per GJ",
    "per kW",
    "per (K*l)(Kelvin*liter) ",
    "per V (Volt)",
    "per A (Ampere)",
    "multiplied by sek",
    "multiplied by sek/V",
    "multiplied by sek/A",
    "start date(/time) of",
    "VIF contains uncorrected unit instead of corrected unit",
    "Accumulation only if positive contributions",
    "Accumulation of abs value only if negative contributions",
    "upper/lower limit value",
    "# of exceeds of lower/upper limit",
    "Date(/time) of begin/end of first/last lower/upper limit exceed",
    "Duration of limit exceed",
    "Duration of first/last",
    "Date(/time) of first/last begin/end",
    "Multiplicative currection factor",
    "Additive correction constant * unit of VIF (offset)",
    "Moltiplicative correction factor: 10^3",
    "future value",
    "next VIFE's and data of this block are manufacturer specific",
    "None",
    "Too many DIFE's",
    "Storage number not implemented",
    "Unit number not implemented",
    "Tariff number not implemented",
    "Function not implemented",
    "Data class not implemented",
    "Data size not implemented",
    "Too many VIFE's",
    "Illegal VIF-Group",
    "Illegal VIF-Exponent",
    "VIF/DIF mismatch",
    "Unimplemented action",
    "No data available (undefined value)",
    "Data overflow",
    "Data underflow",
    "Data error",
    "Premature end of record ",
    "Security Key",
    "Remote control (devicespecific e.g. gas valve)",
    "Operator specific data",
    "Time point second (0 to 59)",
    "Data container for wireless M-Bus protocol",
    "Period of nominal data transmissions [sec(s) to day(s)]",
    "RF level units: dBm",
    "Daylight savings (beginning, ending, deviation) data type K",
    "Listening window management data type L",
    "Remaining battery life time (days)",
    "Number times the meter was stopped",
    "Reactive energy",
    "Apparent energy",
    "Energy",
    "Reactive power",
    "Relative humidity",
    "Volume",
    "Phase U-U (volt. to volt.)",
    "Phase U-I (volt. to current)",
    "Frequency",
    "Apparent power",
    "Reserved for alternate non-metric unit system",
    "Value at base conditions",
    "Value during lower (u= 0), upper (u = 1) limit exceed",
    "Leakage values",
    "Overflow values",
};

// An entry added or dropped by accident would shift the meaning of those after it, so the build
// stops when the count changes. Two entries that trade places are not caught.
static_assert(std::size(Vife) == 152);

} // namespace

namespace MBusLists {

// The span takes its length from the array, so callers see an added entry without a count to
// update.
std::span<const char *const> typeOfData()
{
    return TypeOfData;
}
std::span<const char *const> functionField()
{
    return FunctionField;
}
// Indexing a span does not check the range. The 255 that the scan writer uses for an unknown size
// must be compared with size() before it is used here.
std::span<const char *const> dimension()
{
    return Dimension;
}
std::span<const char *const> unit()
{
    return Unit;
}
std::span<const char *const> postOperation()
{
    return PostOperation;
}
std::span<const char *const> swapIdent()
{
    return SwapIdent;
}
std::span<const char *const> varListType()
{
    return VarListType;
}
// The length is the 152 asserted above, so valid indices run from 0 to 151.
std::span<const char *const> vife()
{
    return Vife;
}

} // namespace MBusLists
