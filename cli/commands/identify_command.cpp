#include "cli/commands/identify_command.h"

#include <string>
#include <vector>

#include "cli/input/hex_argument.h"
#include "cli/input/named_input.h"
#include "cli/report/identification_text.h"
#include "cli/report/output.h"
#include "cli/report/usage_error.h"
#include "core/work_team.h"

namespace {

struct NamedSample {
    std::string name;  // the file, or "hex digits" with its number among several
    CrcSampleScan scan;
};

// Reads the whole input, or says why it could not be read.
bool ReadSample(NamedSample& sample, WorkTeam& team) {
    const InputReading reading = ReadInput(sample.name, [&](std::span<const std::uint8_t> bytes) {
        sample.scan.Update(bytes, &team);
    });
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
    WorkTeam team(SpareCores());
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
    const std::string tried = Counted(found.tried, "combination", "combinations") + " tried";
    if (found.fits.empty()) {
        PrintOut("No CRC-32 model fits these samples (" + tried + ")\n");
        return ExitStatus::kFailed;
    }
    for (const CrcFit& fit : found.fits) {
        PrintOut(FitText(fit) + "\n");
    }
    PrintOut(Counted(found.fits.size(), "combination fits", "combinations fit") + " (" + tried +
             ")\n");
    if (samples.size() == 1) {
        ReportMessage(CoincidenceWarning(found.tried));
    }
    return ExitStatus::kOk;
}
