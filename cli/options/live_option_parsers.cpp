#include "cli/options/live_option_parsers.h"

#include <charconv>
#include <optional>

namespace {

// At most a week and down to milliseconds: "2", "0.5", "1.25".
constexpr std::uint64_t kMostSeconds = 7 * 24 * 3600;

std::optional<std::chrono::milliseconds> ParseSeconds(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || fraction.size() > 3 ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    std::uint64_t seconds = 0;
    if (!whole.empty()) {
        const auto [end, error] =
            std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
        if (error != std::errc() || end != whole.data() + whole.size() || seconds > kMostSeconds) {
            return std::nullopt;
        }
    }
    std::uint64_t milliseconds = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const char digit = i < fraction.size() ? fraction[i] : '0';
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        milliseconds = milliseconds * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return std::chrono::milliseconds(seconds * 1000 + milliseconds);
}

// Seconds of at least least into field.
std::string TakeSecondsInto(std::optional<std::chrono::milliseconds>& field, std::string_view name,
                            const std::string& value, std::chrono::milliseconds least,
                            std::string_view what) {
    field = ParseSeconds(value);
    if (!field || *field < least) {
        return "invalid " + std::string(name) + " '" + value + "' (" + std::string(what) + ")";
    }
    return {};
}

}  // namespace

std::string TakeInterval(Options& options, std::string_view name, const std::string& value) {
    return TakeSecondsInto(options.interval, name, value, std::chrono::milliseconds(100),
                           "seconds, 0.1 to 604800");
}

std::string TakeDownAfter(Options& options, std::string_view name, const std::string& value) {
    return TakeSecondsInto(options.downAfter, name, value, std::chrono::milliseconds(100),
                           "seconds, 0.1 to 604800");
}

std::string TakeDuration(Options& options, std::string_view name, const std::string& value) {
    return TakeSecondsInto(options.duration, name, value, std::chrono::milliseconds(1),
                           "seconds, 0.001 to 604800");
}

std::string TakeMetrics(Options& options, std::string_view name, const std::string& value) {
    if (value.empty()) {
        return "invalid " + std::string(name) + " '' (the file to write)";
    }
    options.metrics = value;
    return {};
}
