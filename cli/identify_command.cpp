#include "cli/identify_command.h"

#include <new>
#include <string>
#include <vector>

#include "cli/hex_argument.h"
#include "cli/identification_text.h"
#include "cli/named_input.h"
#include "cli/output.h"

namespace {

struct NamedSample {
    std::string name;  // the file, or "hex digits" with its number among several
    std::vector<std::uint8_t> bytes;
};

// The whole input, or why it could not be read (reported). The pieces as read are kept apart
// and put together once at the end, so that no byte is copied twice while the input grows.
bool ReadSample(NamedSample& sample) {
    try {
        std::vector<std::vector<std::uint8_t>> pieces;
        std::size_t length = 0;
        const InputReading reading =
            ReadInput(sample.name, [&](std::span<const std::uint8_t> bytes) {
                pieces.emplace_back(bytes.begin(), bytes.end());
                length += bytes.size();
            });
        if (!reading.error.empty()) {
            ReportProblem(sample.name, reading.error);
            return false;
        }
        sample.bytes.reserve(length);
        for (const std::vector<std::uint8_t>& piece : pieces) {
            sample.bytes.insert(sample.bytes.end(), piece.begin(), piece.end());
        }
        return true;
    } catch (const std::bad_alloc&) {
        ReportProblem(sample.name, kNotEnoughMemory);
        return false;
    }
}

bool LongEnough(const NamedSample& sample, bool crcApart) {
    const std::size_t smallest = crcApart ? 1 : kSmallestSample;
    if (sample.bytes.size() >= smallest) {
        return true;
    }
    ReportProblem(sample.name,
                  crcApart ? std::string("no bytes to identify a CRC of")
                           : Counted(sample.bytes.size(), "byte", "bytes") +
                                 " cannot hold data and a 4-byte CRC (give a CRC apart with "
                                 "--crc VALUE)");
    return false;
}

}  // namespace

ExitStatus IdentifyCrcOfSamples(const Options& options) {
    std::vector<NamedSample> samples;
    for (std::size_t i = 0; i < options.hexSamples.size(); ++i) {
        const std::string& digits = options.hexSamples[i];
        HexDigits decoded = DecodeHexDigits(digits);
        if (decoded.problem != HexProblem::kNone) {
            ReportMessage(DescribeHexProblem(digits, decoded));
            return ExitStatus::kUsage;
        }
        std::string name = "hex digits";
        if (options.hexSamples.size() > 1) {
            name.append(" ").append(std::to_string(i + 1));
        }
        samples.push_back({std::move(name), std::move(decoded.bytes)});
    }
    bool allRead = true;
    for (const std::string& name : options.files) {
        NamedSample sample{name, {}};
        allRead = ReadSample(sample) && allRead;
        samples.push_back(std::move(sample));
    }
    if (!allRead) {
        return ExitStatus::kFailed;
    }
    std::vector<CrcSample> crcSamples;
    bool allLongEnough = true;
    for (const NamedSample& sample : samples) {
        allLongEnough = LongEnough(sample, options.crcApart.has_value()) && allLongEnough;
        crcSamples.push_back({sample.bytes, options.crcApart});
    }
    if (!allLongEnough) {
        return ExitStatus::kFailed;
    }

    const CrcIdentification found = IdentifyCrc(crcSamples);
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
