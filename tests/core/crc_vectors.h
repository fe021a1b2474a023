#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Messages with their published or hand-checked checksums, run against the display text and
// against every path of the engine.
struct CrcVector {
    std::string name;  // words, e.g. "catalogue check value"
    std::vector<std::uint8_t> bytes;
    std::string expected;  // the display text of the checksum from the start value
};

const std::vector<CrcVector>& CrcVectors();

// Words in CamelCase, for test names: "catalogue check value" as "CatalogueCheckValue",
// "clmul-sse4.1" as "ClmulSse41".
std::string CamelCaseTestName(std::string_view words);

// The vector's name in CamelCase.
std::string CrcVectorTestName(const CrcVector& vector);

// Failure messages name the vector rather than dump its bytes.
void PrintTo(const CrcVector& vector, std::ostream* out);
