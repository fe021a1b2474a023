#include "core/crc_bit_order.h"
#include "core/crc_paths.h"

namespace {

// The bit position of the register's byte that meets message byte k of the next four.
template <typename Bits>
constexpr unsigned RegisterByteShift(unsigned k) {
    return Bits::kFirstByteOnTop ? 24 - 8 * k : 8 * k;
}

// The register after its first byte has met the message: the other three move up to meet the
// next ones.
template <typename Bits>
constexpr std::uint32_t ShiftOutFirstByte(std::uint32_t crc) {
    return Bits::kFirstByteOnTop ? crc << 8 : crc >> 8;
}

template <typename Bits>
constexpr std::uint32_t RegisterByte(std::uint32_t crc, unsigned k) {
    return crc >> RegisterByteShift<Bits>(k) & 0xFF;
}

template <typename Bits>
SlicingTables MakeTables(std::uint32_t polynomial) {
    SlicingTables table{};
    for (unsigned v = 0; v < 256; ++v) {
        table[0][v] = Bits::TableEntry(static_cast<std::uint8_t>(v), polynomial);
    }
    for (std::size_t k = 1; k < table.size(); ++k) {
        for (unsigned v = 0; v < 256; ++v) {
            const std::uint32_t previous = table[k - 1][v];
            table[k][v] =
                ShiftOutFirstByte<Bits>(previous) ^ table[0][RegisterByte<Bits>(previous, 0)];
        }
    }
    return table;
}

// Message byte k is data[k ^ swap]: with a swap, the data holds whole words of swap + 1 bytes
// with their bytes reversed, and every block and the tail start at a word.
template <typename Bits, bool kSwapped>
std::uint32_t UpdateSlicing16(const SlicingTables& table, unsigned swap, std::uint32_t crc,
                              const std::uint8_t* data, std::size_t length) {
    const auto byte = [&data, swap](std::size_t k) -> std::uint8_t {
        return data[kSwapped ? k ^ swap : k];
    };
    for (; length >= 16; length -= 16, data += 16) {
        // The register meets the first four bytes; every byte then moves on by the number of
        // bytes behind it in this block.
        const std::uint32_t head = crc ^ (std::uint32_t{byte(0)} << RegisterByteShift<Bits>(0) |
                                          std::uint32_t{byte(1)} << RegisterByteShift<Bits>(1) |
                                          std::uint32_t{byte(2)} << RegisterByteShift<Bits>(2) |
                                          std::uint32_t{byte(3)} << RegisterByteShift<Bits>(3));
        crc = table[15][RegisterByte<Bits>(head, 0)] ^ table[14][RegisterByte<Bits>(head, 1)] ^
              table[13][RegisterByte<Bits>(head, 2)] ^ table[12][RegisterByte<Bits>(head, 3)] ^
              table[11][byte(4)] ^ table[10][byte(5)] ^ table[9][byte(6)] ^ table[8][byte(7)] ^
              table[7][byte(8)] ^ table[6][byte(9)] ^ table[5][byte(10)] ^ table[4][byte(11)] ^
              table[3][byte(12)] ^ table[2][byte(13)] ^ table[1][byte(14)] ^ table[0][byte(15)];
    }
    for (std::size_t k = 0; k < length; ++k) {
        crc = ShiftOutFirstByte<Bits>(crc) ^ table[0][RegisterByte<Bits>(crc, 0) ^ byte(k)];
    }
    return crc;
}

template <typename Bits>
const SlicingTables& EngineTables() {
    static const SlicingTables table = MakeTables<Bits>(kMsbCrcPolynomial);
    return table;
}

}  // namespace

SlicingTables MakeSlicingTables(std::uint32_t polynomial, bool reflected) {
    return reflected ? MakeTables<ReflectedBits>(polynomial) : MakeTables<MsbBits>(polynomial);
}

std::uint32_t MsbCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                    std::size_t length) {
    return UpdateSlicing16<MsbBits, false>(EngineTables<MsbBits>(), 0, crc, data, length);
}

std::uint32_t ReflectedCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length) {
    return UpdateSlicing16<ReflectedBits, false>(EngineTables<ReflectedBits>(), 0, crc, data,
                                                 length);
}

std::uint32_t AnyGeneratorCrcUpdateSlicing16(const GeneratorConstants& generator, unsigned wordSize,
                                             std::uint32_t crc, const std::uint8_t* data,
                                             std::size_t length) {
    const unsigned swap = wordSize - 1;
    if (generator.reflected) {
        return swap == 0
                   ? UpdateSlicing16<ReflectedBits, false>(generator.slicing, 0, crc, data, length)
                   : UpdateSlicing16<ReflectedBits, true>(generator.slicing, swap, crc, data,
                                                          length);
    }
    return swap == 0 ? UpdateSlicing16<MsbBits, false>(generator.slicing, 0, crc, data, length)
                     : UpdateSlicing16<MsbBits, true>(generator.slicing, swap, crc, data, length);
}
