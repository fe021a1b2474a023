#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

// Addresses of a memory image run below this: the 32-bit address space that record files
// can name.
inline constexpr std::uint64_t kImageLimit = std::uint64_t{1} << 32;

// The memory that a firmware file describes: the bytes it writes, by address, and nothing for
// the addresses it leaves alone. Ranges are [start, end).
class MemoryImage {
  public:
    // Writes bytes from address on. Writing the same bytes again is allowed; when a byte
    // differs from one written before, nothing is written and its address is returned.
    std::optional<std::uint64_t> Write(std::uint64_t address, std::span<const std::uint8_t> bytes);

    // Writes bytes from address on over those written there before, byte by byte: for the few
    // bytes of a checksum. A byte whose address is unwritten is left out.
    void Replace(std::uint64_t address, std::span<const std::uint8_t> bytes);

    // Copies into out the bytes written from address on; a place whose address is unwritten
    // keeps what it holds.
    void Read(std::uint64_t address, std::span<std::uint8_t> out) const;

    bool Empty() const { return segments_.empty(); }
    std::uint64_t Lowest() const;  // of a non-empty image
    std::uint64_t End() const;     // one past the highest written address, 0 when empty
    bool Written(std::uint64_t address) const;

    // Written runs keyed by their first address: they never overlap, but may touch.
    const std::map<std::uint64_t, std::vector<std::uint8_t>>& Segments() const { return segments_; }

  private:
    using Segment = std::map<std::uint64_t, std::vector<std::uint8_t>>::const_iterator;

    // The segment that holds address, else the end.
    Segment Holder(std::uint64_t address) const;

    // Writes bytes that no segment holds yet.
    void Place(std::uint64_t address, std::span<const std::uint8_t> bytes);

    std::map<std::uint64_t, std::vector<std::uint8_t>> segments_;
};
