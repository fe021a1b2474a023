#include "cli/section_text.h"

#include <cstdio>

#include "formats/psi_tables.h"

std::string TableLabel(std::uint8_t tableId) {
    const std::string name = TableName(tableId);
    if (name.starts_with("table ")) {
        return name;
    }
    char id[8];
    std::snprintf(id, sizeof id, "0x%02X", tableId);
    return name + " (" + id + ")";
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
            return "which is its " + std::string(RelatedModelName(mistake.related));
        case CrcMistake::Kind::kUnknown:
            break;
    }
    return "which matches no related checksum";
}

std::string MismatchText(const SectionCrc& crc, const CrcMistake& mistake) {
    return "stored " + CrcText(crc.stored) + ", computed " + CrcText(crc.computed) + ", " +
           MistakeText(mistake);
}
