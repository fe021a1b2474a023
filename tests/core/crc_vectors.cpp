#include "tests/core/crc_vectors.h"

#include <cctype>
#include <numeric>
#include <string_view>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> AscendingBytes() {
    std::vector<std::uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

}  // namespace

const std::vector<CrcVector>& CrcVectors() {
    static const std::vector<CrcVector> vectors = {
        {"catalogue check value", Bytes("123456789"), "376E6E7"},
        {"no bytes", {}, "FFFFFFFF"},
        {"one zero byte", {0x00}, "4E08BFB4"},
        {"one FF byte", {0xFF}, "FFFFFF00"},
        {"four zero bytes", {0, 0, 0, 0}, "C704DD7B"},
        {"bytes 01 02", {0x01, 0x02}, "DB2C9ECF"},
        {"letter a", Bytes("a"), "E66C6494"},
        {"bytes 00 to FF", AscendingBytes(), "494A116A"},
    };
    return vectors;
}

std::string CamelCaseTestName(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

std::string CrcVectorTestName(const CrcVector& vector) {
    return CamelCaseTestName(vector.name);
}

void PrintTo(const CrcVector& vector, std::ostream* out) {
    *out << '"' << vector.name << '"';
}
