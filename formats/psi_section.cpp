#include "formats/psi_section.h"

#include "core/crc_engine.h"
#include "formats/psi_tables.h"

namespace {

std::span<const std::uint8_t> WithoutCrc(std::span<const std::uint8_t> section) {
    return section.first(section.size() - kSectionCrcSize);
}

std::uint32_t StoredCrc(std::span<const std::uint8_t> section) {
    return LoadBigEndian32(section.data() + section.size() - kSectionCrcSize);
}

}  // namespace

SectionHeader ReadSectionHeader(const std::uint8_t* bytes) {
    return {bytes[0], (bytes[1] & 0x80) != 0, LoadLength12(bytes + 1)};
}

const char* SectionLengthProblem(const SectionHeader& header) {
    if (header.sectionLength > SectionLengthLimit(header.tableId)) {
        return "section_length above the table's limit";
    }
    const std::size_t fields = header.longForm ? kLongFormFieldsSize : 0;
    const std::size_t crc = CarriesCrc(header.tableId, header.longForm) ? kSectionCrcSize : 0;
    if (header.sectionLength < fields + crc) {
        return "section_length too short for the section's fields";
    }
    return nullptr;
}

SectionFrame FrameSection(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSectionHeaderSize) {
        return {};
    }
    const SectionHeader header = ReadSectionHeader(bytes.data());
    if (const char* problem = SectionLengthProblem(header)) {
        return {SectionFrame::Kind::kBrokenLength, header, problem};
    }
    if (bytes.size() < header.Size()) {
        return {SectionFrame::Kind::kCutShort, header, nullptr};
    }
    return {SectionFrame::Kind::kWhole, header, nullptr};
}

bool HasLongFormFields(std::span<const std::uint8_t> section) {
    return section.size() >= kSectionHeaderSize + kLongFormFieldsSize &&
           ReadSectionHeader(section.data()).longForm;
}

std::optional<LongFormFields> ReadLongFormFields(std::span<const std::uint8_t> section) {
    if (!HasLongFormFields(section)) {
        return std::nullopt;
    }
    const std::uint8_t* fields = section.data() + kSectionHeaderSize;
    return LongFormFields{LoadBigEndian16(fields),
                          static_cast<std::uint8_t>((fields[2] >> 1) & 0x1F), fields[3], fields[4]};
}

SectionCrc CheckSectionCrc(std::span<const std::uint8_t> section) {
    const SectionHeader header = ReadSectionHeader(section.data());
    if (!CarriesCrc(header.tableId, header.longForm) || section.size() < kSectionCrcSize) {
        return {};
    }
    return {true, StoredCrc(section), MsbCrcUpdate(kCrcStart, WithoutCrc(section))};
}

CrcMistake FindCrcMistake(std::span<const std::uint8_t> section,
                          std::optional<std::uint8_t> pointerField) {
    const std::uint32_t stored = StoredCrc(section);
    const std::span<const std::uint8_t> covered = WithoutCrc(section);
    if (pointerField) {
        const std::uint8_t field[] = {*pointerField};
        if (MsbCrcUpdate(MsbCrcUpdate(kCrcStart, field), covered) == stored) {
            return {CrcMistake::Kind::kPointerFieldIncluded};
        }
    }
    if (MsbCrcUpdate(kCrcStart, covered.subspan(kSectionHeaderSize)) == stored) {
        return {CrcMistake::Kind::kWithoutHeader};
    }
    RelatedChecksummer related;
    related.Update(covered);
    if (const auto model = RelatedModelMatching(related.Finish(), stored)) {
        return {CrcMistake::Kind::kRelated, *model};
    }
    return {};
}
