#include "cli/options/option_parsers.h"

#include <algorithm>
#include <cctype>

#include "cli/options/option_values.h"
#include "core/expected_checksum.h"

namespace {

// A name as compilers write symbols: a letter, '_', '.' or '$' first, then those or digits.
bool IsSymbolName(std::string_view text) {
    const auto symbolChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
    };
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::ranges::all_of(text, symbolChar);
}

std::string Invalid(std::string_view name, const std::string& value, std::string_view what) {
    return "invalid " + std::string(name) + " '" + value + "' (" + std::string(what) + ")";
}

std::string TakeByteInto(std::optional<std::uint8_t>& field, std::string_view name,
                         const std::string& value) {
    field = ParseByte(value);
    return field ? "" : Invalid(name, value, "a byte in hex, 00 to FF");
}

// A byte order as one of two words: the field says whether it is the little-endian one.
std::string TakeByteOrder(auto& littleEndian, std::string_view name, const std::string& value,
                          std::string_view big, std::string_view little) {
    if (value != big && value != little) {
        return Invalid(name, value, std::string(big).append(" or ").append(little));
    }
    littleEndian = value == little;
    return {};
}

// A whole number from 1 to largest.
std::string TakeCountInto(unsigned& field, std::string_view name, const std::string& value,
                          std::uint64_t largest, std::string_view what) {
    const std::optional<std::uint64_t> count = ParseNumber(value, largest);
    if (!count || *count == 0) {
        return Invalid(name, value, what);
    }
    field = static_cast<unsigned>(*count);
    return {};
}

}  // namespace

std::string TakeHexDigits(Options& options, std::string_view, const std::string& digits) {
    options.hex.push_back(digits);
    return {};
}

std::string TakeCrcApart(Options& options, std::string_view name, const std::string& value) {
    options.crcApart = ParseCrcValue(value);
    return options.crcApart
               ? ""
               : Invalid(name, value, "hex as --expect reads it, or decimal with 9 or 10 digits");
}

std::string TakeTrailer(Options& options, std::string_view name, const std::string& value) {
    return TakeByteOrder(options.trailerLittleEndian, name, value, "be", "le");
}

std::string TakeExpected(Options& options, std::string_view, const std::string& text) {
    options.expected = ParseExpectedChecksum(text);
    if (!options.expected) {
        return "--expect takes 1 to 8 hex digits, optionally led by 0x and with blanks between "
               "byte pairs (\"03 76 E6 E7\"), not '" +
               text + "'";
    }
    return {};
}

std::string TakeRange(Options& options, std::string_view name, const std::string& value) {
    options.range = ParseRange(value);
    return options.range ? ""
                         : Invalid(name, value,
                                   "START:END, END exclusive and above START, each hex with 0x or "
                                   "decimal, at most 4 GiB");
}

std::string TakeBase(Options& options, std::string_view name, const std::string& value) {
    options.base = ParseAddress(value);
    return options.base && *options.base < kImageLimit
               ? ""
               : Invalid(name, value, "an address, hex with 0x or decimal, below 4 GiB");
}

std::string TakeInsert(Options& options, std::string_view name, const std::string& value) {
    options.insert = ParseInsert(value);
    if (!options.insert && IsSymbolName(value)) {
        options.insert = InsertAt{false, 0, value};
    }
    return options.insert
               ? ""
               : Invalid(name, value,
                         "an address, hex with 0x or decimal, at most 4 GiB - 4, or end");
}

std::string TakeOutput(Options& options, std::string_view name, const std::string& value) {
    if (value.empty()) {
        return Invalid(name, value, "the file to write, or - for standard output");
    }
    options.output = value;
    return {};
}

std::string TakeEndian(Options& options, std::string_view name, const std::string& value) {
    return TakeByteOrder(options.littleEndian, name, value, "big", "little");
}

std::string TakeBase64(Options& options, std::string_view, const std::string& text) {
    options.base64 = text;
    return {};
}

std::string TakePacketSize(Options& options, std::string_view name, const std::string& value) {
    const std::optional<std::uint64_t> size = ParseNumber(value, 204);
    if (!size || (*size != 188 && *size != 192 && *size != 204)) {
        return Invalid(name, value, "188, 192 or 204");
    }
    options.packetSize = static_cast<std::size_t>(*size);
    return {};
}

std::string TakePid(Options& options, std::string_view name, const std::string& value) {
    const std::optional<std::uint64_t> pid = ParseNumber(value, 0x1FFF);
    if (!pid) {
        return Invalid(name, value, "a PID, hex with 0x or decimal, at most 0x1FFF");
    }
    options.pids.push_back(static_cast<std::uint16_t>(*pid));
    return {};
}

std::string TakePcrLimit(Options& options, std::string_view name, const std::string& value) {
    if (value != "40" && value != "100") {
        return Invalid(name, value, "40 or 100 milliseconds");
    }
    options.pcrLimitMs = value == "40" ? 40 : 100;
    return {};
}

std::string TakePidTimeout(Options& options, std::string_view name, const std::string& value) {
    return TakeCountInto(options.pidTimeoutSeconds, name, value, 86400,
                         "whole seconds, 1 to 86400");
}

std::string TakePtsLimit(Options& options, std::string_view name, const std::string& value) {
    return TakeCountInto(options.ptsLimitMs, name, value, 60000, "milliseconds, 1 to 60000");
}

std::string TakePad(Options& options, std::string_view name, const std::string& value) {
    return TakeByteInto(options.pad, name, value);
}

std::string TakeFill(Options& options, std::string_view name, const std::string& value) {
    return TakeByteInto(options.fill, name, value);
}
