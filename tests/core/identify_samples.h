#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/crc_identify.h"
#include "core/crc_models.h"
#include "core/crc_sample_scan.h"

// Samples for the searches for an unknown CRC, made from a model's bitwise definition.

std::vector<std::uint8_t> RandomBytes(std::size_t length, unsigned seed);

// The sample read in pieces of 1 to 4097 bytes, so that words and the last 4 bytes fall across
// the pieces' ends.
CrcSampleScan Scan(std::span<const std::uint8_t> bytes);

// The same pieces, into scan.
void UpdateInPieces(CrcSampleScan& scan, std::span<const std::uint8_t> bytes);

struct Sample {
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint32_t> crcApart;
};

// A sample in the layout: dataLength bytes of data (header included) and the CRC placed and
// stored as the layout says.
Sample MakeSample(const CrcParameters& model, const CrcLayout& layout, std::size_t dataLength,
                  unsigned seed);
