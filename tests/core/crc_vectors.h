#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Messages with their published or hand-checked checksums, run against the display text and
// against every path of the engine.
struct CrcVector {
    std::string name;  // words, e.g. "catalogue check value"
    std::vector<std::uint8_t> bytes;
    std::string expected;  // the display text of the checksum from the start value
};

const std::vector<CrcVector>& CrcVectors();

// The name in CamelCase, for test names: "CatalogueCheckValue".
std::string CrcVectorTestName(const CrcVector& vector);

// Failure messages name the vector rather than dump its bytes.
void PrintTo(const CrcVector& vector, std::ostream* out);
