#include "cli/trailer_check.h"

#include <algorithm>
#include <array>

#include "cli/checksum_line.h"
#include "cli/mismatch_explanation.h"
#include "cli/named_input.h"
#include "cli/output.h"
#include "core/crc32.h"
#include "core/related_checksums.h"

namespace {

// Streams an input into the related checksums, all but its last 4 bytes, which it keeps.
class TrailerSplit {
  public:
    void Take(std::span<const std::uint8_t> bytes) {
        if (bytes.size() >= trailer_.size()) {
            sums_.Update(std::span(trailer_).first(held_));
            sums_.Update(bytes.first(bytes.size() - trailer_.size()));
            std::copy(bytes.end() - trailer_.size(), bytes.end(), trailer_.begin());
            held_ = trailer_.size();
            return;
        }
        for (const std::uint8_t byte : bytes) {
            if (held_ == trailer_.size()) {
                sums_.Update(std::span(trailer_).first(1));
                std::copy(trailer_.begin() + 1, trailer_.end(), trailer_.begin());
                --held_;
            }
            trailer_[held_++] = byte;
        }
    }

    bool Whole() const { return held_ == trailer_.size(); }
    std::size_t Held() const { return held_; }

    std::uint32_t Stored(bool littleEndian) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < trailer_.size(); ++i) {
            value = value << 8 | trailer_[littleEndian ? trailer_.size() - 1 - i : i];
        }
        return value;
    }

    RelatedChecksums Sums() const { return sums_.Finish(); }

  private:
    RelatedChecksummer sums_;
    std::array<std::uint8_t, 4> trailer_{};
    std::size_t held_ = 0;
};

bool CheckTrailer(const std::string& name, bool littleEndian) {
    TrailerSplit split;
    const InputReading reading =
        ReadInput(name, [&](std::span<const std::uint8_t> bytes) { split.Take(bytes); });
    const std::string shown = ShownName(name);
    if (!reading.error.empty()) {
        ReportProblem(name, reading.error);
        PrintOut(shown + ": FAILED open or read\n");
        return false;
    }
    if (!split.Whole()) {
        ReportProblem(name, Counted(split.Held(), "byte", "bytes") +
                                ": too short to hold a 4-byte checksum at its end");
        PrintOut(shown + ": FAILED too short\n");
        return false;
    }
    const RelatedChecksums sums = split.Sums();
    const std::uint32_t computed = sums.Of(RelatedModel::kMpeg2);
    const std::uint32_t stored = split.Stored(littleEndian);
    if (computed == stored) {
        PrintOut(shown + ": OK\n");
        return true;
    }
    PrintOut(shown + ": FAILED (computed " + FormatChecksum(computed) + ", stored " +
             FormatChecksum(stored) + ")\n");
    ReportProblem(name, ExplainMismatch(sums, stored));
    return false;
}

}  // namespace

ExitStatus CheckTrailers(const Options& options) {
    bool allMatched = true;
    for (const std::string& name : options.files) {
        allMatched = CheckTrailer(name, options.trailerLittleEndian) && allMatched;
    }
    return OkIf(allMatched);
}
