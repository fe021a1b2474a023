#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// An input read a second time, for what is written once the checksum is known: standard input
// from what was kept of it, a file anew. Its CRC must match the first reading's, or the file
// changed in between and what was computed is not what would be written.
class SecondReading {
  public:
    // keep: hold the bytes of the first reading, for an input that cannot be read again.
    SecondReading(std::string name, bool keep);

    // Notes a chunk of the first reading.
    void Note(std::span<const std::uint8_t> bytes);

    // Hands the input's bytes to take again; the reason when that fails, else "".
    std::string Replay(const std::function<bool(std::span<const std::uint8_t>)>& take) const;

  private:
    std::string name_;
    std::optional<std::string> kept_;
    std::uint32_t crc_;
};
