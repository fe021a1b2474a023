#include "core/crc_shift_register.h"

#include "core/crc_engine.h"
#include "core/crc_polynomial_math.h"
#include "core/reflected_crc.h"

CrcShiftRegister::CrcShiftRegister(std::uint32_t polynomial, bool reflected)
    : generator_(MakeGeneratorConstants(polynomial, reflected)) {}

std::uint32_t CrcShiftRegister::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes,
                                       unsigned wordSize) const {
    return AnyGeneratorCrcEngine::Update(generator_, wordSize, crc, bytes);
}

std::uint32_t CrcShiftRegister::ZerosFactor(std::uint64_t count) const {
    return XPowModFromSquarings(8 * count, generator_.squarings, Polynomial());
}

std::uint32_t CrcShiftRegister::Advance(std::uint32_t crc, std::uint32_t factor) const {
    // A reflected register holds the polynomial bit-reversed.
    if (Reflected()) {
        return ReverseBits32(MultiplyModGenerator(ReverseBits32(crc), factor, Polynomial()));
    }
    return MultiplyModGenerator(crc, factor, Polynomial());
}

std::uint32_t CrcShiftRegister::StartRegister(std::uint32_t init) const {
    return Reflected() ? ReverseBits32(init) : init;
}
