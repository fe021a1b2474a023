#include "cli/firmware_options.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

// An address: hex led by 0x, or decimal; at most 4 GiB.
std::optional<std::uint64_t> ParseAddress(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > k4GiB) {
        return std::nullopt;
    }
    return value;
}

// A byte as two hex digits ("FF", "00"), or one, optionally led by 0x.
std::optional<std::uint8_t> ParseByte(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || text.size() > 2 || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<ImageSpan> ParseRange(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = ParseAddress(text.substr(0, colon));
    const auto end = ParseAddress(text.substr(colon + 1));
    if (!start || !end || *start >= *end) {
        return std::nullopt;
    }
    return ImageSpan{*start, *end};
}

std::optional<InsertAt> ParseInsert(std::string_view text) {
    if (text == "end") {
        return InsertAt{true, 0};
    }
    const auto address = ParseAddress(text);
    if (!address || *address > k4GiB - 4) {
        return std::nullopt;
    }
    return InsertAt{false, *address};
}

}  // namespace

bool FirmwareOptions::Any() const {
    return stm32 || pad || ihex || srec || range || fill || insert || output || littleEndian;
}

std::string TakeFirmwareValue(FirmwareOptions& options, std::string_view name,
                              const std::string& value) {
    const auto bad = [&](std::string_view what) {
        return "invalid " + std::string(name) + " '" + value + "' (" + std::string(what) + ")";
    };
    if (name == "--pad" || name == "--fill") {
        auto& target = name == "--pad" ? options.pad : options.fill;
        if (!(target = ParseByte(value))) {
            return bad("a byte in hex, 00 to FF");
        }
    } else if (name == "--range") {
        if (!(options.range = ParseRange(value))) {
            return bad(
                "START:END, END exclusive and above START, each hex with 0x or decimal, "
                "at most 4 GiB");
        }
    } else if (name == "--insert") {
        if (!(options.insert = ParseInsert(value))) {
            return bad("an address, hex with 0x or decimal, at most 4 GiB - 4, or end");
        }
    } else if (name == "-o") {
        options.output = value;
    } else if (value == "big" || value == "little") {
        options.littleEndian = value == "little";
    } else {
        return bad("big or little");
    }
    return {};
}

std::string FirmwareOptionsProblem(const FirmwareOptions& options, std::size_t fileCount) {
    if (options.ihex && options.srec) {
        return "--ihex and --srec exclude each other";
    }
    if (options.pad && !options.stm32) {
        return "--pad goes with --stm32";
    }
    if (options.fill && !options.UsesImage()) {
        return "--fill goes with --ihex, --srec, --range or --insert";
    }
    if (options.insert.has_value() != options.output.has_value()) {
        return "--insert ADDR and -o OUT go together";
    }
    if (options.littleEndian && !options.insert) {
        return "--endian goes with --insert";
    }
    if (options.insert && fileCount != 1) {
        return "--insert takes exactly one input file";
    }
    return "";
}
