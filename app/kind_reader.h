#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "runtime/files.h"

// A file read from its first byte in chunks, to tell what it is: the reading either ends at the
// file's end or stops, because the system failed it or the user asked to stop.

struct KindSource {
    std::int64_t length = 0;  // the file's size, for the percent done
    // Reads the next bytes as ReadFileBytes does.
    std::function<FileReading(std::span<std::uint8_t> destination)> read;
    // Tells the percent done; false when the user asked to stop.
    std::function<bool(std::int32_t percent)> keepGoing;
};

class KindReader {
  public:
    explicit KindReader(const KindSource& source);

    // The next bytes, a chunk of constant size but the last; empty at the end of the file, after
    // a failure and after a stop.
    std::span<const std::uint8_t> Next();

    // Reading the file counts as this many percent of the whole work; 100 until changed.
    void SetReadingShare(std::int32_t percent) { readingShare_ = percent; }

    // Passes on the percent done; false, and stopped, when the user asked to stop.
    bool KeepGoing(std::int32_t percent);

    std::int64_t Length() const { return source_.length; }
    bool Stopped() const { return stopped_; }
    const std::string& Failure() const { return failure_; }  // the system's reason, else empty

  private:
    const KindSource& source_;
    std::vector<std::uint8_t> chunk_;
    std::int64_t done_ = 0;
    std::int32_t readingShare_ = 100;
    bool ended_ = false;
    bool stopped_ = false;
    std::string failure_;
};
