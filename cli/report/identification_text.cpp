#include "cli/report/identification_text.h"

#include <cstdio>

namespace {

std::string Hex32(std::uint32_t value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}

std::string Boolean(bool value) {
    return value ? "true" : "false";
}

std::string WhereText(const CrcLayout& layout) {
    if (layout.place == CrcPlace::kApart) {
        return layout.littleEndian ? "given apart, bytes reversed" : "given apart";
    }
    return std::string("stored ") + (layout.littleEndian ? "little" : "big") + "-endian in the " +
           (layout.place == CrcPlace::kLast ? "last" : "first") + " 4 bytes";
}

std::string CoveredText(const CrcLayout& layout) {
    std::string text =
        layout.place == CrcPlace::kApart ? "covers all bytes" : "covers all other bytes";
    if (layout.header != 0) {
        text += " but the first " + std::to_string(layout.header);
    }
    if (layout.wordSize != 1) {
        text +=
            ", as " + std::to_string(layout.wordSize * 8) + "-bit words with their bytes swapped";
    }
    return text;
}

}  // namespace

std::string ModelText(const CrcModel& model) {
    if (!model.name.empty()) {
        return std::string(model.name);
    }
    return "width=32 poly=" + Hex32(model.polynomial) + " init=" + Hex32(model.init) +
           " refin=" + Boolean(model.reflected) + " refout=" + Boolean(model.reflected) +
           " xorout=" + Hex32(model.xorout) + " check=" + Hex32(CheckValue(model));
}

std::string FitText(const CrcFit& fit) {
    return ModelText(kCrcModels[fit.model]) + "  " + WhereText(fit.layout) + "  " +
           CoveredText(fit.layout);
}

std::string CoincidenceWarning(std::uint64_t tried) {
    // Each combination fits random data with a chance of 1 in 2^32.
    const std::uint64_t oneIn = ((std::uint64_t{1} << 32) + tried / 2) / tried;
    return "warning: with one sample, a fit may be a coincidence: random data fits one of " +
           std::to_string(tried) + " combinations with a chance of about 1 in " +
           std::to_string(oneIn) + "; a second sample settles it";
}
