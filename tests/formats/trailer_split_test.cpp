/*
 * Checks that TrailerSplit, fed a stream in pieces, keeps the last four bytes apart from the
 * checksums of what came before them. Fed cuts a reproducible image into pieces of chosen sizes,
 * and the result has to match a CRC computed in one go. Images too short for a trailer are covered
 * as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/crc_engine.h"
#include "core/related_checksums.h"
#include "formats/trailer_split.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// length bytes that end in 12 34 56 78 when there are 4 or more.
Bytes Image(std::size_t length) {
    Bytes image(length);
    // Seeding with the length gives the same image for the same length on every run.
    std::mt19937 random(static_cast<std::uint32_t>(length));
    for (std::uint8_t& byte : image) {
        byte = static_cast<std::uint8_t>(random());
    }
    const std::uint8_t trailer[] = {0x12, 0x34, 0x56, 0x78};
    // Written from the end backwards, so a 3-byte image gets 34 56 78.
    for (std::size_t i = 0; i < 4 && i < length; ++i) {
        image[length - 1 - i] = trailer[3 - i];
    }
    return image;
}

// The image fed in pieces of the given sizes, in turn, until it is all taken.
TrailerSplit Fed(const Bytes& image, const std::vector<std::size_t>& pieces) {
    TrailerSplit split;
    std::size_t at = 0;
    // The sizes repeat until the image is used up, so the list must not be empty and needs at
    // least one size above 0. An empty image leads to no Update call at all.
    for (std::size_t i = 0; at < image.size(); ++i) {
        const std::size_t size = std::min(pieces[i % pieces.size()], image.size() - at);
        split.Update(std::span(image).subspan(at, size));
        at += size;
    }
    return split;
}

TEST(TrailerSplitTest, EveryPieceSizeSplitsTheLastFourBytesOff) {
    // {0, 6} mixes in empty updates. {1, 3, 4096} meets the 4100-byte image exactly: four
    // single-file bytes are held after two updates, and the third replaces them all.
    const std::vector<std::vector<std::size_t>> piecings = {
        {1}, {2}, {3}, {4}, {5}, {7, 1, 2}, {1, 3, 4096}, {1 << 20}, {0, 6}};
    // With 4 bytes nothing precedes the trailer, so the sum has to stay that of no bytes; with 5 a
    // single byte does.
    for (const std::size_t length : {4, 5, 8, 9, 187, 4100}) {
        const Bytes image = Image(length);
        const std::uint32_t before =
            MsbCrcUpdate(kCrcStart, std::span(image).first(image.size() - 4));
        for (const auto& pieces : piecings) {
            const TrailerSplit split = Fed(image, pieces);
            const std::string where = std::to_string(length) + " bytes in pieces of " +
                                      std::to_string(pieces[0]) + " first";
            ASSERT_TRUE(split.Whole()) << where;
            EXPECT_EQ(split.Held(), 4u) << where;
            // The flag picks the byte order: false reads the first trailer byte as the most
            // significant, true as the least.
            EXPECT_EQ(split.Stored(false), 0x12345678u) << where;
            EXPECT_EQ(split.Stored(true), 0x78563412u) << where;
            EXPECT_EQ(split.Sums().Of(RelatedModel::kMpeg2), before) << where;
        }
    }
}

TEST(TrailerSplitTest, FewerThanFourBytesHoldNoTrailer) {
    // Below four bytes nothing may be taken for a trailer, yet Held still tells how many bytes
    // arrived.
    for (const std::size_t length : {0, 1, 3}) {
        for (const std::size_t piece : {1, 2, 8}) {
            const TrailerSplit split = Fed(Image(length), {piece});
            EXPECT_FALSE(split.Whole()) << length << " bytes in pieces of " << piece;
            EXPECT_EQ(split.Held(), length) << length << " bytes in pieces of " << piece;
        }
    }
}

}  // namespace
