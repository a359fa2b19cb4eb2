/*
 * Builds four lookup tables of 128 entries, one for the primary unit codes and three for the
 * extension codes, and hands each out by reference. The make functions start from blank or
 * "Reserved" entries and overwrite the known codes through the fill helpers, so a later write to a
 * code replaces an earlier one. Each entry joins a text to a power of ten and to a row index for
 * the network editor's lists, with -1 where there is no row. Codes that follow an orthogonal
 * announcement are few, so a switch answers them instead of a table.
 */
#include "mbus/MBusVifTables.h"

#include <initializer_list>

namespace {

// Fills codes first..last with one text and one number; the exponent is the code's free low bits plus the offset.
template<typename Table>
void fillRange(Table &table, int first, int last, const QString &text, int number, int exponentOffset)
{
    // Both ends are included, and the subtraction yields the free low bits because first has those
    // bits clear. For 0x13 in the volume range 0x10 to 0x17 with offset -6, the exponent is 3 - 6
    // = -3, so the stored number counts thousandths of a cubic metre.
    for (int code = first; code <= last; ++code) {
        auto &entry = table[code];
        entry.text = text;
        // The two entry types name their list index differently. The branch must be resolved at
        // compile time, since an ordinary if would need both member names to exist in either type.
        if constexpr (std::is_same_v<Table, VifTable>)
            entry.group = number;
        else
            entry.extension = number;
        entry.exponent = code - first + exponentOffset;
    }
}

// Fills consecutive codes from first with one text each and the same number, without an exponent.
template<typename Table> void fillTexts(Table &table, int first, std::initializer_list<QString> texts, int number)
{
    // The position in the list decides the code, so inserting or reordering a text moves the
    // meaning of the codes after it. The exponent is left as it was, which is 0 in the fresh table
    // these calls work on.
    int code = first;
    for (const QString &text : texts) {
        auto &entry = table[code++];
        entry.text = text;
        if constexpr (std::is_same_v<Table, VifTable>)
            entry.group = number;
        else
            entry.extension = number;
    }
}

// The unit is read as Latin-1, where one byte is one character. The units passed here are plain
// ASCII; a degree sign in UTF-8 takes two bytes and needs fromUtf8, as the temperature ranges
// below do.
QString withUnit(const QString &prefix, const char *unit)
{
    return prefix + QLatin1StringView(unit);
}

// Starts from default entries, so a code that is not written keeps an empty text, group -1 and
// exponent 0; 0x6F is the one code left that way. The group numbers are row indexes and must
// follow the order of the type-of-data list, not the order of the codes.
VifTable makePrimary()
{
    VifTable table;
    fillRange(table, 0x00, 0x07, QStringLiteral("Energy Wh"), 0, -3);
    fillRange(table, 0x08, 0x0F, QStringLiteral("Energy J"), 1, 0);
    fillRange(table, 0x10, 0x17, QStringLiteral("Volume m3"), 2, -6);
    fillRange(table, 0x18, 0x1F, QStringLiteral("Mass kg"), 3, -3);
    const QString on = QStringLiteral("On Time "), operating = QStringLiteral("Operating Time ");
    fillTexts(table, 0x20,
        {withUnit(on, "Seconds"), withUnit(on, "Minutes"), withUnit(on, "Hours"), withUnit(on, "Days")}, 4);
    fillTexts(table, 0x24,
        {withUnit(operating, "Seconds"), withUnit(operating, "Minutes"), withUnit(operating, "Hours"),
            withUnit(operating, "Days")},
        5);
    fillRange(table, 0x28, 0x2F, QStringLiteral("Power W"), 6, -3);
    fillRange(table, 0x30, 0x37, QStringLiteral("Power J/h"), 7, 0);
    fillRange(table, 0x38, 0x3F, QStringLiteral("Volume Flow m3/h"), 8, -6);
    fillRange(table, 0x40, 0x47, QStringLiteral("Volume Flow ext. m3/min"), 9, -7);
    fillRange(table, 0x48, 0x4F, QStringLiteral("Volume Flow ext. m3/s"), 10, -9);
    fillRange(table, 0x50, 0x57, QStringLiteral("Mass Flow kg/h"), 11, -3);
    // Only two bits are free here, so the range has four codes and the exponent runs from -3 to 0:
    // 0x59 gives hundredths of a degree and 0x5B whole degrees.
    fillRange(table, 0x58, 0x5B, QString::fromUtf8("Flow Temperature °C"), 12, -3);
    fillRange(table, 0x5C, 0x5F, QString::fromUtf8("Return Temperature °C"), 13, -3);
    fillRange(table, 0x60, 0x63, QStringLiteral("Temperature Difference K"), 14, -3);
    fillRange(table, 0x64, 0x67, QString::fromUtf8("External Temperature °C"), 15, -3);
    fillRange(table, 0x68, 0x6B, QStringLiteral("Pressure bar"), 16, -3);
    // Only the group is set. Its number 20 must agree with MBusLists::TimePointType, by which time
    // points are told from the other rows.
    table[0x6C].group = table[0x6D].group = 20;
    table[0x6E] = {QStringLiteral("Units for H.C.A."), 22, 0};
    const QString averaging = QStringLiteral("Averaging Duration "), actuality = QStringLiteral("Actuality Duration ");
    fillTexts(table, 0x70,
        {withUnit(averaging, "Seconds"), withUnit(averaging, "Minutes"), withUnit(averaging, "Hours"),
            withUnit(averaging, "Days")},
        17);
    fillTexts(table, 0x74,
        {withUnit(actuality, "Seconds"), withUnit(actuality, "Minutes"), withUnit(actuality, "Hours"),
            withUnit(actuality, "Days")},
        18);
    table[0x78] = {QStringLiteral("Fabrication No"), 23, 0};
    table[0x79] = {QStringLiteral("Identification"), 24, 0};
    table[0x7A] = {QStringLiteral("Bus Address"), 25, 0};
    table[0x7B].group = table[0x7D].group = 19;
    // Group 21 is the row MBusLists::VifInAsciiType names, so the two numbers have to change
    // together.
    table[0x7C] = {QStringLiteral("Vif in following String"), 21, 0};
    table[0x7E] = {QStringLiteral("Any VIF"), -1, 0};
    table[0x7F] = {QStringLiteral("Manufacturer Specific"), -1, 0};
    return table;
}

// Consecutive codes from first, each the prefix followed by one of the units.
void fillDurations(
    VifeTable &table, int first, const QString &prefix, std::initializer_list<const char *> units, int extension)
{
    // All units of one duration share a single extension number, so the number alone does not tell
    // seconds from days; the text and the code do. The exponent stays 0 because a change of unit
    // is not a power of ten.
    int code = first;
    for (const char *unit : units)
        table[code++] = {prefix + QLatin1StringView(unit), extension, 0, false};
}

// The order is fixed by the codes: the low two bits count 0 second, 1 minute, 2 hour, 3 day, so
// each range that uses this list begins at a multiple of four.
constexpr std::initializer_list<const char *> kSecondToDay = {"Second(s)", "Minute(s)", "Hour(s)", "Day(s)"};

// Gives every code the same placeholder text with extension -1. It has to run before the known
// codes are filled in, because it would otherwise wipe them; whatever the caller leaves alone
// remains marked as reserved.
VifeTable reservedTable(const QString &text)
{
    VifeTable table;
    for (VifeEntry &entry : table)
        entry.text = text;
    return table;
}

// The extension numbers do not run in step with the codes: 0x18 has 19, 0x19 has 126 and 0x1A goes
// on with 20. Codes can therefore be gathered into a counted array only where both sequences rise
// together. 0x23 and 0x76 to 0x7F stay reserved.
VifeTable makeFd()
{
    VifeTable table = reservedTable(QStringLiteral("Reserved"));
    fillRange(table, 0x00, 0x03, QStringLiteral("Credit of (currency units)"), 1, -3);
    fillRange(table, 0x04, 0x07, QStringLiteral("Debit of (currency units)"), 2, -3);
    const char *single[] = {"Unique message Identification", "Device Type", "Manufacturer",
        "Parameter Set Identification", "Model Version", "Hardware Version Number",
        "Metrology (Firmware) Version Number", "Other Software Version Number", "Customer LOcation", "Customer",
        "Access Code User", "Access Code Operator", "Access Code System Operator", "Access Code Developer", "Password",
        "Error Flag (Binary)", "Error Mask"};
    // Seventeen texts cover 0x08 to 0x18 with extensions 3 to 19. Another text at the end of the
    // array would land on 0x19, where the next line overwrites it.
    for (int i = 0; i < int(std::size(single)); ++i)
        table[0x08 + i] = {QLatin1StringView(single[i]), 3 + i, 0, false};
    table[0x19] = {QStringLiteral("Security Key"), 126, 0, false};
    table[0x1A] = {QStringLiteral("Digital Output (Binary)"), 20, 0, false};
    table[0x1B] = {QStringLiteral("Digital Input (Binary)"), 21, 0, false};
    table[0x1C] = {QStringLiteral("Baudrate [Baud]"), 22, 0, false};
    table[0x1D] = {QStringLiteral("Responce Delay Time [Bit-Times]"), 23, 0, false};
    table[0x1E] = {QStringLiteral("Retry"), 24, 0, false};
    table[0x1F] = {QStringLiteral("Remote Control (Device Specific e.g. Gas Value)"), 127, 0, false};
    table[0x20] = {QStringLiteral("First Storage Number for Cyclic Storage"), 25, 0, false};
    table[0x21] = {QStringLiteral("Last Storage Number for Cyclic Storage"), 26, 0, false};
    table[0x22] = {QStringLiteral("Size of Storage Block"), 27, 0, false};
    fillDurations(table, 0x24, QStringLiteral("Storage Interval "), kSecondToDay, 28);
    table[0x28] = {QStringLiteral("Storage Interval Month(s)"), 29, 0, false};
    table[0x29] = {QStringLiteral("Storage Interval Year(s)"), 30, 0, false};
    table[0x2A] = {QStringLiteral("Operator Specific Data"), 128, 0, false};
    table[0x2B] = {QStringLiteral("Time Point Second (0 to 59)"), 129, 0, false};
    fillDurations(table, 0x2C, QStringLiteral("Duration Since Last Readout "), kSecondToDay, 31);
    table[0x30] = {QStringLiteral("Start (Date/Time) of Tariff"), 32, 0, false};
    // The code 0x30 holds the start of the tariff instead of a duration in seconds, so the list
    // begins with minutes at 0x31. The low two bits keep their usual meaning, with 0x33 standing
    // for days.
    fillDurations(table, 0x31, QStringLiteral("Duration of Tariff "), {"Minute(s)", "Hour(s)", "Day(s)"}, 33);
    fillDurations(table, 0x34, QStringLiteral("Period of Tariff "), kSecondToDay, 34);
    table[0x38] = {QStringLiteral("Period of Tariff Month(s)"), 35, 0, false};
    table[0x39] = {QStringLiteral("Period of Tariff Year(s)"), 36, 0, false};
    table[0x3A] = {QStringLiteral("Dimensionless / No VIF"), 37, 0, false};
    table[0x3B] = {QStringLiteral("Data Container for Wireless M-Bus Protocol"), 130, 0, false};
    fillDurations(table, 0x3C, QStringLiteral("Period of Nominal Data Transmissions "), kSecondToDay, 131);
    // Four free bits make sixteen codes, with exponents from -9 to 6: 0x46 is millivolts (6 - 9 =
    // -3) and 0x49 is volts. The current range below has the same width but starts at -12, so
    // there 0x5C is the code for whole amperes.
    fillRange(table, 0x40, 0x4F, QStringLiteral("Electric Units Volts"), 38, -9);
    fillRange(table, 0x50, 0x5F, QStringLiteral("Electric Units A"), 39, -12);
    const char *counters[] = {"Reset Counter", "Cumulation Counter", "Control Signal", "Day of Week", "Week Number",
        "Time Point of Day Change", "State of Parameter Activation", "Special Supplier Information"};
    for (int i = 0; i < int(std::size(counters)); ++i)
        table[0x60 + i] = {QLatin1StringView(counters[i]), 40 + i, 0, false};
    // This range and the next start at hours and end at years, so the low two bits do not mean the
    // same units as in the ranges built from kSecondToDay.
    fillDurations(table, 0x68, QStringLiteral("Duration Since Last Cumulation "),
        {"Hour(s)", "Day(s)", "Month(s)", "Year(s)"}, 48);
    fillDurations(
        table, 0x6C, QStringLiteral("Operating Time Battery "), {"Hour(s)", "Day(s)", "Month(s)", "Year(s)"}, 49);
    table[0x70] = {QStringLiteral("Date and Time of Battery Change"), 50, 0, false};
    table[0x71] = {QStringLiteral("RF Level Units: dBm"), 132, 0, false};
    table[0x72] = {QStringLiteral("Daylight Savings (Beginning, Ending, Deviation) Data Type K"), 133, 0, false};
    table[0x73] = {QStringLiteral("Listening Window Management Data Type L"), 134, 0, false};
    table[0x74] = {QStringLiteral("Remaining Battery Life Time (Days)"), 135, 0, false};
    table[0x75] = {QStringLiteral("Number Times the Meter Was Stopped"), 136, 0, false};
    return table;
}

// Many ranges are only two codes wide, with one free bit, and the codes between them stay
// reserved: 0x00 and 0x01 are energy with exponents -1 and 0, while 0x06 and 0x07 have no meaning.
// Widening a range by a wrong last code would silently cover such a gap or a neighbour.
VifeTable makeFb()
{
    VifeTable table = reservedTable(QStringLiteral("Reserved"));
    fillRange(table, 0x00, 0x01, QStringLiteral("Energy MWh"), 51, -1);
    fillRange(table, 0x02, 0x03, QStringLiteral("Reactive Energy kVARh"), 137, 0);
    fillRange(table, 0x04, 0x05, QStringLiteral("Apparent Energy kVAh"), 138, 0);
    fillRange(table, 0x08, 0x09, QStringLiteral("Energy GJ"), 52, -1);
    fillRange(table, 0x0C, 0x0F, QStringLiteral("Energy MCal"), 139, -1);
    // The offset is positive here, so these codes carry on above the primary volume range, which
    // ends at 10^1: 0x10 is 10^2 and 0x11 is 10^3 cubic metres.
    fillRange(table, 0x10, 0x11, QStringLiteral("Volume m3"), 53, 2);
    fillRange(table, 0x14, 0x17, QStringLiteral("Reactive Power kVAR"), 140, -3);
    fillRange(table, 0x18, 0x19, QStringLiteral("Volume t"), 54, 2);
    fillRange(table, 0x1A, 0x1B, QStringLiteral("Relative Humidity %"), 141, -1);
    table[0x20] = {QStringLiteral("Volume Feet 3"), 142, 0, false};
    const char *volumes[] = {"Volume 0,1 Feet 3", "Volume 0,1 American Gallon", "Volume 1 American Gallon",
        "Volume Flow 0,001 American Gallon/min", "Volume Flow 1 American Gallon/min",
        "Volume Flow 1 American Gallon/h"};
    // The six codes 0x21 to 0x26 get extensions 55 to 60. A factor such as 0,1 or 0,001 is part of
    // the label only; the exponent stays 0, so the number is to be read together with its text.
    for (int i = 0; i < int(std::size(volumes)); ++i)
        table[0x21 + i] = {QLatin1StringView(volumes[i]), 55 + i, 0, false};
    fillRange(table, 0x28, 0x29, QStringLiteral("Power MW"), 61, -1);
    table[0x2A] = {QStringLiteral("Phase U-U (Volt. to Volt.)"), 143, 0, false};
    table[0x2B] = {QStringLiteral("Phase U-I (Volt. to Current)"), 144, 0, false};
    fillRange(table, 0x2C, 0x2F, QStringLiteral("Frequency Hz"), 145, -3);
    fillRange(table, 0x30, 0x31, QStringLiteral("Power GJ/h"), 62, -1);
    fillRange(table, 0x34, 0x37, QStringLiteral("Apparent Power kVA"), 146, -3);
    fillRange(table, 0x58, 0x5B, QString::fromUtf8("Flow Temperature °F"), 63, -3);
    fillRange(table, 0x5C, 0x5F, QString::fromUtf8("Return Temperature °F"), 64, -3);
    fillRange(table, 0x60, 0x63, QString::fromUtf8("Temperature Difference °F"), 65, -3);
    fillRange(table, 0x64, 0x67, QString::fromUtf8("External Temperature °F"), 66, -3);
    fillRange(table, 0x70, 0x73, QString::fromUtf8("Cold / Warm Temperature Limit °F"), 67, -3);
    fillRange(table, 0x74, 0x77, QString::fromUtf8("Cold / Warm Temperature Limit °C"), 68, -3);
    fillRange(table, 0x78, 0x7F, QStringLiteral("Cum. Max. of Active Power W"), 69, -3);
    return table;
}

VifeTable makeCombinable()
{
    VifeTable table = reservedTable(QStringLiteral(" - Reserved"));
    // Writes an entry whose exponent is 0 and whose value is not a date. Entries that need either
    // are assigned directly further down.
    const auto set = [&table](int code, const char *text, int extension) {
        table[code] = {QLatin1StringView(text), extension, 0, false};
    };
    set(0x00, " - None", 108);
    set(0x01, " - Too Many DIFEs", 109);
    set(0x02, " - Storage Number not Implemented", 110);
    set(0x03, " - Unit Number not Implemented", 111);
    set(0x04, " - Tariff Number not Implemented", 112);
    set(0x05, " - Function not Implemented", 113);
    set(0x06, " - Data Class not Implemented", 114);
    set(0x07, " - Data Size not Implemented", 115);
    set(0x0B, " - Too Many VIFEs", 116);
    set(0x0C, " - Illegal VIF-Group", 117);
    set(0x0D, " - Illegal VIF-Exponent", 118);
    set(0x0E, " - VIF / DIF Mismatch", 119);
    set(0x0F, " - Unimplemented Action", 120);
    set(0x15, " - No Data Available (Undefined Value)", 121);
    set(0x16, " - Data Overflow", 122);
    set(0x17, " - Data Underflow", 123);
    set(0x18, " - Data Error", 124);
    set(0x1C, " - Premature End of Record", 125);
    const char *perUnit[] = {" - Per Second", " - Per Minute", " - Per Hour", " - Per Day", " - Per Week",
        " - Per Month", " - Per Year", " - Per Revolution / Measurement"};
    // Eight texts fill 0x20 to 0x27 with extensions 70 to 77; 78 and 79 then serve two channels
    // each.
    for (int i = 0; i < int(std::size(perUnit)); ++i)
        set(0x20 + i, perUnit[i], 70 + i);
    set(0x28, " - Increment per Input Pulse on Input Channel 0", 78);
    set(0x29, " - Increment per Input Pulse on Input Channel 1", 78);
    set(0x2A, " - Increment per Output Pulse on Output Channel 0", 79);
    set(0x2B, " - Increment per Output Pulse on Output Channel 1", 79);
    // Position fixes both code and extension: the seventeen texts run from 0x2C with 80 to 0x3C
    // with 96. The parenthesised pair of literals is one element, at 0x3A; a comma between its
    // halves would push the last two texts one code up.
    const char *perQuantity[] = {" - Per Liter", " - Per m3", " - Per kg", " - Per K (Kelvin)", " - Per kWh",
        " - Per GJ", " - Per kW", " - Per (K*l)(Kelvin * Litre)", " - Per V (Volt)", " - Per (A) (Ampere)",
        " - Multiplied by s", " - Multiplied by s / V", " - Multiplied by s / A", " - Start Date (/Time) of",
        (" - VIF Contains Uncorrect Unit or Value at Metering Conditions Instead of Converted "
         "Unit"),
        " - Accumulation Only if Positive Contributions (Forward Flow Contribution)",
        " - Accumulation of abs Value Only if Negative Contributions (Backward Flow)"};
    for (int i = 0; i < int(std::size(perQuantity)); ++i)
        set(0x2C + i, perQuantity[i], 80 + i);
    set(0x3D, " - Reserved for Alternate non-metric Unit System (according to Annex C)", 147);
    set(0x3E, " - Value at Base Conditions", 148);
    set(0x40, " - Lower Limit Value", 97);
    set(0x48, " - Upper Limit Value", 97);
    set(0x41, " - # of Exceeds of Lower Limit", 98);
    set(0x49, " - # of Exceeds of Upper Limit", 98);
    // Dates of the limit exceeds: begin/end (bit 0) of the first/last (bit 2) lower/upper (bit 3) exceed.
    for (int code : {0x42, 0x43, 0x46, 0x47, 0x4A, 0x4B, 0x4E, 0x4F}) {
        // For 0x4E, bit 0 is clear, bit 2 is set and bit 3 is set, which gives "Begin of Last
        // Upper Limit Exceed". The final true makes a date-type value appear as a date. The codes
        // 0x44, 0x45, 0x4C and 0x4D are left out of the list and stay reserved.
        table[code]
            = {QStringLiteral(" - Date(/Time) of %1 of %2 %3 Limit Exceed")
                    .arg(code & 1 ? u"End" : u"Begin", code & 4 ? u"Last" : u"First", code & 8 ? u"Upper" : u"Lower"),
                99, 0, true};
    }
    // The low two bits are printed as a digit after a 0, bit 2 picks first or last, and below 0x60
    // bit 3 picks lower or upper. So 0x5D reads "Duration 01 of Last Upper Limit Exceed" with
    // extension 100, and 0x62 reads "Duration 02 of First" with extension 101.
    for (int code = 0x50; code <= 0x67; ++code) {
        const QString which = code >= 0x60
            ? QString::fromUtf16(code & 4 ? u"Last" : u"First")
            : QStringLiteral("%1 %2 Limit Exceed").arg(code & 4 ? u"Last" : u"First", code & 8 ? u"Upper" : u"Lower");
        table[code]
            = {QStringLiteral(" - Duration 0%1 of %2").arg(code & 3).arg(which), code >= 0x60 ? 101 : 100, 0, false};
    }
    set(0x68, " - Value During Lower Limit Exceed", 149);
    set(0x6C, " - Value During Upper Limit Exceed", 149);
    set(0x69, " - Leakage Values", 150);
    set(0x6D, " - Overflow Values", 151);
    // Bits 0 and 2 mean the same as in the limit dates above, but bit 3 is set in all four codes
    // and selects nothing: 0x6F is the end of the last one.
    for (int code : {0x6A, 0x6B, 0x6E, 0x6F})
        table[code] = {QStringLiteral(" - Date(/Time) of %1 of %2")
                           .arg(code & 1 ? u"End" : u"Begin", code & 4 ? u"Last" : u"First"),
            102, 0, true};
    // The power is kept twice, in the label and in the exponent, and both must come from the same
    // sum: 0x73 gives 3 - 6 = -3, and 0x76 gives 0, a factor of one.
    for (int code = 0x70; code <= 0x77; ++code)
        table[code] = {QStringLiteral(" - Moltiplicative Correction Factor: 10^(%1)").arg(code - 0x70 - 6), 103,
            code - 0x70 - 6, false};
    // These exponents run from -3 to 0 and belong to a constant that is added, not to a factor.
    // The exponent field does not show the difference; extension 104 against 103 does.
    for (int code = 0x78; code <= 0x7B; ++code)
        table[code] = {QStringLiteral(" - Additive Correction Constant: 10^(%1) * Unit of VIF").arg(code - 0x78 - 3),
            104, code - 0x78 - 3, false};
    // Clears the reserved text, since this code has no meaning of its own and the text comes from
    // the code after it.
    table[0x7C] = {QString(), -1, 0, false};
    table[0x7D] = {QStringLiteral(" - Multiplicative Cerrection Factor: 10^(3)"), 105, 3, false};
    set(0x7E, " - Future Value", 106);
    set(0x7F, " - Next VIFEs and Data of This Block Are Manufacturer Specific", 107);
    return table;
}

} // namespace

// The table is built on the first call, and the language guarantees that simultaneous first calls
// build it only once. Indexing the array does not check bounds, so a caller must strip the
// extension bit first: 0x93 becomes 0x13.
const VifTable &primaryVifTable()
{
    static const VifTable table = makePrimary();
    return table;
}

// The same code means something else in each table, so the preceding VIF has to choose the table:
// 0x04 is a debit here but an apparent energy in the FB table.
const VifeTable &vifFdTable()
{
    static const VifeTable table = makeFd();
    return table;
}

const VifeTable &vifFbTable()
{
    static const VifeTable table = makeFb();
    return table;
}

const VifeTable &combinableVifeTable()
{
    static const VifeTable table = makeCombinable();
    return table;
}

// Unlike the tables, an unlisted code gives an empty string and no "Reserved" text, so a caller
// that wants to show unknown codes must test for it.
QString orthogonalVifeText(int code)
{
    switch (code) {
    case 0x01:
        return QStringLiteral(" - At Phase L1");
    case 0x02:
        return QStringLiteral(" - At Phase L2");
    case 0x03:
        return QStringLiteral(" - At Phase L3");
    case 0x04:
        return QStringLiteral(" - At Neutral (N)");
    case 0x05:
        return QStringLiteral(" - Between Phase L1 and L2");
    case 0x06:
        return QStringLiteral(" - Between Phase L2 and L3");
    case 0x07:
        return QStringLiteral(" - Between Phase L3 and L1");
    case 0x10:
        return QStringLiteral(" - Accumulation of abs. Value for Both Positive and Negative Contribution (Absolute "
                              "Count)");
    default:
        return QString();
    }
}
