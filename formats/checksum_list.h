#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/checksum_line.h"

// No name a system takes is this long; a longer line of a list is not held, only skipped.
inline constexpr std::size_t kMaxListLine = std::size_t{1} << 20;

// What a list's bytes come from: fills the destination from the start and says how much it
// placed there; 0 bytes means the end, or a failure when the reason is not empty.
struct ListChunk {
    std::size_t count = 0;
    std::string failureReason;
};
using ListSource = std::function<ListChunk(std::span<std::uint8_t> destination)>;

struct ListLine {
    std::string_view text;  // without its line break; empty when tooLong
    bool tooLong = false;
};

// Reads a checksum list line by line in constant memory, whatever the length of the stream or
// of its lines. A line ends at LF, or CR LF as lists written on Windows have; a UTF-8
// byte-order mark, which some Windows editors put at the start of a file, is not part of the
// first line.
class ListLineReader {
  public:
    explicit ListLineReader(ListSource source);

    // The next line, valid until the next call; nullopt at the end or after a read error.
    std::optional<ListLine> Next();

    // Why reading stopped early; empty when the stream was read to its end.
    const std::string& Error() const { return error_; }

  private:
    bool Fill();

    ListSource source_;
    std::vector<char> chunk_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::string line_;
    bool first_ = true;
    std::string error_;
};

// A line of a list as a checksum and a name; nullopt when it is too long or improperly
// formatted (ParseChecksumLine).
std::optional<ChecksumLine> ListedFile(const ListLine& line);
