#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/opened_input.h"

// No name a system takes is this long; a longer line of a list is not held, only skipped.
inline constexpr std::size_t kMaxListLine = std::size_t{1} << 20;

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
    explicit ListLineReader(OpenedInput& input);

    // The next line, valid until the next call; nullopt at the end or after a read error.
    std::optional<ListLine> Next();

    // Why reading stopped early; empty when the stream was read to its end.
    const std::string& Error() const { return error_; }

  private:
    bool Fill();

    OpenedInput& input_;
    std::vector<char> chunk_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::string line_;
    bool first_ = true;
    std::string error_;
};
