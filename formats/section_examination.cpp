#include "formats/section_examination.h"

#include <algorithm>

SectionExamination ExamineSection(std::span<const std::uint8_t> bytes) {
    SectionExamination examination;
    examination.frame = FrameSection(bytes);
    examination.given = bytes.size();
    if (examination.frame.kind == SectionFrame::Kind::kNoHeader) {
        return examination;
    }
    examination.fields = ReadLongFormFields(bytes);
    if (examination.frame.kind != SectionFrame::Kind::kWhole) {
        return examination;
    }
    const std::span<const std::uint8_t> section = bytes.first(examination.frame.header.Size());
    const std::span<const std::uint8_t> after = bytes.subspan(section.size());
    examination.after = after.size();
    examination.afterIsStuffing = std::all_of(
        after.begin(), after.end(), [](std::uint8_t byte) { return byte == kStuffingByte; });
    examination.crc = CheckSectionCrc(section);
    if (examination.crc.Bad()) {
        // A section given alone has no pointer_field before it.
        examination.mistake = FindCrcMistake(section, std::nullopt);
    }
    return examination;
}
