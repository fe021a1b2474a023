#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/crc_models.h"
#include "core/crc_sample_scan.h"

// Which CRC-32 model, stored where and how, over which bytes, fits samples that each hold data
// and its CRC: every model of kCrcModels in every layout below is tried.

enum class CrcPlace {
    kLast,   // the sample's last 4 bytes
    kFirst,  // its first 4 bytes
    kApart,  // given apart from the sample's bytes
};

struct CrcLayout {
    CrcPlace place = CrcPlace::kLast;
    // How the 4 stored bytes read: big-endian, or little-endian; for a CRC given apart, the
    // value as given or with its bytes reversed.
    bool littleEndian = false;
    // Leading bytes of the data (after a CRC in the first 4 bytes) that the CRC leaves out.
    unsigned header = 0;
    // 1 for the bytes as they are; 2 or 4 for 16- or 32-bit words with their bytes swapped,
    // counted from the first byte the CRC covers.
    unsigned wordSize = 1;
};

inline constexpr unsigned kMaxHeader = 16;

struct CrcFit {
    std::size_t model;  // index into kCrcModels
    CrcLayout layout;
};

struct CrcIdentification {
    // Simplest first: catalogue models before the others, a whole span before a skipped
    // header, bytes before swapped words, then by place, byte order and model.
    std::vector<CrcFit> fits;
    // The combinations of model and layout that every sample was long enough for.
    std::uint64_t tried = 0;
};

// The smallest sample that the search takes: a CRC of its own and at least one byte of data.
inline constexpr std::size_t kSmallestSample = 5;

// The combinations that fit every sample, each read whole. Without crcApart each sample holds
// its CRC and at least kSmallestSample bytes; with it, the samples' CRC is crcApart, and each
// holds at least one byte.
CrcIdentification IdentifyCrc(std::span<const CrcSampleScan> samples,
                              std::optional<std::uint32_t> crcApart = std::nullopt);
