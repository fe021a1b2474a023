#include "core/crc_models.h"

#include "core/reflected_crc.h"

namespace {

std::uint8_t ReverseBits8(std::uint8_t value) {
    return static_cast<std::uint8_t>(ReverseBits32(value) >> 24);
}

}  // namespace

std::uint32_t CrcOfParametersBitwise(const CrcParameters& parameters,
                                     std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = parameters.init;
    for (const std::uint8_t byte : bytes) {
        crc ^= std::uint32_t{parameters.refin ? ReverseBits8(byte) : byte} << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ parameters.polynomial : crc << 1;
        }
    }
    return (parameters.refout ? ReverseBits32(crc) : crc) ^ parameters.xorout;
}

CrcParameters ParametersOf(const CrcModel& model) {
    return {model.polynomial, model.init, model.reflected, model.reflected, model.xorout};
}

std::uint32_t CrcOfModelBitwise(const CrcModel& model, std::span<const std::uint8_t> bytes) {
    return CrcOfParametersBitwise(ParametersOf(model), bytes);
}

std::uint32_t CheckValue(const CrcParameters& parameters) {
    constexpr std::uint8_t kCheckBytes[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    return CrcOfParametersBitwise(parameters, kCheckBytes);
}

std::uint32_t CheckValue(const CrcModel& model) {
    return CheckValue(ParametersOf(model));
}
