#include "core/crc_run.h"

#include <array>

#include "core/crc_engine.h"
#include "core/crc_polynomial_math.h"

// The register is linear over GF(2): after n bytes it is crc * x^(8n) mod P plus what the same
// bytes give from a zero register. That second part doubles in length as
// R(2m) = R(m) * x^(8m) + R(m) and grows by one byte as R(m + 1) = R(m) * x^8 + R(1).
std::uint32_t MsbCrcUpdateRun(std::uint32_t crc, std::uint8_t byte, std::uint64_t count) {
    const std::array<std::uint8_t, 1> one{byte};
    const std::uint32_t single = MsbCrcUpdate(0, one);
    std::uint32_t run = 0;
    std::uint64_t length = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (length != 0) {
            run = MultiplyModP(run, XPowModPRuntime(8 * length)) ^ run;
            length *= 2;
        }
        if ((count >> bit & 1) != 0) {
            run = MultiplyModP(run, XPowModP(8)) ^ single;
            ++length;
        }
    }
    return MultiplyModP(crc, XPowModPRuntime(8 * count)) ^ run;
}
