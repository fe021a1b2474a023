// A sample scanned in parts, each into a scan of its own joined in order, is the sample scanned in
// order wherever the parts meet: every register over words of every size, the first bytes, the
// held bytes and the last 4; a scan made for its sample's length, at the multiples of 4 where the
// reading in parts cuts, in the passes that length picks.
#include "core/crc_sample_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/crc_identify.h"
#include "core/crc_model_registers.h"
#include "tests/core/identify_samples.h"

namespace {

// Where scan differs from the one read in order, in words; empty where it does not.
std::string Difference(const CrcSampleScan& scan, const CrcSampleScan& inOrder) {
    if (scan.Length() != inOrder.Length()) {
        return "length";
    }
    if (!std::ranges::equal(scan.Head(), inOrder.Head())) {
        return "first bytes";
    }
    if (!std::ranges::equal(scan.Held(), inOrder.Held())) {
        return "held bytes";
    }
    if (scan.Length() >= 4 && !std::ranges::equal(scan.LastFour(), inOrder.LastFour())) {
        return "last 4 bytes";
    }
    if (scan.Length() < CrcSampleScan::kHeadBytes) {
        return "";
    }
    for (std::size_t r = 0; r < TheCrcModelRegisters().registers.size(); ++r) {
        for (const unsigned wordSize : {1u, 2u, 4u}) {
            if (scan.Middle(r, wordSize) != inOrder.Middle(r, wordSize)) {
                return "register " + std::to_string(r) + " over words of " +
                       std::to_string(wordSize);
            }
        }
    }
    return "";
}

using FitKeys = std::vector<std::tuple<std::size_t, CrcPlace, bool, unsigned, unsigned>>;

FitKeys KeysOf(const CrcIdentification& identification) {
    FitKeys keys;
    for (const CrcFit& fit : identification.fits) {
        keys.emplace_back(fit.model, fit.layout.place, fit.layout.littleEndian, fit.layout.header,
                          fit.layout.wordSize);
    }
    return keys;
}

// Scans that make every pass, and scans made for their sample's length.
struct Kind {
    const char* name;
    bool ofLength;
    std::size_t cutStep;  // where the parts may meet
};

const Kind kKinds[] = {{"every pass", false, 1}, {"the passes of its length", true, 4}};

CrcSampleScan Blank(const Kind& kind, std::size_t length) {
    return kind.ofLength ? CrcSampleScan::OfLength(length) : CrcSampleScan();
}

// Samples of every length modulo 4, held whole or not, cut in two at every place: the first part
// empty, shorter than the latest start of a covered span or than the bytes kept from the start,
// or holding all but the CRC; the second part long or too short for passes of its own.
TEST(PartedSampleScan, TwoPartsMeetingAtEveryByteGiveTheScanInOrder) {
    for (const Kind& kind : kKinds) {
        for (const std::size_t length : {317u, 318u, 319u, 320u, 4096u}) {
            const std::vector<std::uint8_t> bytes =
                RandomBytes(length, static_cast<unsigned>(length));
            const CrcSampleScan inOrder = Scan(bytes);
            CrcSampleScan first = Blank(kind, length);
            for (std::size_t cut = 0; cut <= length; cut += kind.cutStep) {
                CrcSampleScan joined = first;
                CrcSampleScan part = first.PartToJoin();
                part.Update(std::span(bytes).subspan(cut));
                joined.Join(part);
                ASSERT_EQ(Difference(joined, inOrder), "")
                    << kind.name << ": " << length << " bytes cut at " << cut;
                first.Update(std::span(bytes).subspan(cut, std::min(kind.cutStep, length - cut)));
            }
        }
    }
}

// Samples of 64 to 256 KiB in every layout, each cut at random places into 1 to 9 parts read in
// pieces, joined as the reading in parts joins them: after every part has been read.
TEST(PartedSampleScan, PartsCutAtRandomPlacesGiveTheScanInOrder) {
    std::mt19937 random(36);
    std::size_t tried = 0;
    for (const CrcPlace place : {CrcPlace::kLast, CrcPlace::kFirst, CrcPlace::kApart}) {
        for (const unsigned wordSize : {1u, 2u, 4u}) {
            for (const unsigned header : {0u, kMaxHeader - 1}) {
                for (const bool littleEndian : {false, true}) {
                    const CrcLayout layout{place, littleEndian, header, wordSize};
                    const std::size_t model = tried % kCrcModels.size();
                    const Kind& kind = kKinds[tried % 2];
                    const Sample sample =
                        MakeSample(ParametersOf(kCrcModels[model]), layout,
                                   header + wordSize * ((std::size_t{1} << 16) + tried),
                                   static_cast<unsigned>(tried));
                    ++tried;
                    const std::span<const std::uint8_t> bytes = sample.bytes;
                    std::vector<std::size_t> cuts(random() % 9);
                    for (std::size_t& cut : cuts) {
                        cut = random() % (bytes.size() + 1) / kind.cutStep * kind.cutStep;
                    }
                    std::ranges::sort(cuts);
                    cuts.push_back(bytes.size());

                    CrcSampleScan joined = Blank(kind, bytes.size());
                    UpdateInPieces(joined, bytes.first(cuts[0]));
                    std::vector<CrcSampleScan> parts;
                    for (std::size_t p = 1; p < cuts.size(); ++p) {
                        parts.push_back(joined.PartToJoin());
                        UpdateInPieces(parts.back(),
                                       bytes.subspan(cuts[p - 1], cuts[p] - cuts[p - 1]));
                    }
                    for (const CrcSampleScan& part : parts) {
                        joined.Join(part);
                    }

                    const CrcSampleScan inOrder = Scan(bytes);
                    SCOPED_TRACE(testing::Message() << kind.name << ": " << bytes.size()
                                                    << " bytes in " << cuts.size() << " parts");
                    ASSERT_EQ(Difference(joined, inOrder), "");
                    const FitKeys found = KeysOf(IdentifyCrc({&joined, 1}, sample.crcApart));
                    EXPECT_EQ(found, KeysOf(IdentifyCrc({&inOrder, 1}, sample.crcApart)));
                    EXPECT_NE(std::ranges::find(found, std::make_tuple(model, place, littleEndian,
                                                                       header, wordSize)),
                              found.end());
                }
            }
        }
    }
}

}  // namespace
