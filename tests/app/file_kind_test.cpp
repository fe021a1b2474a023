#include "app/file_kind.h"

#include <fstream>
#include <iterator>

#include "core/crc_engine.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/support/file_kind_samples.h"

namespace {

constexpr std::string_view kImageSpanText =
    " image 0x08000000:0x08000023, fill FF: CRC AD8F5FDE, "
    "STM32 50C5A0B7";

std::string FileContent(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The STM32 unit's value by its definition: every word of 4 bytes taken last byte first.
std::uint32_t Stm32ByDefinition(std::string bytes) {
    bytes.resize((bytes.size() + 3) / 4 * 4, '\xFF');
    for (std::size_t word = 0; word < bytes.size(); word += 4) {
        std::swap(bytes[word], bytes[word + 3]);
        std::swap(bytes[word + 1], bytes[word + 2]);
    }
    return MsbCrcUpdate(kCrcStart, BytesOf(bytes));
}

// The kind that the file's first bytes show, as the menu asks for it.
FileKindName KindOfStart(std::string_view path) {
    const FileNumber file = OpenFileForReading(path).number;
    const FileKindName kind = KindOfOpenFileStart(file);
    CloseFile(file);
    return kind;
}

struct ImageCase {
    const char* name;
    std::string path;
    std::string content;
    FileKindName kind;
};

class FileKindImageTest : public CheckerTest, public ::testing::WithParamInterface<ImageCase> {};

// The kind comes from the content: the name says nothing.
TEST_P(FileKindImageTest, GivesTheImagesChecksumsFromItsLowestToItsHighestAddress) {
    runtime.disk[GetParam().path] = FileWith(GetParam().content);

    const FileKind kind = KindOfFile(GetParam().path);

    EXPECT_EQ(kind.name, GetParam().kind);
    ASSERT_TRUE(kind.image);
    EXPECT_EQ(kind.image->span.start, 0x08000000u);
    EXPECT_EQ(kind.image->span.end, 0x08000023u);
    EXPECT_EQ(kind.image->filled.gaps, 1u);
    EXPECT_EQ(kind.image->filled.filled, 22u);
    EXPECT_EQ(kind.image->crc, kSampleImageCrc);
    EXPECT_EQ(kind.image->stm32, kSampleImageStm32);
    EXPECT_FALSE(kind.failed);
    EXPECT_EQ(kind.text,
              std::string(GetParam().kind == FileKindName::kSrec ? "S-record" : "Intel HEX") +
                  std::string(kImageSpanText));
    EXPECT_EQ(KindOfStart(GetParam().path), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    RecordFiles, FileKindImageTest,
    ::testing::Values(
        ImageCase{"IntelHex", "Z:\\fw.hex", std::string(kIntelHexSample), FileKindName::kIntelHex},
        ImageCase{"IntelHexNamedBin", "Z:\\fw.bin", std::string(kIntelHexSample),
                  FileKindName::kIntelHex},
        ImageCase{"IntelHexAfterBlankLines", "Z:\\fw.hex",
                  "\r\n\r\n" + std::string(kIntelHexSample), FileKindName::kIntelHex},
        ImageCase{"Srec", "Z:\\fw.s19", std::string(kSrecSample), FileKindName::kSrec}),
    [](const auto& info) { return info.param.name; });

// The ELF file's loadable segments at their load addresses, against objcopy's binary of it with
// the gaps filled with FF.
TEST_F(CheckerTest, AnElfFileGivesTheImageThatObjcopyMakes) {
    const std::string binary = FileContent(QUILMAR_TEST_FIRMWARE_BIN);
    ASSERT_GT(binary.size(), 0x400u);
    runtime.disk["Z:\\firmware.elf"] = FileWith(FileContent(QUILMAR_TEST_FIRMWARE_ELF));

    const FileKind kind = KindOfFile("Z:\\firmware.elf");

    EXPECT_EQ(kind.name, FileKindName::kElf);
    ASSERT_TRUE(kind.image);
    EXPECT_EQ(kind.image->span.start, 0x08000000u);
    EXPECT_EQ(kind.image->span.end, 0x08000000u + binary.size());
    EXPECT_EQ(kind.image->crc, MsbCrcUpdate(kCrcStart, BytesOf(binary)));
    EXPECT_EQ(kind.image->stm32, Stm32ByDefinition(binary));
    EXPECT_FALSE(kind.failed);
}

struct ProblemCase {
    const char* name;
    std::string content;
    FileKindName kind;
    std::string text;
};

class FileKindProblemTest : public CheckerTest,
                            public ::testing::WithParamInterface<ProblemCase> {};

// A file that starts as a kind but is not a whole one is judged failed, with the reason.
TEST_P(FileKindProblemTest, IsFailedWithTheReason) {
    runtime.disk["Z:\\file"] = FileWith(GetParam().content);

    const FileKind kind = KindOfFile("Z:\\file");

    EXPECT_EQ(kind.name, GetParam().kind);
    EXPECT_FALSE(kind.image);
    EXPECT_TRUE(kind.failed);
    EXPECT_EQ(kind.text, GetParam().text);
    EXPECT_EQ(kind.readFailure, "");
}

const std::string kBadChecksumHex = ":020000040800F2\r\n:0A0000000102030405060708090AB0\r\n";
const std::string kElfHeaderOnly =
    "\x7F"
    "ELF\x01\x01\x01";

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, FileKindProblemTest,
    ::testing::Values(ProblemCase{"BadRecordChecksum", kBadChecksumHex, FileKindName::kIntelHex,
                                  "Intel HEX: line 2: the record's checksum does not add up"},
                      ProblemCase{"NoEndRecord",
                                  std::string(kSrecSample.substr(0, kSrecSample.rfind("S7"))),
                                  FileKindName::kSrec,
                                  "S-record: line 4: the file ends without an end record"},
                      ProblemCase{"TruncatedElf", kElfHeaderOnly, FileKindName::kElf,
                                  "ELF: the file ends inside its ELF header"},
                      ProblemCase{"OnlyAnEndRecord", ":00000001FF\n", FileKindName::kIntelHex,
                                  "Intel HEX: no data"}),
    [](const auto& info) { return info.param.name; });

// A record file too large to be held as an image is said to be one, but is not judged.
TEST_F(CheckerTest, AnImageFileTooLargeToHoldIsNotJudged) {
    runtime.disk["Z:\\huge.hex"] = FileWith(kIntelHexSample);
    runtime.disk["Z:\\huge.hex"].length = std::int64_t{257} << 20;

    const FileKind kind = KindOfFile("Z:\\huge.hex");

    EXPECT_EQ(kind.name, FileKindName::kIntelHex);
    EXPECT_EQ(kind.text, "Intel HEX: larger than 256 MiB, too large to be read as an image");
    EXPECT_FALSE(kind.failed);
    EXPECT_FALSE(kind.image);
}

struct StreamCase {
    const char* name;
    std::string stream;
    std::string text;
    bool failed;
};

class FileKindStreamTest : public CheckerTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(FileKindStreamTest, GivesItsSectionVerdict) {
    runtime.disk["Z:\\capture.ts"] = FileWith(GetParam().stream);

    const FileKind kind = KindOfFile("Z:\\capture.ts");

    EXPECT_EQ(kind.name, FileKindName::kTransportStream);
    ASSERT_TRUE(kind.stream);
    EXPECT_EQ(kind.text, GetParam().text);
    EXPECT_EQ(kind.failed, GetParam().failed);
    EXPECT_EQ(kind.stream->firstBad.has_value(), GetParam().failed);
    EXPECT_EQ(KindOfStart("Z:\\capture.ts"), FileKindName::kTransportStream);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FileKindStreamTest,
    ::testing::Values(StreamCase{"OneBadCrc", SampleStream(186, 100),
                                 "188-byte packets, 372 sections, 1 bad CRC on PID 0x1000", true},
                      StreamCase{"AllGood", SampleStream(3, -1),
                                 "188-byte packets, 6 sections, no bad CRC", false},
                      StreamCase{"TimeCodedPackets", SampleStream(3, 0, 192),
                                 "192-byte packets, 6 sections, 1 bad CRC on PID 0x1000", true}),
    [](const auto& info) { return info.param.name; });

// The first bad section, for the box that tells about it.
TEST_F(CheckerTest, AStreamNamesItsFirstBadSection) {
    runtime.disk["Z:\\capture.ts"] = FileWith(SampleStream(5, 2));

    const FileKind kind = KindOfFile("Z:\\capture.ts");

    ASSERT_TRUE(kind.stream && kind.stream->firstBad);
    EXPECT_EQ(kind.stream->firstBad->pid, 0x1000);
    EXPECT_EQ(kind.stream->firstBad->tableId, 0x02);
    EXPECT_EQ(kind.stream->firstBad->packet, 7u);  // three packets a round
    EXPECT_EQ(kind.stream->packets, 15u);
}

// Anything else is only bytes, whatever its name says.
TEST_F(CheckerTest, OtherFilesAreOnlyBytes) {
    for (const std::string_view content :
         {"", "123456789", ":not a record\r\n", "S9 is not a record either", "\x47\x47\x47"}) {
        SCOPED_TRACE(content);
        runtime.disk["Z:\\fw.hex"] = FileWith(content);

        const FileKind kind = KindOfFile("Z:\\fw.hex");

        EXPECT_EQ(kind.name, FileKindName::kPlain);
        EXPECT_EQ(kind.text, "");
        EXPECT_FALSE(kind.failed);
        EXPECT_EQ(KindOfStart("Z:\\fw.hex"), FileKindName::kPlain);
    }
}

TEST_F(CheckerTest, AFileThatCannotBeReadGivesTheSystemsReason) {
    runtime.disk["Z:\\locked.hex"] = FileWith(kIntelHexSample);
    runtime.disk["Z:\\locked.hex"].openFailure = "Access is denied.";
    runtime.disk["Z:\\broken.hex"] = FileWith(kIntelHexSample);
    runtime.disk["Z:\\broken.hex"].readFailure = "The device is not ready.";
    runtime.disk["Z:\\broken.hex"].failurePosition = 0;

    EXPECT_EQ(KindOfFile("Z:\\locked.hex").readFailure, "Access is denied.");
    EXPECT_EQ(KindOfFile("Z:\\broken.hex").readFailure, "The device is not ready.");
    EXPECT_TRUE(runtime.openFiles.empty());
}

}  // namespace
