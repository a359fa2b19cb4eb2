/*
 * Builds the steps that set up a radio module or load a key, as plain data that the caller sends
 * in order. The Telit module is driven by AT commands answered with OK, the Radiocrafts module by
 * raw bytes mostly answered with a prompt. Each set-up or key sequence first brings the module to
 * its command state and ends by sending it back to listening, so steps must not be reordered or
 * left out.
 */
#include "mbus/WirelessModuleCommands.h"

namespace {

using Reply = WirelessExchange::Reply;

const QByteArray kOk = "OK\r";
const QByteArray kPrompt = ">";

WirelessExchange at(const QByteArray &command)
{
    return {command + '\r', Reply::Exact, kOk};
}

// Number and value go out as decimal text: setRegister(400, 5) sends "ATS400=5" and a carriage
// return.
WirelessExchange setRegister(int number, int value)
{
    return at("ATS" + QByteArray::number(number) + '=' + QByteArray::number(value));
}

WirelessExchange prompted(const QByteArray &request)
{
    return {request, Reply::Exact, kPrompt};
}

// The number is sent as one raw byte, not as digits: place 10 goes out as 0x0A. Silence is
// accepted after 100 ms, so emptying 63 places waits about 6.3 s at most for these steps; the
// default of 1000 ms would make it 63 s.
WirelessExchange place(int number)
{
    return {QByteArray(1, char(number)), Reply::AnyOrTimeout, {}, 100};
}

// The value 0x12345678 with count 4 is appended as 78 56 34 12.
void appendLittleEndian(QByteArray &bytes, quint32 value, int count)
{
    for (int index = 0; index < count; ++index)
        bytes.append(char(value >> (8 * index) & 0xFF));
}

bool isNarrowBand(int mode)
{
    return mode == wmN1 || mode == wmN2;
}

char radiocraftsMode(int mode)
{
    switch (mode) {
    case wmT:
        return 0x01;
    case wmC:
        return 0x0A;
    case wmN1:
        return 0x11;
    case wmN2:
        return 0x10;
    default:
        return 0x03; // S
    }
}

const WirelessExchange kListenAgain {"X", Reply::NotAwaited, {}};

// The configuration dump of the Radiocrafts module: 256 bytes, then its prompt.
constexpr qsizetype kPromptBlockSize = 257;

} // namespace

bool WirelessExchange::accepts(const QByteArray &reply) const
{
    switch (this->reply) {
    case Reply::Exact:
        return reply == expected;
    case Reply::StartsWith:
        return reply.startsWith(expected);
    case Reply::PromptBlock:
        return reply.size() == kPromptBlockSize && reply.endsWith(expected);
    // AnyOrTimeout and NotAwaited end here: whatever came is accepted.
    default:
        return true;
    }
}

std::vector<WirelessExchange> enterConfigurationMode()
{
    return {{"Brivex_Enable_Configuration_Mode", Reply::Exact, "\n\rConfiguration_Mode Enabled!\n\r"}};
}

WirelessExchange radioModuleQuery()
{
    return {"Brivex_Type_Radio_Module", Reply::AnyOrTimeout, {}};
}

std::optional<TRadioModule> radioModuleOf(const QByteArray &reply)
{
    // The whole reply is compared, line breaks included, so a reply cut short names no module.
    if (reply == "\n\rTELIT\n\r")
        return rmTelit;
    if (reply == "\n\rRADIOCRAFTS\n\r")
        return rmRadioCrafts;
    return std::nullopt;
}

WirelessExchange leaveConfigurationMode()
{
    return {"Brivex_Disable_Configuration_Mode", Reply::Exact, "\n\rConfiguration_Mode Disabled!\n\r"};
}

std::vector<WirelessExchange> telitSetUp(int mode, int channel)
{
    // "+++" goes out bare, without the carriage return that at() appends to the other commands.
    std::vector<WirelessExchange> steps = {{"+++", Reply::Exact, kOk}, at("ATR"), setRegister(400, mode),
        setRegister(401, 0), setRegister(402, 191), setRegister(420, channel)};
    if (!isNarrowBand(mode))
        steps.push_back(setRegister(421, 0));
    for (const auto &[number, value] : {std::pair {422, 3}, {430, 5}, {431, 5}, {440, 0}, {441, 0}})
        steps.push_back(setRegister(number, value));
    if (!isNarrowBand(mode))
        steps.push_back(setRegister(442, 0));
    steps.push_back(setRegister(452, 0));
    steps.push_back(setRegister(453, 0));
    if (!isNarrowBand(mode))
        steps.push_back(setRegister(454, 0));
    steps.push_back(at("ATO"));
    return steps;
}

std::vector<WirelessExchange> telitKeyLoading(const TSlave_wMBus &meter)
{
    std::vector<WirelessExchange> steps = {{"+++", Reply::Exact, kOk}};
    // The manufacturer is split into bytes, low one first: 0x1234 puts 0x34 into register 461 and
    // 0x12 into 462. The address follows in the same order in 463 to 466.
    steps.push_back(setRegister(461, meter.ALA_Manufacturer & 0xFF));
    steps.push_back(setRegister(462, meter.ALA_Manufacturer >> 8));
    for (int index = 0; index < 4; ++index)
        steps.push_back(setRegister(463 + index, int(quint32(meter.ALA_Address) >> (8 * index) & 0xFF)));
    steps.push_back(setRegister(467, meter.ALA_Version));
    steps.push_back(setRegister(468, meter.ALA_DeviceType));
    for (int index = 0; index < 16; ++index)
        steps.push_back(setRegister(470 + index, meter.Key[size_t(index)]));
    // Register 460 is written once the identity (461 to 468) and the key (470 to 485) are in
    // place.
    steps.push_back(setRegister(460, 5));
    steps.push_back(at("ATO"));
    return steps;
}

std::vector<WirelessExchange> radiocraftsSetUp(int mode)
{
    QByteArray configuration = QByteArray::fromHex("030004000501120116173A013D023701");
    // Byte 1 of the block is a slot for the mode: for wmT the block starts 03 01 instead of 03 00.
    configuration[1] = radiocraftsMode(mode);
    // The zero byte is built by count because a "\0" literal would give an empty array.
    std::vector<WirelessExchange> steps = {prompted(QByteArray(1, '\0')), {"0", Reply::PromptBlock, kPrompt},
        prompted("M"), {configuration, Reply::AnyOrTimeout, {}, 500}, prompted("\xFF")};
    // Every place of the key table emptied.
    for (int number = 1; number <= 63; ++number) {
        steps.push_back(prompted("B"));
        steps.push_back(place(number));
        steps.push_back({QByteArray(8, '\0'), Reply::StartsWith, kPrompt});
    }
    steps.push_back(kListenAgain);
    return steps;
}

std::vector<WirelessExchange> radiocraftsKeyLoading(const TSlave_wMBus &meter, int placeNumber)
{
    // The header fills eight bytes (address 4, manufacturer 2, version 1, device type 1), the same
    // size as the zeros that radiocraftsSetUp writes to empty a place.
    QByteArray header;
    appendLittleEndian(header, quint32(meter.ALA_Address), 4);
    appendLittleEndian(header, meter.ALA_Manufacturer, 2);
    header.append(char(meter.ALA_Version));
    header.append(char(meter.ALA_DeviceType));
    const QByteArray key(reinterpret_cast<const char *>(meter.Key.data()), qsizetype(meter.Key.size()));
    // The same place number follows "B" with the header, "K" with the key and "A" with the closing
    // two bytes; the three must agree, or identity and key end up in different places.
    return {prompted(QByteArray(1, '\0')), prompted("B"), place(placeNumber), {header, Reply::StartsWith, kPrompt},
        prompted("K"), place(placeNumber), {key, Reply::StartsWith, kPrompt}, prompted("A"), place(placeNumber),
        prompted(QByteArray::fromHex("0040")), kListenAgain};
}
