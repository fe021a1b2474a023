#pragma once

#include <cstdint>

// The register after count copies of byte, in time logarithmic in count: gigabytes of erased
// flash cost microseconds. Gives what MsbCrcUpdate gives over the same bytes.
std::uint32_t MsbCrcUpdateRun(std::uint32_t crc, std::uint8_t byte, std::uint64_t count);
