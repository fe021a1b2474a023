#include "cli/report/identification_json.h"

#include <string_view>
#include <vector>

#include "cli/report/identification_text.h"

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string QuotedHex32(std::uint32_t value) {
    return Quoted(Hex32(value));
}

std::string_view PlaceName(CrcPlace place) {
    return place == CrcPlace::kLast ? "last" : place == CrcPlace::kFirst ? "first" : "apart";
}

std::string FitJson(const CrcParameters& model, const CrcLayout& layout, unsigned freeBits) {
    const std::string_view name = CatalogueName(model);
    return "{\"model\": {\"width\": 32, \"poly\": " + QuotedHex32(model.polynomial) +
           ", \"init\": " + QuotedHex32(model.init) + ", \"refin\": " + Boolean(model.refin) +
           ", \"refout\": " + Boolean(model.refout) + ", \"xorout\": " + QuotedHex32(model.xorout) +
           ", \"check\": " + QuotedHex32(CheckValue(model)) +
           ", \"residue\": " + QuotedHex32(Residue(model)) +
           ", \"name\": " + (name.empty() ? "null" : Quoted(name)) +
           "}, \"free_start_bits\": " + std::to_string(freeBits) +
           ", \"layout\": {\"place\": " + Quoted(PlaceName(layout.place)) +
           ", \"little_endian\": " + Boolean(layout.littleEndian) +
           ", \"header\": " + std::to_string(layout.header) +
           ", \"word_size\": " + std::to_string(layout.wordSize) + "}}";
}

std::string ListJson(const std::vector<std::string>& items) {
    if (items.empty()) {
        return "[]";
    }
    std::string text = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return text + "  ]";
}

}  // namespace

std::string IdentificationJson(const CrcIdentification& catalogue, const CrcSolution& solved,
                               std::string_view missing) {
    std::vector<std::string> catalogueFits;
    for (const CrcFit& fit : catalogue.fits) {
        catalogueFits.push_back(FitJson(ParametersOf(kCrcModels[fit.model]), fit.layout, 0));
    }
    std::vector<std::string> solvedFits;
    for (const SolvedFit& fit : solved.fits) {
        solvedFits.push_back(FitJson(fit.model, fit.layout, fit.freeBits));
    }
    return "{\n  \"catalogue_fits\": " + ListJson(catalogueFits) +
           ",\n  \"solved_fits\": " + ListJson(solvedFits) +
           ",\n  \"combinations_tried\": " + std::to_string(catalogue.tried) +
           ",\n  \"solutions_tried\": " + std::to_string(solved.tried) +
           ",\n  \"missing\": " + (missing.empty() ? "null" : Quoted(missing)) + "\n}\n";
}
