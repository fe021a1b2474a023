#include "cli/commands/identify_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/input/hex_argument.h"
#include "cli/input/named_input.h"
#include "cli/report/identification_json.h"
#include "cli/report/identification_text.h"
#include "cli/report/output.h"
#include "cli/report/usage_error.h"
#include "core/crc_solve.h"
#include "core/work_team.h"
#include "runtime/copy_buffer.h"

namespace {

struct NamedSample {
    std::string name;  // the file, or "hex digits" with its number among several
    CrcSampleScan scan;
};

// The reading's chunks gathered into updates long enough that waking the team for each costs
// little beside its work; the team, shared by the samples, is made for the first update long
// enough to pay for it. With no cores to spare for a team, the chunks go to the scan as they
// come: gathering them would only add a copy.
class GatheredUpdates {
  public:
    GatheredUpdates(CrcSampleScan& scan, std::optional<WorkTeam>& team)
        : scan_(scan), team_(team), gathered_(SpareCores() != 0 ? kGathered : 0) {}

    void Take(std::span<const std::uint8_t> bytes) {
        if (gathered_.Bytes().empty()) {
            scan_.Update(bytes);
            return;
        }
        while (!bytes.empty()) {
            const std::size_t taken = std::min(bytes.size(), gathered_.Bytes().size() - held_);
            std::copy_n(bytes.begin(), taken, gathered_.Bytes().begin() + held_);
            held_ += taken;
            bytes = bytes.subspan(taken);
            if (held_ == gathered_.Bytes().size()) {
                Flush();
            }
        }
    }

    void Flush() {
        // Starting the team costs about as much as a scan of 512 KiB alone.
        if (!team_ && held_ >= kWorthATeam) {
            team_.emplace(SpareCores());
        }
        scan_.Update(gathered_.Bytes().first(held_), team_ ? &*team_ : nullptr);
        held_ = 0;
    }

  private:
    static constexpr std::size_t kGathered = std::size_t{2} << 20;
    static constexpr std::size_t kWorthATeam = std::size_t{512} << 10;

    CrcSampleScan& scan_;
    std::optional<WorkTeam>& team_;
    CopyBuffer gathered_;
    std::size_t held_ = 0;
};

// A file's scan makes 27 passes over each byte, which pay for a part's thread from 2 MiB on: on a
// busy machine a 4 MiB sample took 8 ms in two parts, 11 ms in order; 16 MiB 11 to 12 ms in 4 or
// 8 parts, 13 ms in 15. With no core to spare beside the reading, a sample is read in order.
PartSizes SampleParts() {
    if (SpareCores() == 0) {
        return {};
    }
    return {std::uint64_t{2} << 20, std::uint64_t{2} << 20, kInputChunkSize};
}

// Reads the whole input, or says why it could not be read.
bool ReadSample(NamedSample& sample, std::optional<WorkTeam>& team) {
    GatheredUpdates updates(sample.scan, team);
    const InputReading reading =
        FeedSample(sample.name, sample.scan, SampleParts(),
                   [&](std::span<const std::uint8_t> bytes) { updates.Take(bytes); });
    updates.Flush();
    if (!reading.error.empty()) {
        ReportProblem(sample.name, reading.error);
        return false;
    }
    return true;
}

bool LongEnough(const NamedSample& sample, bool crcApart) {
    const std::size_t smallest = crcApart ? 1 : kSmallestSample;
    if (sample.scan.Length() >= smallest) {
        return true;
    }
    ReportProblem(sample.name,
                  crcApart ? std::string("no bytes to identify a CRC of")
                           : Counted(sample.scan.Length(), "byte", "bytes") +
                                 " cannot hold data and a 4-byte CRC (give a CRC apart with "
                                 "--crc VALUE)");
    return false;
}

// The catalogue's fits, then the solved ones, then how many of each: with neither, only that
// no catalogue model fits.
void PrintFindings(const CrcIdentification& found, const CrcSolution& solved) {
    const std::string tried = Counted(found.tried, "combination", "combinations") + " tried";
    if (found.fits.empty() && solved.fits.empty()) {
        PrintOut("No CRC-32 model fits these samples (" + tried + ")\n");
        return;
    }
    for (const CrcFit& fit : found.fits) {
        PrintOut(FitText(fit) + "\n");
    }
    for (const SolvedFit& fit : solved.fits) {
        PrintOut(SolvedFitText(fit) + "\n");
    }
    PrintOut(Counted(found.fits.size(), "combination fits", "combinations fit") + " (" + tried +
             ")\n");
    if (!solved.fits.empty()) {
        PrintOut(Counted(solved.fits.size(), "solved model fits", "solved models fit") + " (" +
                 Counted(solved.tried, "solution", "solutions") + " tried)\n");
    }
}

}  // namespace

ExitStatus IdentifyCrcOfSamples(const Options& options) {
    std::vector<NamedSample> samples;
    for (std::size_t i = 0; i < options.hex.size(); ++i) {
        const std::string& digits = options.hex[i];
        HexDigits decoded = DecodeHexDigits(digits);
        if (decoded.problem != HexProblem::kNone) {
            return UsageError(DescribeHexProblem(digits, decoded));
        }
        std::string name = "hex digits";
        if (options.hex.size() > 1) {
            name.append(" ").append(std::to_string(i + 1));
        }
        samples.push_back({std::move(name), {}});
        samples.back().scan.Update(decoded.bytes);
    }
    bool allRead = true;
    std::optional<WorkTeam> team;
    for (const std::string& name : options.files) {
        samples.push_back({name, {}});
        allRead = ReadSample(samples.back(), team) && allRead;
    }
    if (!allRead) {
        return ExitStatus::kFailed;
    }
    std::vector<CrcSampleScan> scans;
    bool allLongEnough = true;
    for (NamedSample& sample : samples) {
        allLongEnough = LongEnough(sample, options.crcApart.has_value()) && allLongEnough;
        scans.push_back(std::move(sample.scan));
    }
    if (!allLongEnough) {
        return ExitStatus::kFailed;
    }

    const CrcIdentification found = IdentifyCrc(scans, options.crcApart);
    // One sample, or one with its CRC apart, leaves every generator a solution.
    const CrcSolution solved =
        !options.crcApart && scans.size() >= 2 ? SolveCrc(scans, found) : CrcSolution{};
    const bool pinned =
        !found.fits.empty() || std::any_of(solved.fits.begin(), solved.fits.end(),
                                           [](const SolvedFit& fit) { return fit.freeBits == 0; });
    const std::string missing = pinned || scans.size() < 2 ? "" : MissingText(solved);
    if (options.json) {
        PrintOut(IdentificationJson(found, solved, missing));
    } else {
        PrintFindings(found, solved);
    }
    if (samples.size() == 1 && !found.fits.empty()) {
        ReportMessage(CoincidenceWarning(found.tried));
    }
    if (const std::string warning = SolvedCoincidenceWarning(solved); !warning.empty()) {
        ReportMessage(warning);
    }
    if (!missing.empty()) {
        ReportMessage(missing);
    }
    return pinned ? ExitStatus::kOk : ExitStatus::kFailed;
}
