/*
 * Decodes the answer frames of M-Bus meters into lists of records with ready-made texts.
 * Add_Slave_RSP_UD takes the meter's identity from its first frame and hands the record block to
 * Decode_Records, which cuts it into DIF, DIFEs, VIF, VIFEs and value. For each record the VIFEs
 * and value bytes are left in two member arrays, from which Decode_VIF and BCD_To_Int64 work out
 * description and value, so these arrays must be filled first. Because of this shared state, one
 * decoder cannot serve two threads at once.
 */
#include "mbus/MBusRecordDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include <QDateTime>
#include <QLocale>
#include <QtEndian>

#include "common/CommonChecks.h"
#include "common/GeneralFloatText.h"
#include "mbus/MBusVifTables.h"

namespace {

// Bytes of the fixed header in a long frame: 68 L L 68 C A CI, then identification (4), manufacturer (2),
// version, medium, access number, status and signature (2); the records follow, and the checksum and stop byte
// end the frame.
constexpr int kAddressAt = 5;
constexpr int kIdentificationAt = 7;
constexpr int kManufacturerAt = 11;
constexpr int kVersionAt = 13;
constexpr int kMediumAt = 14;
constexpr int kStatusAt = 16;
constexpr int kRecordsAt = 19;
// The header, at least one record byte, the checksum and the stop byte: 19 + 3 = 22.
constexpr int kShortestFrame = kRecordsAt + 3;

constexpr quint8 kDifEndOfData = 0x0F;
constexpr quint8 kDifMoreRecords = 0x1F;
constexpr quint8 kDifIdleFiller = 0x2F;

struct DataFieldText {
    const char *text;
    int bytes;
};

// The data fields' texts for DataFieldStr and for descdim, with their fixed lengths (13, variable, is apart).
constexpr DataFieldText kDataFields[16] = {{"", 0}, {"8 Bit Integer", 1}, {"16 Bit Integer", 2}, {"24 Bit Integer", 3},
    {"32 Bit Integer", 4}, {"32 Bit Real", 4}, {"48 Bit Integer", 6}, {"64 Bit Integer", 8}, {"", 0},
    {"2 Digit BCD", 1}, {"4 Digit BCD", 2}, {"6 Digit BCD", 3}, {"8 Digit BCD", 4}, {"", 0}, {"12 Digit BCD", 6},
    {"Special Function", 0}};
// Indexed by the data field like the table above. The empty entries at 8, 13 and 15 belong to
// fields that end the parse, get their text from the length byte or carry no value.
constexpr const char *kDimensionTexts[16] = {"No data", "8 Bit Integer", "16 Bit Integer", "24 Bit Integer",
    "32 Bit Integer", "32 Bit real", "48 Bit Integer", "64 Bit Integer", "", "2 digit BCD", "4 digit BCD",
    "6 digit BCD", "8 digit BCD", "", "12 digit BCD", ""};

// The texts of the fixed-length data fields, made once so that each record shares them.
struct FixedFieldTexts {
    std::array<QString, 16> dataField;
    std::array<QString, 16> dimension;
};

const FixedFieldTexts &fixedFieldTexts()
{
    static const FixedFieldTexts texts = [] {
        FixedFieldTexts made;
        for (int field = 0; field < 16; ++field) {
            made.dataField[field] = QLatin1StringView(kDataFields[field].text);
            made.dimension[field] = QLatin1StringView(kDimensionTexts[field]);
        }
        return made;
    }();
    return texts;
}

// The function must be 0..3, as the two bits taken from the DIF are; it indexes the array
// unchecked.
const QString &functionText(int function)
{
    static const QString texts[4] = {QStringLiteral("Istantaneous value"), QStringLiteral("Maximum value"),
        QStringLiteral("Minimum value"), QStringLiteral("Value during error state")};
    return texts[function];
}

bool isBcdField(int dataField)
{
    return (dataField >= 9 && dataField <= 12) || dataField == 14;
}

// The texts and byte count of a variable-length field (data field 13) by its length byte.
struct VariableLength {
    QString dataFieldText;
    QString dimensionText;
    int bytes;
    bool reserved;
};

// Splits the length byte into kind and size. 0xC4 is a positive BCD number of 4 bytes: the first
// text says "8 digits", the second "4 *2 digits", and bytes is 4. From 0xFB on the length is
// reserved, and the field counts as having no bytes.
VariableLength variableLength(quint8 lvar)
{
    const auto make
        = [](const char *first, const char *second, int number, int shown, const char *unit, const char *unit2) {
              return VariableLength {QLatin1StringView(first) + QString::number(shown) + QLatin1StringView(unit),
                  QLatin1StringView(second) + QString::number(number) + QLatin1StringView(unit2), number, false};
          };
    if (lvar <= 0xBF)
        return make("Variable Length - ASCII String with ", "Variable length: ASCII string with ", lvar, lvar,
            "characters", " characters");
    if (lvar <= 0xCF)
        return make("Variable Length - Positive BCD Number with ", "Variable length: Positive BCD number with ",
            lvar - 0xC0, 2 * (lvar - 0xC0), " digits", " *2 digits");
    if (lvar <= 0xDF)
        return make("Variable Length - Negative BCD Number with ", "Variable length: Negative BCD number with ",
            lvar - 0xD0, 2 * (lvar - 0xD0), " digits", " *2 digits");
    if (lvar <= 0xEF)
        return make("Variable Length - Binary Number with ", "Variable length: Binary number with ", lvar - 0xE0,
            lvar - 0xE0, " Bytes", " bytes");
    if (lvar <= 0xFA)
        return make("Variable Length - Floating Point Number with ", "Variable length: Floating Point number with ",
            lvar - 0xF0, lvar - 0xF0, " Bytes", " bytes");
    return {QStringLiteral("Variable Length - Reserved"), QStringLiteral("Variable length: Reserved"), 0, true};
}

constexpr char kHex[] = "0123456789ABCDEF";

// "$XX" of each byte value, made once so that each record's DIF shares its text.
const QString &dollarHexByte(quint8 byte)
{
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> made;
        for (int value = 0; value < 256; ++value)
            made[value] = QString::fromLatin1(std::array<char, 3> {'$', kHex[value >> 4], kHex[value & 15]}.data(), 3);
        return made;
    }();
    return texts[byte];
}

// "$XX " for each byte of a record's DIFEs or VIFEs.
QString dollarHexList(const quint8 *bytes, int count)
{
    if (count == 0)
        return QString();
    // Four characters for each byte, sized for the longer of the two lists.
    char buffer[4 * std::max(MBusRecordDecoder::kMaxDifes, MBusRecordDecoder::kMaxVifes)];
    Q_ASSERT(count <= int(sizeof buffer) / 4);
    int length = 0;
    for (int i = 0; i < count; ++i) {
        buffer[length++] = '$';
        buffer[length++] = kHex[bytes[i] >> 4];
        buffer[length++] = kHex[bytes[i] & 15];
        buffer[length++] = ' ';
    }
    return QString::fromLatin1(buffer, length);
}

// Two digits a byte in the order of the frame, so a little-endian number shows its lowest byte
// first.
QString plainHex(const quint8 *bytes, int count)
{
    QString text(2 * count, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < count; ++i) {
        *out++ = QLatin1Char(kHex[bytes[i] >> 4]);
        *out++ = QLatin1Char(kHex[bytes[i] & 15]);
    }
    return text;
}

// Dates and times of the data (types G, F, J and I).
QString dateG(const quint8 *b)
{
    // The year's seven bits are split over both bytes: three above the day, four above the month.
    // 0x2F 0x33 gives day 15, month 3 and year 1 + 3 * 8 = 25, shown as 15/03/25.
    const int day = b[0] & 0x1F, month = b[1] & 0x0F, year = ((b[0] >> 5) & 7) | ((b[1] >> 4) << 3);
    return Two_Digits(day) + u'/' + Two_Digits(month) + u'/' + Two_Digits(year);
}

QString dateTimeF(const quint8 *b)
{
    // The time takes the first two bytes and the type G date the last two; the masks drop the flag
    // bits that share the bytes with minute and hour.
    return dateG(b + 2) + u' ' + Two_Digits(b[1] & 0x1F) + u':' + Two_Digits(b[0] & 0x3F);
}

QString timeJ(const quint8 *b)
{
    return Two_Digits(b[2] & 0x1F) + u':' + Two_Digits(b[1] & 0x3F) + u':' + Two_Digits(b[0] & 0x3F);
}

QString dateTimeI(const quint8 *b)
{
    static const char *const weekdays[8]
        = {"", "Monday ", "Tuesday ", "Wednesday ", "Thursday ", "Friday ", "Saturday ", "Sunday "};
    // The weekday shares its byte with the hour: the top three bits are the day, 0 meaning none
    // given, and timeJ masks them off.
    return QLatin1StringView(weekdays[b[2] >> 5]) + dateG(b + 3) + u' ' + timeJ(b);
}

// A little-endian two's complement integer of the given width.
qint64 signedLittleEndian(const quint8 *b, int bytes)
{
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[i];
    // Extends the sign of narrower values: the single byte 0xFE becomes -2. Eight bytes must be
    // left out, as a shift by 64 bits is undefined and the sign bit is already in place.
    if (bytes < 8 && (b[bytes - 1] & 0x80))
        value |= ~quint64(0) << (8 * bytes);
    return qint64(value);
}

// An exponent of -3 turns 12345 into 12.345. The sign is tested first because Pow10_Int returns 0
// for a negative power, which would make a division by zero or a lost value.
double scaled(double value, int exponent)
{
    // Dividing by an exact power of ten rounds once, where multiplying by its inexact inverse would not.
    return exponent < 0 ? value / double(Pow10_Int(-exponent)) : value * double(Pow10_Int(exponent));
}

} // namespace

// Stops at 10^18, the largest power of ten that a qint64 holds; a higher k gives the same result,
// not an overflow.
qint64 Pow10_Int(int k)
{
    if (k < 0)
        return 0;
    qint64 value = 1;
    for (int i = 0; i < k && i < 18; ++i)
        value *= 10;
    return value;
}

// Pads only 0..9; negative numbers and those of three digits pass unchanged, so a year of 127
// shows as 127.
QString Two_Digits(int value)
{
    return value < 10 && value >= 0 ? u'0' + QString::number(value) : QString::number(value);
}

MBusRecordDecoder::MBusRecordDecoder() : MBusRecordDecoder(Get_Decimal_Separator(QLocale::system())) { }

MBusRecordDecoder::MBusRecordDecoder(QChar decimalSeparator) : m_decimalSeparator(decimalSeparator) { }

// Call it with a negative index for a meter's first frame, then with the returned index for its
// further frames, so that their records join the same slave. lastFrame tells whether another frame
// is to be fetched.
int MBusRecordDecoder::Add_Slave_RSP_UD(
    MBusSlaveList &slaves, int slaveIndex, std::span<const quint8> frame, bool &lastFrame)
{
    // Set before the checks, so that a frame that is too short or an index past the list also ends
    // a loop that waits for the last frame; the index then comes back unchanged.
    lastFrame = true;
    if (frame.size() < size_t(kShortestFrame) || slaveIndex >= int(slaves.size()))
        return slaveIndex;
    if (slaveIndex < 0) {
        auto slave = std::make_unique<TSlave_MBus>();
        slave->Primary_Addresss = frame[kAddressAt];
        // The identification is BCD with the lowest byte first, so its digits can be read off in
        // hexadecimal: 78 56 34 12 becomes 0x12345678 and the text 12345678.
        const quint32 identification = quint32(frame[kIdentificationAt]) | quint32(frame[kIdentificationAt + 1]) << 8
            | quint32(frame[kIdentificationAt + 2]) << 16 | quint32(frame[kIdentificationAt + 3]) << 24;
        slave->Secondary_Addresss = QString::number(identification, 16).toUpper().rightJustified(2, u'0');
        slave->Manufacture = frame[kManufacturerAt] | frame[kManufacturerAt + 1] << 8;
        slave->Version = frame[kVersionAt];
        slave->Medium = frame[kMediumAt];
        slave->Status = frame[kStatusAt];
        slave->descManufacture = Trova_Man(quint16(slave->Manufacture));
        slave->descmedium = Medium_Desc(quint8(slave->Medium));
        slaves.push_back(std::move(slave));
        slaveIndex = int(slaves.size()) - 1;
    }
    // The decoder wants the index of the last record byte, not a count: a frame of 22 bytes gives
    // 0, a block of one byte. The checksum and stop byte stay outside.
    lastFrame = Decode_Records(
        slaves[slaveIndex]->List_Var, qint32(frame.size()) - kShortestFrame, frame.data() + kRecordsAt);
    return slaveIndex;
}

// Returns false only when the block says that more records follow in another frame; an orderly end
// and a broken-off record both return true. Records are appended to the list, and those decoded
// before a broken one stay.
bool MBusRecordDecoder::Decode_Records(
    std::vector<TVariable_MBus> &records, qint32 lastIndex, const quint8 *data, IdleFillers idleFillers)
{
    refreshDecodeTime();
    const qint32 size = lastIndex + 1;
    qint32 position = 0;
    // Each read checks that the byte lies in the block; a record that would run past it ends the parse.
    const auto available = [&position, size](qint32 count) { return count <= size - position; };

    while (position < size) {
        const quint8 dif = data[position++];
        if (dif == kDifEndOfData)
            return true;
        if (dif == kDifMoreRecords)
            return false;
        // A filler is one byte without VIF or value, so parsing goes on with the very next byte.
        // It enters the list only when the caller asks for it.
        if (dif == kDifIdleFiller) {
            if (idleFillers == IdleFillers::Listed) {
                TVariable_MBus &filler = records.emplace_back();
                filler.DataFieldStr = fixedFieldTexts().dataField[0x0F];
                filler.datagiorno = m_decodedOn;
                filler.tempo = m_decodedAt;
                filler.DIF = dollarHexByte(dif);
                filler.Real_Wireless_Var = false;
            }
            continue;
        }
        const int dataField = dif & 0x0F;
        // 3F to 7F and a selection for readout end the block's data.
        if ((dataField == 0x0F && dif < 0x80) || dataField == 8)
            return true;

        quint8 difes[kMaxDifes];
        int difeCount = 0;
        // The DIF holds the lowest storage bit, and each DIFE adds four storage bits, two tariff
        // bits and one subunit bit above those already read. DIF 0xC4 with DIFE 0x51 gives storage
        // 1 + (1 << 1) = 3, tariff 1 and subunit 1.
        qint64 storage = (dif >> 6) & 1;
        quint32 tariff = 0;
        quint16 subunit = 0;
        for (bool more = dif & 0x80; more;) {
            // The count is tested before the write, so that a chain whose extension bit never
            // clears cannot run past the array.
            if (difeCount == kMaxDifes || !available(1))
                return true;
            const quint8 dife = data[position++];
            storage |= qint64(dife & 0x0F) << (1 + 4 * difeCount);
            tariff |= quint32((dife >> 4) & 3) << (2 * difeCount);
            subunit |= quint16(((dife >> 6) & 1) << difeCount);
            difes[difeCount++] = dife;
            more = dife & 0x80;
        }

        if (!available(1))
            return true;
        const quint8 vif = data[position++];
        QString unitText;
        // A VIF of 7C or FC is followed by a length byte and the unit as text, and only then by
        // the VIFEs.
        if ((vif & 0x7F) == 0x7C) {
            if (!available(1))
                return true;
            const int length = data[position++];
            if (!available(length))
                return true;
            // A long text is cut for display, but the position below moves by the full length, or
            // the next fields would be read from the middle of the text. The characters arrive
            // last first: "hWk" becomes "kWh".
            const int kept = std::min(length, kMaxUnitText);
            unitText.resize(kept);
            for (int i = 0; i < kept; ++i)
                unitText[i] = QLatin1Char(char(data[position + length - 1 - i]));
            position += length;
        }
        // Cleared for each record, since Decode_VIF is handed the first entry even when the record
        // has no VIFE; otherwise it would see that of the record before.
        App_Vife_Val.fill(0);
        int vifeCount = 0;
        for (bool more = vif & 0x80; more;) {
            if (vifeCount == kMaxVifes || !available(1))
                return true;
            const quint8 vife = data[position++];
            App_Vife_Val[vifeCount++] = vife;
            more = vife & 0x80;
        }
        if ((vif & 0x7F) == 0x7E)
            return true;

        quint8 lvar = 0;
        int bytes = kDataFields[dataField].bytes;
        std::optional<VariableLength> variable;
        // Only a variable-length field has a length byte, which stands after the VIFEs and
        // directly before the value.
        if (dataField == 13) {
            if (!available(1))
                return true;
            lvar = data[position++];
            variable = variableLength(lvar);
            bytes = variable->bytes;
        }
        // Checked before a record is added, so a value cut off by the block's end leaves no
        // half-filled entry in the list.
        if (!available(bytes))
            return true;
        const quint8 *values = data + position;
        position += bytes;
        if (dataField == 0x0F)
            continue; // 8F to FF carry no value; the next byte starts a record

        // The reference holds only until the next record is added, as the vector may then move its
        // elements.
        TVariable_MBus &record = records.emplace_back();
        if (variable) {
            record.DataFieldStr = std::move(variable->dataFieldText);
            record.descdim = std::move(variable->dimensionText);
            // A reserved length has no known size; the record is kept with an error text, and
            // parsing goes on directly after the length byte.
            if (variable->reserved) {
                record.errata = true;
                record.sterror = QStringLiteral("Non analizabile");
            }
        } else {
            record.DataFieldStr = fixedFieldTexts().dataField[dataField];
            record.descdim = fixedFieldTexts().dimension[dataField];
        }
        record.Is_BCD = isBcdField(dataField);
        record.datagiorno = m_decodedOn;
        record.tempo = m_decodedAt;
        record.DIF = dollarHexByte(dif);
        record.dimension = quint8(dataField);
        record.nbyte = bytes;
        record.function_fild = (dif >> 4) & 3;
        record.storage_number = storage;
        record.tarif = tariff;
        record.device = subunit;
        record.numdife = difeCount;
        record.DIFE = dollarHexList(difes, difeCount);
        record.VIF = vif;
        // Tells which table explains the VIF: 1 and 2 for the extension tables chosen by FD and
        // FB, 100 for a manufacturer's own VIF, 101 for a unit in text, 0 for the primary table.
        record.casovif = vif == 0xFD ? 1
            : vif == 0xFB            ? 2
            : (vif & 0x7F) == 0x7F   ? 100
            : (vif & 0x7F) == 0x7C   ? 101
                                     : 0;
        // The code that names the unit: the VIF itself, the first VIFE when an extension table
        // applies, or -1 where no table does.
        record.vifvalue = record.casovif == 0 ? vif : record.casovif <= 2 ? App_Vife_Val[0] : -1;
        record.VIF_ASCII = std::move(unitText);
        record.PrinVIFE = App_Vife_Val[0];
        record.VIFE = dollarHexList(App_Vife_Val.data(), vifeCount);
        record.totdati = plainHex(values, bytes);
        std::memcpy(App_Data_Val.data(), values, size_t(bytes));
        // The rest is zeroed because the two words below take eight bytes however short the value
        // is; old bytes would show up in them.
        std::memset(App_Data_Val.data() + bytes, 0, App_Data_Val.size() - size_t(bytes));
        std::memcpy(&record.dato_A, App_Data_Val.data(), 4);
        std::memcpy(&record.dato_B, App_Data_Val.data() + 4, 4);
        // The words were copied as they stood in the frame, so they are turned from little-endian
        // into the machine's order.
        record.dato_A = qFromLittleEndian(record.dato_A);
        record.dato_B = qFromLittleEndian(record.dato_B);
        // Reads the two member arrays as well as its arguments, so it must follow the copying
        // above.
        Decode_VIF(vif, App_Vife_Val[0], quint8(dataField), lvar, bytes, record);
        record.FunctionFieldStr = functionText(record.function_fild);
    }
    return true;
}

// Adds up two digits a byte, lowest byte first: 34 12 gives 1234. A top digit of F in the last
// byte is a minus sign, not a digit: 34 F2 gives -234. With n at 0 the result is 0.
qint64 MBusRecordDecoder::BCD_To_Int64(int n) const
{
    qint64 sum = 0;
    for (int i = 0; i < n; ++i) {
        const quint8 byte = App_Data_Val[i];
        sum += (byte & 15) * Pow10_Int(2 * i);
        if (i == n - 1 && byte >= 0xF0)
            return -sum;
        sum += (byte >> 4) * Pow10_Int(2 * i + 1);
    }
    return sum;
}

// Works in three steps: a number from the data field, then text and exponent from the VIF tables,
// with each VIFE adding its share, then the value text. A date or character text, once set, takes
// the place of the number.
void MBusRecordDecoder::Decode_VIF(
    quint8 vif, quint8 firstVife, quint8 dataField, quint8 lvar, qint32 nbyte, TVariable_MBus &record) const
{
    const quint8 *data = App_Data_Val.data();
    double value = 0;
    switch (dataField) {
    case 1:
    case 2:
    case 3:
    case 4:
        value = double(signedLittleEndian(data, dataField));
        break;
    case 6:
        value = double(signedLittleEndian(data, 6));
        break;
    case 7:
        value = double(signedLittleEndian(data, 8));
        break;
    case 5: {
        // Put together byte by byte, so that the real comes out right on a machine of either byte
        // order; memcpy then reinterprets the bits.
        quint32 bits = quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
        float real;
        std::memcpy(&real, &bits, sizeof real);
        value = real;
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12:
        value = double(BCD_To_Int64(dataField - 8));
        break;
    case 14:
        value = double(BCD_To_Int64(6));
        break;
    case 13:
        // Up to nine BCD bytes are converted: 18 digits, which still fit a qint64 and the powers
        // of Pow10_Int. In the D0 range the sign comes from the length byte.
        if (lvar >= 0xC0 && lvar <= 0xC9)
            value = double(BCD_To_Int64(lvar - 0xC0));
        else if (lvar >= 0xD0 && lvar <= 0xD9)
            value = -double(BCD_To_Int64(lvar - 0xD0));
        break;
    default:
        break;
    }

    const int code = vif & 0x7F;
    const VifEntry &unit = primaryVifTable()[code];
    QString description = unit.text;
    int exponent = unit.exponent;
    QString valueText;
    bool hasValueText = false;
    const auto setValueText = [&valueText, &hasValueText](QString text) {
        valueText = std::move(text);
        hasValueText = true;
    };
    // The VIF says only that this is a point in time; the width of the data decides between date,
    // time and both. For another data field the table's text and the plain number remain.
    if (code == 0x6C || code == 0x6D) {
        switch (dataField) {
        case 2:
            description = QStringLiteral("Time Point Date (Type G)");
            setValueText(dateG(data));
            break;
        case 4:
            description = QStringLiteral("Time Point Date and Time (Type F)");
            setValueText(dateTimeF(data));
            break;
        case 3:
            description = QStringLiteral("Time Point Extended Time Point (Type J)");
            setValueText(timeJ(data));
            break;
        case 6:
            description = QStringLiteral("Time Point Extended Date and Time Point (Type I)");
            setValueText(dateTimeI(data));
            break;
        default:
            break;
        }
    } else if (code == 0x7C) {
        setValueText(QString::fromLatin1(reinterpret_cast<const char *>(data), nbyte));
    }

    // -1 means that no entry has set it yet, which keeps a genuine 0 from being overwritten by a
    // later VIFE.
    int extension = -1;
    // After FF the VIFEs have the manufacturer's own meaning, so they are not looked up in the
    // standard tables.
    if ((vif & 0x80) && vif != 0xFE && vif != 0xFF) {
        int next = 0;
        if (vif == 0xFD || vif == 0xFB) {
            const VifeEntry &entry = (vif == 0xFD ? vifFdTable() : vifFbTable())[firstVife & 0x7F];
            description = entry.text;
            extension = entry.extension;
            exponent += entry.exponent;
            // The first VIFE has been used as the unit here. If its extension bit is clear no VIFE
            // follows, and starting at kMaxVifes skips the loop.
            next = firstVife & 0x80 ? 1 : kMaxVifes;
        }
        const VifeTable &combinable = combinableVifeTable();
        for (; next < kMaxVifes; ++next) {
            quint8 vife = App_Vife_Val[next];
            // This code is a prefix: the VIFE after it is looked up in another table and adds text
            // but no exponent. The loop's end test then looks at that second VIFE, and a prefix
            // with nothing behind it ends the chain.
            if ((vife & 0x7F) == 0x7C) {
                if (!(vife & 0x80) || next + 1 == kMaxVifes)
                    break;
                vife = App_Vife_Val[++next];
                description += orthogonalVifeText(vife & 0x7F);
            } else {
                const VifeEntry &entry = combinable[vife & 0x7F];
                description += entry.text;
                // The first VIFE that is looked up settles the extension; later ones still add
                // their text and exponent. Exponents of -3 and 1 together scale by 10^-2.
                if (extension == -1)
                    extension = entry.extension;
                exponent += entry.exponent;
                // Some VIFEs turn the value into a date, whatever the VIF said; only the 2-byte
                // and 4-byte fields have such a form here.
                if (entry.dateValue && dataField == 2)
                    setValueText(dateG(data));
                else if (entry.dateValue && dataField == 4)
                    setValueText(dateTimeF(data));
            }
            if (!(vife & 0x80))
                break;
        }
    }

    record.type_data = quint16(unit.group);
    // The marker for "not set" must not leave this method, so it is stored as 0.
    record.Type_Data_Vife = extension == -1 ? 0 : extension;
    record.Desc_Type_Data = std::move(description);
    record.ValueStr = hasValueText ? std::move(valueText) : numberText(scaled(value, exponent));
}

void MBusRecordDecoder::refreshDecodeTime()
{
    // The local date and time cost a look at the time zone each; they are made again only when the second changes.
    const qint64 second
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The texts are kept between calls, so blocks decoded within the same second carry the same
    // date and time.
    if (second == m_decodeSecond)
        return;
    m_decodeSecond = second;
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    m_decodedOn = locale.toString(now.date(), QLocale::ShortFormat);
    m_decodedAt = locale.toString(now.time(), QLocale::LongFormat);
}

// Uses the separator fixed when the decoder was made, so a later change of the system's locale
// affects the dates but not the numbers.
QString MBusRecordDecoder::numberText(double value) const
{
    return generalFloatText(value, m_decimalSeparator);
}
