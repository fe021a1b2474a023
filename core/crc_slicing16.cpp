#include <array>

#include "core/crc_bit_order.h"
#include "core/crc_paths.h"

namespace {

// table[k][v] is byte v followed by k zero bytes run through the order's table loop from a zero
// register: v * x^(32 + 8k) mod P, in the order's bits. Row 0 is the definition's own table.
using SlicingTables = std::array<std::array<std::uint32_t, 256>, 16>;

// The bit position of the register's byte that meets message byte k of the next four.
template <typename Order>
constexpr unsigned RegisterByteShift(unsigned k) {
    return Order::kFirstByteOnTop ? 24 - 8 * k : 8 * k;
}

// The register after its first byte has met the message: the other three move up to meet the
// next ones.
template <typename Order>
constexpr std::uint32_t ShiftOutFirstByte(std::uint32_t crc) {
    return Order::kFirstByteOnTop ? crc << 8 : crc >> 8;
}

template <typename Order>
constexpr std::uint32_t RegisterByte(std::uint32_t crc, unsigned k) {
    return crc >> RegisterByteShift<Order>(k) & 0xFF;
}

template <typename Order>
SlicingTables MakeSlicingTables() {
    SlicingTables table{};
    for (unsigned v = 0; v < 256; ++v) {
        table[0][v] = static_cast<std::uint32_t>(Order::kTableEntry(static_cast<std::uint8_t>(v)));
    }
    for (std::size_t k = 1; k < table.size(); ++k) {
        for (unsigned v = 0; v < 256; ++v) {
            const std::uint32_t previous = table[k - 1][v];
            table[k][v] =
                ShiftOutFirstByte<Order>(previous) ^ table[0][RegisterByte<Order>(previous, 0)];
        }
    }
    return table;
}

template <typename Order>
std::uint32_t UpdateSlicing16(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    static const SlicingTables table = MakeSlicingTables<Order>();
    for (; length >= 16; length -= 16, data += 16) {
        // The register meets the first four bytes; every byte then moves on by the number of
        // bytes behind it in this block.
        const std::uint32_t head = crc ^ (std::uint32_t{data[0]} << RegisterByteShift<Order>(0) |
                                          std::uint32_t{data[1]} << RegisterByteShift<Order>(1) |
                                          std::uint32_t{data[2]} << RegisterByteShift<Order>(2) |
                                          std::uint32_t{data[3]} << RegisterByteShift<Order>(3));
        crc = table[15][RegisterByte<Order>(head, 0)] ^ table[14][RegisterByte<Order>(head, 1)] ^
              table[13][RegisterByte<Order>(head, 2)] ^ table[12][RegisterByte<Order>(head, 3)] ^
              table[11][data[4]] ^ table[10][data[5]] ^ table[9][data[6]] ^ table[8][data[7]] ^
              table[7][data[8]] ^ table[6][data[9]] ^ table[5][data[10]] ^ table[4][data[11]] ^
              table[3][data[12]] ^ table[2][data[13]] ^ table[1][data[14]] ^ table[0][data[15]];
    }
    for (; length > 0; --length, ++data) {
        crc = ShiftOutFirstByte<Order>(crc) ^ table[0][RegisterByte<Order>(crc, 0) ^ *data];
    }
    return crc;
}

}  // namespace

std::uint32_t MsbCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                    std::size_t length) {
    return UpdateSlicing16<MsbOrder>(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length) {
    return UpdateSlicing16<ReflectedOrder>(crc, data, length);
}
