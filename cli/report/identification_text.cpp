#include "cli/report/identification_text.h"

#include <algorithm>
#include <cstdio>

#include "cli/report/output.h"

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

std::string SolvedModelText(const CrcParameters& model) {
    std::string text = "width=32 poly=" + Hex32(model.polynomial) + " init=" + Hex32(model.init) +
                       " refin=" + Boolean(model.refin) + " refout=" + Boolean(model.refout) +
                       " xorout=" + Hex32(model.xorout) + " check=" + Hex32(CheckValue(model)) +
                       " residue=" + Hex32(Residue(model));
    const std::string_view name = CatalogueName(model);
    if (!name.empty()) {
        text.append(" name=\"").append(name).append("\"");
    }
    return text;
}

std::string FreeBitsText(unsigned freeBits) {
    if (freeBits == 0) {
        return "";
    }
    if (freeBits == 32) {
        return "any start, each with a final XOR of its own";
    }
    return std::to_string(freeBits) +
           " bits of the start free, each start with a final XOR of "
           "its own";
}

std::string SolvedFitText(const SolvedFit& fit) {
    std::string text = SolvedModelText(fit.model);
    if (fit.freeBits != 0) {
        text += "  " + FreeBitsText(fit.freeBits);
    }
    return text + "  " + WhereText(fit.layout) + "  " + CoveredText(fit.layout);
}

std::string MissingText(const CrcSolution& solution) {
    switch (solution.missing) {
        case SolveMissing::kNothing:
            return "";
        case SolveMissing::kNoTwoOfOneLength:
            return "no two samples of the same length: add one";
        case SolveMissing::kAnotherLength:
            return std::to_string(solution.mostOfOneLength) +
                   " samples of one length give the polynomial but cannot tell start from final "
                   "XOR: add a sample of another length";
        case SolveMissing::kThirdOfOneLength:
            return "2 samples of one length leave too many polynomials: add a third sample of "
                   "that length";
        case SolveMissing::kCatalogueGenerators:
            return "samples over " + std::to_string(CrcSampleScan::kHeldBytes) +
                   " bytes are solved with the catalogue's polynomials only: add samples of at "
                   "most " +
                   std::to_string(CrcSampleScan::kHeldBytes) + " bytes for any other";
    }
    return "";
}

std::string SolvedCoincidenceWarning(const CrcSolution& solution) {
    unsigned least = 64;
    for (const SolvedFit& fit : solution.fits) {
        least = std::min(least, fit.checkBits);
    }
    // Beyond 2^63 to one, a coincidence is not worth a line.
    if (least >= 63 || solution.tried == 0) {
        return "";
    }
    const std::uint64_t oneIn = (std::uint64_t{1} << least) / solution.tried;
    const std::string tried = Counted(solution.tried, "solution", "solutions") + " tried";
    if (oneIn < 2) {
        return "warning: a solved model may well be a coincidence: random data gives as many "
               "among the " +
               tried + "; another sample settles it";
    }
    return "warning: a solved model may be a coincidence: random data gives one among the " +
           tried + " with a chance of about 1 in " + std::to_string(oneIn) +
           "; another sample settles it";
}
