/*
 * Checks how ExamineSection judges a run of bytes handed to it as one section. Small helpers build
 * a valid PMT and then spoil it: bytes appended, the last byte dropped, the CRC computed wrongly.
 * The first test turns each result into a short phrase through Summary and compares that with the
 * expected one, beside the verdict, the byte count and the kind of CRC mistake. The second checks
 * that the long-form fields are still read when the section is cut short or its CRC is bad.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/byte_order.h"
#include "core/crc_engine.h"
#include "formats/section_examination.h"
#include "tests/formats/ts_writer.h"

namespace {

// A PMT with one stream (PCR_PID, no descriptors, one MPEG-2 video stream).
Bytes Pmt() {
    return LongSection(0x02, 0x0001, {0xE1, 0x01, 0xF0, 0x00, 0x02, 0xE1, 0x01, 0xF0, 0x00}, 3, 1,
                       2);
}

Bytes Followed(Bytes section, const Bytes& after) {
    section.insert(section.end(), after.begin(), after.end());
    return section;
}

// Needs at least one byte, since pop_back on an empty vector is undefined.
Bytes WithoutLast(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

// The section with the CRC computed in one of the ways generators get it wrong.
Bytes Reversed(const Bytes& section) {
    // The last 4 bytes hold the stored CRC and stay out of the sum; a section under 4 bytes would
    // make the size wrap around.
    const std::span<const std::uint8_t> covered(section.data(), section.size() - 4);
    return WithCrc(section, ReverseBytes32(MsbCrcUpdate(kCrcStart, covered)));
}

Bytes OverTheBodyOnly(const Bytes& section) {
    // Skips the 3 header bytes as well as the 4 CRC bytes, hence 7 less: a 21-byte section leaves
    // 14 bytes covered.
    const std::span<const std::uint8_t> covered(section.data() + 3, section.size() - 7);
    return WithCrc(section, MsbCrcUpdate(kCrcStart, covered));
}

// The examination in words: how the bytes frame a section, then for a whole one its CRC and what
// follows it.
std::string Summary(const SectionExamination& examination) {
    switch (examination.frame.kind) {
        case SectionFrame::Kind::kNoHeader:
            return "no header";
        case SectionFrame::Kind::kBrokenLength:
            return std::string("broken: ") + examination.frame.problem;
        case SectionFrame::Kind::kCutShort:
            return "cut short";
        case SectionFrame::Kind::kWhole:
            break;
    }
    const SectionCrc& crc = examination.crc;
    // Whether a CRC is carried is asked first, so that a section without one reads "no CRC" and
    // not "CRC bad".
    std::string summary = !crc.carried ? "no CRC" : crc.Verified() ? "CRC ok" : "CRC bad";
    if (examination.after != 0) {
        summary += ", " + std::to_string(examination.after) +
                   (examination.afterIsStuffing ? " stuffing" : " other") + " after";
    }
    return summary;
}

struct Case {
    const char* name;
    Bytes bytes;
    std::string summary;
    bool passed;
    // Compared for the passing cases too, so an examination without a bad CRC has to leave the
    // kind at kUnknown.
    CrcMistake::Kind mistake = CrcMistake::Kind::kUnknown;  // for a bad CRC
};

TEST(SectionExaminationTest, JudgesTheBytesGivenAsOneSection) {
    // The bare headers carry their length in the low 12 bits of bytes 1 and 2: B3 FE gives 0x3FE =
    // 1022, one above a PMT's limit of 1021, while 3F FD gives 4093, which a private section may
    // have. A length of 4 cannot hold the long form's 5 field bytes and 4 CRC bytes.
    const Case cases[] = {
        {"nothing", {}, "no header", false},
        {"two bytes", {0x02, 0xB0}, "no header", false},
        {"a whole PMT", Pmt(), "CRC ok", true},
        {"stuffing after it", Followed(Pmt(), Bytes(8, 0xFF)), "CRC ok, 8 stuffing after", true},
        {"other bytes after it", Followed(Pmt(), {0xFF, 0x00}), "CRC ok, 2 other after", false},
        {"other bytes after a section without CRC",
         Followed(ShortSection(0x70, {0xE7, 0x2B, 0x12, 0x00, 0x00}, false), {0x47}),
         "no CRC, 1 other after", false},
        {"a stale CRC and stuffing", Followed(WithBadCrc(Pmt()), Bytes(3, 0xFF)),
         "CRC bad, 3 stuffing after", false},
        {"its last byte missing", WithoutLast(Pmt()), "cut short", false},
        {"a PMT above its limit",
         {0x02, 0xB3, 0xFE},
         "broken: section_length above the table's limit",
         false},
        {"a private section at its limit, cut short", {0x80, 0x3F, 0xFD}, "cut short", false},
        {"long form without room for its fields",
         {0x42, 0xB0, 0x04, 0, 0, 0, 0},
         "broken: section_length too short for the section's fields",
         false},
        {"a TDT, which carries no CRC", ShortSection(0x70, {0xE7, 0x2B, 0x12, 0x00, 0x00}, false),
         "no CRC", true},
        {"a cue with its CRC", ShortSection(0xFC, Bytes(20, 0x11), true), "CRC ok", true},
        {"a stale CRC", WithBadCrc(Pmt()), "CRC bad", false},
        {"the CRC bytes reversed", Reversed(Pmt()), "CRC bad", false, CrcMistake::Kind::kRelated},
        {"the CRC over the body only", OverTheBodyOnly(Pmt()), "CRC bad", false,
         CrcMistake::Kind::kWithoutHeader},
    };
    for (const Case& c : cases) {
        const SectionExamination examination = ExamineSection(c.bytes);
        EXPECT_EQ(Summary(examination), c.summary) << c.name;
        EXPECT_EQ(examination.Passed(), c.passed) << c.name;
        EXPECT_EQ(examination.given, c.bytes.size()) << c.name;
        EXPECT_EQ(examination.mistake.kind, c.mistake) << c.name;
    }
}

TEST(SectionExaminationTest, TheLongFormFieldsAreReadWheneverTheyAreGiven) {
    const Bytes pmt = Pmt();
    // The byte that WithoutLast drops belongs to the CRC, so the fields lie whole in all three
    // variants.
    for (const Bytes& bytes : {pmt, WithoutLast(pmt), WithBadCrc(pmt)}) {
        const SectionExamination examination = ExamineSection(bytes);
        ASSERT_TRUE(examination.fields);
        EXPECT_EQ(examination.fields->tableIdExtension, 0x0001);
        EXPECT_EQ(examination.fields->version, 3);
        EXPECT_EQ(examination.fields->sectionNumber, 1);
        EXPECT_EQ(examination.fields->lastSectionNumber, 2);
    }
    // A short-form section has no such fields, even when it carries a CRC.
    EXPECT_FALSE(ExamineSection(ShortSection(0xFC, Bytes(20, 0x11), true)).fields);
}

}  // namespace
