#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options that check the table sections of transport streams (--ts) and single sections
// (--section).
struct StreamOptions {
    std::optional<std::string> base64;      // --base64 TEXT, with --section
    std::optional<std::size_t> packetSize;  // --packet-size N: 188, 192 or 204
    std::vector<std::uint16_t> pids;        // --pid N, each time it is given
    bool strict = false;                    // --strict: incomplete sections fail too
    bool json = false;                      // --json, also with --identify: one JSON document
    unsigned pcrLimitMs = 40;               // --pcr-limit 40|100
    unsigned pidTimeoutSeconds = 5;         // --pid-timeout SECONDS
    unsigned ptsLimitMs = 700;              // --pts-limit MS
};
