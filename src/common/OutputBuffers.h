#pragma once

#include <array>
#include <span>
#include <vector>

#include <QtGlobal>

// The program-wide images from which the converter's binary files are written; every run of the output driver
// refills them. Only the bytes a run packs (the first Bank1_Length and Bank2_Length bytes) reach a file.
struct OutputBuffers {
    static constexpr int ParGenBlockSize = 2048;
    static constexpr int Bank1Size = 131072;
    static constexpr int Bank2Size = 524288;

    // The general-parameter block written as bank1.bin; little-endian, ending with the sum of its first 2044 bytes.
    std::array<quint8, ParGenBlockSize> ParGen_Block {};
    std::vector<quint8> Bank1_Buffer = std::vector<quint8>(Bank1Size);
    std::vector<quint8> Bank2_Buffer = std::vector<quint8>(Bank2Size);
    qint32 Bank1_Length = 0;
    qint32 Bank2_Length = 0;
    // The BACnet slave descriptions are limited to 32 characters (type 9); false at start, set by the block fill.
    bool BACnet_Desc_Limit = false;
};

// Little-endian stores into an image.
inline void storeU8(std::span<quint8> image, int offset, quint8 value)
{
    image[offset] = value;
}

inline void storeU16(std::span<quint8> image, int offset, quint16 value)
{
    image[offset] = quint8(value);
    image[offset + 1] = quint8(value >> 8);
}

inline void storeU32(std::span<quint8> image, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = quint8(value >> (8 * i));
}

inline quint32 loadU32(std::span<const quint8> image, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | image[offset + i];
    return value;
}
