#include "cli/report/section_text.h"

#include <cstdio>

#include "cli/report/mismatch_explanation.h"

std::string FieldsText(const std::optional<LongFormFields>& fields) {
    if (!fields) {
        return {};
    }
    char text[96];
    std::snprintf(text, sizeof text, ", table_id_extension 0x%04X, version %u, section %u/%u",
                  fields->tableIdExtension, fields->version, fields->sectionNumber,
                  fields->lastSectionNumber);
    return text;
}

std::string PidText(std::uint16_t pid) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", pid);
    return text;
}

std::string CrcText(std::uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

std::string MistakeText(const CrcMistake& mistake) {
    switch (mistake.kind) {
        case CrcMistake::Kind::kPointerFieldIncluded:
            return "which is the CRC with the pointer_field included";
        case CrcMistake::Kind::kWithoutHeader:
            return "which is the CRC over the section without its 3-byte header";
        case CrcMistake::Kind::kRelated:
            return RelatedMatchText(mistake.related);
        case CrcMistake::Kind::kUnknown:
            break;
    }
    return RelatedMatchText(std::nullopt);
}

std::string MismatchText(const SectionCrc& crc, const CrcMistake& mistake) {
    return "stored " + CrcText(crc.stored) + ", computed " + CrcText(crc.computed) + ", " +
           MistakeText(mistake);
}
