#include "core/crc_shift_register.h"

#include "core/cpu_features.h"
#include "core/crc32.h"
#include "core/crc_engine.h"
#include "core/crc_polynomial_math.h"
#include "core/reflected_crc.h"

namespace {

// The folding exists only in x86 builds; elsewhere its paths are never supported.
#ifdef QUILMAR_CRC_FOLDING
#define QUILMAR_FOLD(fold) fold
#else
#define QUILMAR_FOLD(fold) nullptr
#endif

struct FoldPath {
    AnyGeneratorPath path;
    bool CpuFeatures::*feature;
    void (*fold)(bool, const AnyGeneratorFoldKeys&, std::uint32_t, const std::uint8_t*, std::size_t,
                 std::uint8_t*);
};

constexpr FoldPath kFoldPaths[] = {
    {AnyGeneratorPath::kClmulSse, &CpuFeatures::clmulSse, QUILMAR_FOLD(FoldAnyGeneratorClmulSse)},
    {AnyGeneratorPath::kClmulAvx512, &CpuFeatures::clmulAvx512,
     QUILMAR_FOLD(FoldAnyGeneratorClmulAvx512)},
};

// Below this many bytes the folding's set-up and finish cost more than slicing saves.
constexpr std::size_t kFoldFrom = 256;

// A reflected key: x^n mod P bit-reversed and shifted up by one (core/crc_bit_order.h).
std::uint64_t ReflectedKey(std::uint32_t power) {
    return std::uint64_t{ReverseBits32(power)} << 1;
}

std::uint32_t LoadBigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

}  // namespace

std::vector<AnyGeneratorPath> SupportedAnyGeneratorPaths() {
    std::vector<AnyGeneratorPath> paths = {AnyGeneratorPath::kSlicing8};
    for (const FoldPath& fold : kFoldPaths) {
        if (fold.fold != nullptr && DetectedCpuFeatures().*fold.feature) {
            paths.push_back(fold.path);
        }
    }
    return paths;
}

CrcShiftRegister::CrcShiftRegister(std::uint32_t polynomial, bool reflected,
                                   std::optional<AnyGeneratorPath> path)
    : polynomial_(polynomial), reflected_(reflected) {
    const std::uint32_t shifted = ReverseBits32(polynomial);
    for (std::uint32_t value = 0; value < 256; ++value) {
        std::uint32_t crc = reflected ? value : value << 24;
        for (int bit = 0; bit < 8; ++bit) {
            if (reflected) {
                crc = (crc & 1) != 0 ? (crc >> 1) ^ shifted : crc >> 1;
            } else {
                crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ polynomial : crc << 1;
            }
        }
        tables_[0][value] = crc;
    }
    for (std::size_t k = 1; k < tables_.size(); ++k) {
        for (std::size_t value = 0; value < 256; ++value) {
            const std::uint32_t previous = tables_[k - 1][value];
            tables_[k][value] = reflected ? (previous >> 8) ^ tables_[0][previous & 0xFF]
                                          : (previous << 8) ^ tables_[0][previous >> 24];
        }
    }
    const AnyGeneratorPath chosen = path.value_or(SupportedAnyGeneratorPaths().back());
    for (const FoldPath& fold : kFoldPaths) {
        if (fold.path == chosen) {
            fold_ = fold.fold;
        }
    }
    // The keys of a lane moved on by distance bits: high half, low half.
    const auto keys = [&](unsigned distance) -> std::array<std::uint64_t, 2> {
        if (reflected) {
            return {ReflectedKey(PowerOfX(distance - 32)), ReflectedKey(PowerOfX(distance + 32))};
        }
        return {PowerOfX(distance + 64), PowerOfX(distance)};
    };
    const auto [high2048, low2048] = keys(2048);
    const auto [high512, low512] = keys(512);
    const auto [high1024, low1024] = keys(1024);
    const auto [high128, low128] = keys(128);
    foldKeys_ = {high2048, low2048, high512, low512, high1024, low1024, high128, low128};
}

std::uint32_t CrcShiftRegister::Update(std::uint32_t crc,
                                       std::span<const std::uint8_t> bytes) const {
    if (polynomial_ == kMsbCrcPolynomial) {
        return reflected_ ? ReflectedCrcUpdate(crc, bytes) : MsbCrcUpdate(crc, bytes);
    }
    if (fold_ != nullptr && bytes.size() >= kFoldFrom) {
        const std::size_t folded = bytes.size() / 16 * 16;
        std::uint8_t lane[16];
        fold_(reflected_, foldKeys_, crc, bytes.data(), folded, lane);
        return UpdateSlicing8(UpdateSlicing8(0, lane), bytes.subspan(folded));
    }
    return UpdateSlicing8(crc, bytes);
}

std::uint32_t CrcShiftRegister::UpdateSlicing8(std::uint32_t crc,
                                               std::span<const std::uint8_t> bytes) const {
    const auto& t = tables_;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; left -= 8, p += 8) {
        if (reflected_) {
            const std::uint32_t one = LoadLittleEndian(p) ^ crc;
            const std::uint32_t two = LoadLittleEndian(p + 4);
            crc = t[7][one & 0xFF] ^ t[6][one >> 8 & 0xFF] ^ t[5][one >> 16 & 0xFF] ^
                  t[4][one >> 24] ^ t[3][two & 0xFF] ^ t[2][two >> 8 & 0xFF] ^
                  t[1][two >> 16 & 0xFF] ^ t[0][two >> 24];
        } else {
            const std::uint32_t one = LoadBigEndian(p) ^ crc;
            const std::uint32_t two = LoadBigEndian(p + 4);
            crc = t[7][one >> 24] ^ t[6][one >> 16 & 0xFF] ^ t[5][one >> 8 & 0xFF] ^
                  t[4][one & 0xFF] ^ t[3][two >> 24] ^ t[2][two >> 16 & 0xFF] ^
                  t[1][two >> 8 & 0xFF] ^ t[0][two & 0xFF];
        }
    }
    for (; left > 0; --left, ++p) {
        crc =
            reflected_ ? (crc >> 8) ^ t[0][(crc ^ *p) & 0xFF] : (crc << 8) ^ t[0][(crc >> 24) ^ *p];
    }
    return crc;
}

std::uint32_t CrcShiftRegister::ZerosFactor(std::uint64_t count) const {
    // Square and multiply over the bits of count, with x^8 mod P as the base.
    std::uint32_t factor = 1;
    std::uint32_t power = MultiplyModGenerator(1u << 4, 1u << 4, polynomial_);
    for (; count != 0; count >>= 1) {
        if ((count & 1) != 0) {
            factor = MultiplyModGenerator(factor, power, polynomial_);
        }
        power = MultiplyModGenerator(power, power, polynomial_);
    }
    return factor;
}

std::uint32_t CrcShiftRegister::Advance(std::uint32_t crc, std::uint32_t factor) const {
    // A reflected register holds the polynomial bit-reversed.
    if (reflected_) {
        return ReverseBits32(MultiplyModGenerator(ReverseBits32(crc), factor, polynomial_));
    }
    return MultiplyModGenerator(crc, factor, polynomial_);
}

std::uint32_t CrcShiftRegister::StartRegister(std::uint32_t init) const {
    return reflected_ ? ReverseBits32(init) : init;
}
