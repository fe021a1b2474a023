#include "cli/commands/conclusion.h"

#include <cstdio>

#include "cli/report/mismatch_explanation.h"
#include "cli/report/output.h"
#include "cli/report/verdict.h"
#include "core/crc32.h"
#include "formats/checksum_line.h"
#include "runtime/console_text.h"

Checksummer MakeChecksummer(const Options& options) {
    return Checksummer(options.stm32, options.related || (options.expected && !options.stm32));
}

bool Conclude(const InputName& input, std::uint32_t value, const Checksummer& checksummer,
              const Options& options) {
    if (options.related) {
        PrintRelated(checksummer.Related(), input);
        return true;
    }
    if (!options.expected) {
        const std::string line = (input.file ? FormatChecksumLine(value, *input.file, options.tag,
                                                                  NamesMayHoldBackslash())
                                             : FormatChecksum(value)) +
                                 "\n";
        // Standard output may carry the new image itself (-o -): the line stays apart from it.
        if (options.output == "-") {
            PrintErr(line);
        } else {
            PrintOut(line);
        }
        return true;
    }
    if (value == *options.expected) {
        PrintOut(VerdictLine(input.file, {Outcome::kOk, {}}));
        return true;
    }
    PrintOut(VerdictLine(input.file, {Outcome::kFailed, {}}));
    ReportProblem(input.Subject(), options.stm32
                                       ? ComputedExpected(value, *options.expected, "STM32 words")
                                       : ExplainMismatch(checksummer.Related(), *options.expected));
    return false;
}

void ConcludeWithoutValue(const InputName& input, const Options& options, Outcome outcome) {
    if (options.expected) {
        PrintOut(VerdictLine(input.file, {outcome, {}}));
    }
}

void PrintRelated(const RelatedChecksums& sums, const InputName& input) {
    const std::string suffix = input.file ? "  " + ShownName(*input.file) : "";
    for (const RelatedModel model : kRelatedModels) {
        char value[9];
        std::snprintf(value, sizeof value, "%08X", static_cast<unsigned>(sums.Of(model)));
        PrintOut(std::string(value) + "  " + std::string(RelatedModelName(model)) + suffix + "\n");
    }
}
