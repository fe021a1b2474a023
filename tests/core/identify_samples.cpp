/*
 * Makes reproducible inputs for tests that search for an unknown CRC. MakeSample draws data from a
 * seed, computes the CRC over what follows the header, and puts the four stored bytes before the
 * data, after it or apart from it. Scan and UpdateInPieces feed such bytes to a scan in pieces of
 * changing length.
 */
#include "tests/core/identify_samples.h"

#include <algorithm>
#include <random>

#include "core/byte_order.h"

namespace {

// Only whole words are reversed: with words of 4, the bytes 1 2 3 4 5 6 become 4 3 2 1 5 6. A
// wordSize of 0 would never end the loop.
std::vector<std::uint8_t> SwappedWords(std::vector<std::uint8_t> bytes, unsigned wordSize) {
    for (std::size_t i = 0; i + wordSize <= bytes.size(); i += wordSize) {
        std::reverse(bytes.begin() + i, bytes.begin() + i + wordSize);
    }
    return bytes;
}

std::vector<std::uint8_t> StoredBytes(std::uint32_t crc, bool littleEndian) {
    std::vector<std::uint8_t> stored(4);
    (littleEndian ? StoreLittleEndian32 : StoreBigEndian32)(crc, stored.data());
    return stored;
}

}  // namespace

std::vector<std::uint8_t> RandomBytes(std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(length);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

CrcSampleScan Scan(std::span<const std::uint8_t> bytes) {
    CrcSampleScan scan;
    UpdateInPieces(scan, bytes);
    return scan;
}

void UpdateInPieces(CrcSampleScan& scan, std::span<const std::uint8_t> bytes) {
    // The lengths run 1, 3, 9 up to 2187, then 6561 % 4099 = 2462. 4099 is prime, so the length
    // never becomes 0 and the loop always advances.
    for (std::size_t piece = 1; !bytes.empty(); piece = piece * 3 % 4099) {
        const std::size_t taken = std::min(piece, bytes.size());
        scan.Update(bytes.first(taken));
        bytes = bytes.subspan(taken);
    }
}

Sample MakeSample(const CrcParameters& model, const CrcLayout& layout, std::size_t dataLength,
                  unsigned seed) {
    const std::vector<std::uint8_t> data = RandomBytes(dataLength, seed);
    // The header may not be longer than the data. Only this copy is swapped; the sample keeps the
    // data in its drawn order.
    const std::vector<std::uint8_t> covered =
        SwappedWords({data.begin() + layout.header, data.end()}, layout.wordSize);
    const std::uint32_t crc = CrcOfParametersBitwise(model, covered);
    const std::vector<std::uint8_t> stored = StoredBytes(crc, layout.littleEndian);
    std::vector<std::uint8_t> storage;
    if (layout.place == CrcPlace::kFirst) {
        storage.insert(storage.end(), stored.begin(), stored.end());
    }
    storage.insert(storage.end(), data.begin(), data.end());
    if (layout.place == CrcPlace::kLast) {
        storage.insert(storage.end(), stored.begin(), stored.end());
    }
    std::optional<std::uint32_t> apart;
    if (layout.place == CrcPlace::kApart) {
        // The number is what the stored bytes give when read big-endian: 0x12345678 stored
        // little-endian becomes 0x78563412.
        apart = layout.littleEndian ? ReverseBytes32(crc) : crc;
    }
    return {storage, apart};
}
