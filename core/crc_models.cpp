#include "core/crc_models.h"

#include "core/reflected_crc.h"

namespace {

std::uint8_t ReverseBits8(std::uint8_t value) {
    return static_cast<std::uint8_t>(ReverseBits32(value) >> 24);
}

}  // namespace

std::uint32_t CrcOfModelBitwise(const CrcModel& model, std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = model.init;
    for (const std::uint8_t byte : bytes) {
        crc ^= std::uint32_t{model.reflected ? ReverseBits8(byte) : byte} << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ model.polynomial : crc << 1;
        }
    }
    return (model.reflected ? ReverseBits32(crc) : crc) ^ model.xorout;
}

std::uint32_t CheckValue(const CrcModel& model) {
    constexpr std::uint8_t kCheckBytes[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    return CrcOfModelBitwise(model, kCheckBytes);
}
