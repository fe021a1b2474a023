#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// How far the reading of an input has come, for a person who waits at a terminal: once the work
// has taken more than a second, one line on standard error ("45%  1234 MB/s", or the megabytes
// read when the size is unknown), rewritten in place a few times a second and cleared when done.
// Nothing at all when standard error is not a terminal, so that logs and pipes stay clean.
class ProgressLine {
  public:
    // total: the bytes the work will read, when known.
    explicit ProgressLine(std::optional<std::uint64_t> total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Advance(std::uint64_t bytes);

  private:
    using Clock = std::chrono::steady_clock;

    void Show(Clock::time_point now);

    bool enabled_;
    std::optional<std::uint64_t> total_;
    std::uint64_t done_ = 0;
    Clock::time_point start_;
    Clock::time_point nextShow_;
    std::size_t shownWidth_ = 0;
};
