// The CRCs found where a chunk of a stream is read: for exactly the sections that lie whole in
// one packet after its pointer_field, each the CRC of its own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "formats/ts_section_facts.h"
#include "tests/formats/ts_writer.h"

namespace {

const Bytes kSdt = LongSection(0x42, 1, Bytes(40, 0x20));
const Bytes kBadSdt = WithBadCrc(kSdt);
const Bytes kEit = LongSection(0x4E, 7, Bytes(400, 0x5A));

Bytes InPacket(const Bytes& section) {
    Bytes payload{0};
    payload.insert(payload.end(), section.begin(), section.end());
    return payload;
}

struct Case {
    const char* name;
    void (*write)(StreamWriter&);
    // The sections whose bytes lie together in the stream, in its order, and whether a CRC is
    // found for each.
    std::vector<std::pair<Bytes, bool>> sections;
};

const Case kCases[] = {
    {"two in a packet, the second of the same length with another CRC",
     [](StreamWriter& w) {
         w.Sections(0x0011, {kSdt, kBadSdt});
     },
     {{kSdt, true}, {kBadSdt, true}}},
    {"one after the end of a section across packets",
     [](StreamWriter& w) {
         w.Sections(0x0012, {kEit, kSdt});
     },
     {{kSdt, true}}},
    {"a repeat in the PID's next packet, then a change",
     [](StreamWriter& w) {
         w.Sections(0x0011, {kSdt});
         w.Sections(0x0011, {kSdt});
         w.Sections(0x0011, {kBadSdt});
     },
     {{kSdt, true}, {kSdt, true}, {kBadSdt, true}}},
    {"in a damaged packet",
     [](StreamWriter& w) {
         w.Packet(0x0011, true, InPacket(kSdt), {true, false, false, std::nullopt});
     },
     {{kSdt, false}}},
    {"in a packet that starts no unit",
     [](StreamWriter& w) { w.Packet(0x0011, false, InPacket(kSdt)); },
     {{kSdt, false}}},
};

TEST(SectionFactsTest, EachSectionWholeInAPacketHasTheCrcOfItsBytes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StreamWriter writer;
        c.write(writer);
        for (int filler = 0; filler < 5; ++filler) {
            writer.Filler();
        }
        const Bytes stream = writer.Stored();
        PacketHeaders headers;
        headers.Find(stream, kPacketLayouts);
        SectionFacts facts;
        facts.Find(stream, headers);
        auto from = stream.begin();
        for (const auto& [section, found] : c.sections) {
            from = std::search(from, stream.end(), section.begin(), section.end());
            ASSERT_NE(from, stream.end());
            const std::span<const std::uint8_t> bytes(&*from, section.size());
            const SectionCrc* crc = facts.CrcOf(bytes);
            ASSERT_EQ(crc != nullptr, found);
            if (found) {
                const SectionCrc computed = CheckSectionCrc(section);
                EXPECT_EQ(crc->stored, computed.stored);
                EXPECT_EQ(crc->computed, computed.computed);
            }
            from += static_cast<std::ptrdiff_t>(section.size());
        }
        // The same bytes elsewhere in memory were not found.
        EXPECT_EQ(facts.CrcOf(c.sections.back().first), nullptr);
    }
}

}  // namespace
