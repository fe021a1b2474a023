#include "core/crc_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/crc_engine.h"
#include "core/crc_shift_register.h"

namespace {

// The catalogue's published check values, the CRC of "123456789"; the model of generator
// 0x04C11DB7 with start 0 and nothing else gives 89A1897F.
struct PublishedCheck {
    std::string_view name;
    std::uint32_t check;
};

constexpr PublishedCheck kPublished[] = {
    {"CRC-32/AIXM", 0x3010BF7F},
    {"CRC-32/AUTOSAR", 0x1697D06A},
    {"CRC-32/BASE91-D", 0x87315576},
    {"CRC-32/BZIP2", 0xFC891918},
    {"CRC-32/CD-ROM-EDC", 0x6EC2EDC4},
    {"CRC-32/CKSUM", 0x765E7680},
    {"CRC-32/ISCSI", 0xE3069283},
    {"CRC-32/ISO-HDLC", 0xCBF43926},
    {"CRC-32/JAMCRC", 0x340BC6D9},
    {"CRC-32/MEF", 0xD2C22F51},
    {"CRC-32/MPEG-2", 0x0376E6E7},
    {"CRC-32/XFER", 0xBD0BE338},
    {"", 0x89A1897F},
};

TEST(CrcModels, GiveThePublishedCheckValues) {
    for (std::size_t i = 0; i < std::size(kPublished); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kCrcModels[i].name, kPublished[i].name);
        EXPECT_EQ(CheckValue(kCrcModels[i]), kPublished[i].check);
    }
}

// Every model's CRC through its bare register, the start's share moved on over the length and
// the final XOR, as the search computes it, against the bitwise definition: lengths around the
// slicing width and the folding's lanes, split in two, on every path this CPU runs.
TEST(CrcShiftRegister, GivesEveryModelsDefinition) {
    std::mt19937 random(27);
    std::vector<std::uint8_t> bytes(4099);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    for (const AnyGeneratorCrcPath path : AnyGeneratorCrcEngine::SupportedPaths()) {
        ASSERT_TRUE(AnyGeneratorCrcEngine::SelectPath(path));
        for (const CrcModel& model : kCrcModels) {
            const CrcShiftRegister reg(model.polynomial, model.reflected);
            for (const std::size_t length :
                 {0, 1, 7, 8, 9, 17, 64, 255, 256, 300, 700, 1000, 4099}) {
                SCOPED_TRACE(testing::Message()
                             << AnyGeneratorCrcEngine::PathName(path) << " " << model.name
                             << std::hex << " poly " << model.polynomial << std::dec << " length "
                             << length);
                const std::span<const std::uint8_t> data(bytes.data(), length);
                const std::size_t split = length / 8 * 8 / 2;
                const std::uint32_t bare =
                    reg.Update(reg.Update(0, data.first(split)), data.subspan(split));
                EXPECT_EQ(
                    bare ^ reg.AfterZeros(reg.StartRegister(model.init), length) ^ model.xorout,
                    CrcOfModelBitwise(model, data));
            }
        }
    }
    AnyGeneratorCrcEngine::SelectPath(AnyGeneratorCrcEngine::SupportedPaths().back());
}

}  // namespace
