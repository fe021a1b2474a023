#include "cli/commands/conclusion.h"

#include <cstdio>

#include "cli/input/named_input.h"
#include "cli/report/mismatch_explanation.h"
#include "cli/report/output.h"
#include "cli/report/verdict.h"
#include "core/crc32.h"
#include "formats/checksum_line.h"
#include "runtime/console_text.h"

bool RereadsOnMismatch(const std::string& name, const Options& options) {
    return options.expected && !options.stm32 && !options.related && !options.UsesImage() &&
           name != "-" && IsRegularFile(name);
}

Checksummer MakeChecksummer(const Options& options, bool rereadsOnMismatch) {
    return Checksummer(options.stm32, options.related || (options.expected && !options.stm32 &&
                                                          !rereadsOnMismatch));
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

bool ConcludeByRereading(const InputName& input, std::uint32_t value, const Options& options) {
    if (value == *options.expected) {
        return Conclude(input, value, Checksummer(false), options);
    }
    Checksummer related(false, true);
    std::string problem = FeedInput(*input.file, related).error;
    if (problem.empty() && related.Value(std::nullopt) != value) {
        problem = kChangedWhileRead;
    }
    if (!problem.empty()) {
        ReportProblem(*input.file, problem);
        ConcludeWithoutValue(input, options, Outcome::kUnreadable);
        return false;
    }
    return Conclude(input, value, related, options);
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
