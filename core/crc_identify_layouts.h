#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/crc_identify.h"
#include "core/crc_sample_scan.h"

// The layouts that the searches for an unknown CRC try, and what each makes of a sample: the
// bytes its CRC covers, the value stored, and the catalogue's registers over the covered bytes.

inline constexpr std::array<CrcPlace, 3> kPlaces = {CrcPlace::kLast, CrcPlace::kFirst,
                                                    CrcPlace::kApart};
inline constexpr std::array<unsigned, 3> kWordSizes = {1, 2, 4};

// The span [start, end) of a sample that a layout's CRC covers.
struct Span {
    std::uint64_t start;
    std::uint64_t end;
};

std::optional<Span> CoveredSpan(const CrcLayout& layout, std::uint64_t length);

// The CRC that the layout reads from the sample (or crcApart), its byte order applied.
std::uint32_t StoredValue(const CrcLayout& layout, const CrcSampleScan& sample,
                          std::optional<std::uint32_t> crcApart);

// Calls layoutDone(layout, span, w) for every layout, big-endian, whose span a sample of length
// holds, with the CRC apart or not as crcApart says; w indexes kWordSizes.
template <class LayoutDone>
void ForEachLayout(std::uint64_t length, bool crcApart, LayoutDone layoutDone) {
    for (const CrcPlace place : kPlaces) {
        if ((place == CrcPlace::kApart) != crcApart) {
            continue;
        }
        for (unsigned header = 0; header <= kMaxHeader; ++header) {
            for (std::size_t w = 0; w < kWordSizes.size(); ++w) {
                const CrcLayout layout{place, false, header, kWordSizes[w]};
                if (const std::optional<Span> span = CoveredSpan(layout, length)) {
                    layoutDone(layout, *span, w);
                }
            }
        }
    }
}

// The register r of the models over a covered span of sample, its words of kWordSizes[w]
// swapped, from a zero register: a sample with a middle (core/crc_sample_scan.h) has it moved
// on over the middle, with the bytes before and after it; a shorter one is all in its head.
class SpanRegisters {
  public:
    explicit SpanRegisters(const CrcSampleScan& sample);

    std::uint32_t Over(std::size_t r, std::size_t w, const Span& span) const;

  private:
    const CrcSampleScan& sample_;
    bool hasMiddle_ = false;
    std::vector<std::array<std::uint32_t, kWordSizes.size()>> factors_;  // [register][word size]
};
