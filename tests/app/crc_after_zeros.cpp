#include "tests/app/crc_after_zeros.h"

#include "core/crc32.h"

namespace {

// a * b modulo the generator, both as polynomials over GF(2) with x^31 in the top bit.
std::uint32_t MultiplyModGenerator(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (int bit = 31; bit >= 0; --bit) {
        product = (product & 0x80000000u) != 0 ? (product << 1) ^ kCrcPolynomial : product << 1;
        if (((b >> bit) & 1) != 0) {
            product ^= a;
        }
    }
    return product;
}

// x^n modulo the generator, by squaring.
std::uint32_t XPowerModGenerator(std::uint64_t n) {
    std::uint32_t result = 1;
    std::uint32_t square = 2;  // x
    for (; n != 0; n >>= 1) {
        if ((n & 1) != 0) {
            result = MultiplyModGenerator(result, square);
        }
        square = MultiplyModGenerator(square, square);
    }
    return result;
}

}  // namespace

std::uint32_t CrcAfterZeros(std::uint32_t crc, std::int64_t zeroBytes) {
    return MultiplyModGenerator(crc, XPowerModGenerator(8 * static_cast<std::uint64_t>(zeroBytes)));
}
