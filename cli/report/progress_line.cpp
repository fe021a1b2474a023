#include "cli/report/progress_line.h"

#include <cstdio>

#include "cli/report/output.h"
#include "runtime/stream_facts.h"

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRefresh = std::chrono::milliseconds(250);
constexpr double kMegabyte = 1e6;

// Asked once a run: a run of many small files would otherwise ask the system for each of them.
bool ErrorsGoToATerminal() {
    static const bool terminal = IsTerminal(stderr);
    return terminal;
}

}  // namespace

ProgressLine::ProgressLine(std::optional<std::uint64_t> total)
    : enabled_(ErrorsGoToATerminal()),
      total_(total),
      start_(Clock::now()),
      nextShow_(start_ + kQuietTime) {}

ProgressLine::~ProgressLine() {
    if (shownWidth_ != 0) {
        std::string blank(shownWidth_ + 2, ' ');
        blank.front() = '\r';
        blank.back() = '\r';
        PrintErr(blank);
    }
}

void ProgressLine::Advance(std::uint64_t bytes) {
    done_ += bytes;
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now >= nextShow_) {
        Show(now);
        nextShow_ = now + kRefresh;
    }
}

void ProgressLine::Show(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = static_cast<double>(done_) / kMegabyte / seconds;
    char text[64];
    if (total_ && *total_ != 0) {
        std::snprintf(text, sizeof text, "%3.0f%%  %.0f MB/s",
                      100.0 * static_cast<double>(done_) / static_cast<double>(*total_), rate);
    } else {
        std::snprintf(text, sizeof text, "%.0f MB  %.0f MB/s",
                      static_cast<double>(done_) / kMegabyte, rate);
    }
    std::string line = "\r";
    line += text;
    // Pads over what a longer line before left.
    const std::size_t width = line.size() - 1;
    if (width < shownWidth_) {
        line.append(shownWidth_ - width, ' ');
    }
    PrintErr(line);
    shownWidth_ = std::max(shownWidth_, width);
}
