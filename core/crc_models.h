#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// CRC-32 models in the parameters of the public catalogue of CRC algorithms: a generator, the
// register's start, whether bits go in and come out least significant first (the two always
// alike here) and what the result is XORed with.
struct CrcModel {
    std::string_view name;  // the catalogue's name; empty for a model outside it
    std::uint32_t polynomial;
    std::uint32_t init;
    bool reflected;  // refin and refout
    std::uint32_t xorout;
};

// The twelve CRC-32 models of the catalogue, then the models of generator 0x04C11DB7 with a
// start of 0 or FFFFFFFF, reflected or not, inverted at the end or not, that it leaves out.
// Catalogue models come first, so that an index orders them before the others.
inline constexpr std::array<CrcModel, 15> kCrcModels = {{
    {"CRC-32/AIXM", 0x814141AB, 0x00000000, false, 0x00000000},
    {"CRC-32/AUTOSAR", 0xF4ACFB13, 0xFFFFFFFF, true, 0xFFFFFFFF},
    {"CRC-32/BASE91-D", 0xA833982B, 0xFFFFFFFF, true, 0xFFFFFFFF},
    {"CRC-32/BZIP2", 0x04C11DB7, 0xFFFFFFFF, false, 0xFFFFFFFF},
    {"CRC-32/CD-ROM-EDC", 0x8001801B, 0x00000000, true, 0x00000000},
    {"CRC-32/CKSUM", 0x04C11DB7, 0x00000000, false, 0xFFFFFFFF},
    {"CRC-32/ISCSI", 0x1EDC6F41, 0xFFFFFFFF, true, 0xFFFFFFFF},
    {"CRC-32/ISO-HDLC", 0x04C11DB7, 0xFFFFFFFF, true, 0xFFFFFFFF},
    {"CRC-32/JAMCRC", 0x04C11DB7, 0xFFFFFFFF, true, 0x00000000},
    {"CRC-32/MEF", 0x741B8CD7, 0xFFFFFFFF, true, 0x00000000},
    {"CRC-32/MPEG-2", 0x04C11DB7, 0xFFFFFFFF, false, 0x00000000},
    {"CRC-32/XFER", 0x000000AF, 0x00000000, false, 0x00000000},
    {"", 0x04C11DB7, 0x00000000, false, 0x00000000},
    {"", 0x04C11DB7, 0x00000000, true, 0x00000000},
    {"", 0x04C11DB7, 0x00000000, true, 0xFFFFFFFF},
}};

// Any CRC-32 in the catalogue's parameters, input and output reflected each on its own.
struct CrcParameters {
    std::uint32_t polynomial;
    std::uint32_t init;
    bool refin;
    bool refout;
    std::uint32_t xorout;

    friend bool operator==(const CrcParameters&, const CrcParameters&) = default;
};

// The CRC of bytes as the parameters define it, bit by bit.
std::uint32_t CrcOfParametersBitwise(const CrcParameters& parameters,
                                     std::span<const std::uint8_t> bytes);

// The model's CRC of bytes, bit by bit as its parameters define it: the reference that the
// search's faster arithmetic is checked against.
std::uint32_t CrcOfModelBitwise(const CrcModel& model, std::span<const std::uint8_t> bytes);

CrcParameters ParametersOf(const CrcModel& model);

// The model's CRC of the nine bytes "123456789", which the catalogue lists as its check value.
std::uint32_t CheckValue(const CrcModel& model);
std::uint32_t CheckValue(const CrcParameters& parameters);
