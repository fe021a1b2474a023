#include "app/menu_choice.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "app/context_menu_switches.h"
#include "release_facts.h"
#include "runtime/command_line.h"
#include "runtime/file_gathering.h"
#include "runtime/start_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// Explorer starts the processes of one choice at once: once no file has come for this long, the
// choice is complete.
constexpr std::int32_t kQuietMilliseconds = 500;
// However long files keep coming, the window opens then; the later ones gather anew.
constexpr auto kGatheringLimit = std::chrono::seconds(5);
// Each round either gathers or hands the file over, unless the gatherer ended just then or does
// not take the file; after so many the file is opened alone.
constexpr int kHandOverRounds = 20;

std::vector<std::string> GatherFiles(const std::string& own) {
    std::vector<std::string> files{own};
    const Clock::time_point end = Clock::now() + kGatheringLimit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            break;
        }
        const std::optional<std::string> handed = AwaitHandedFile(
            static_cast<std::int32_t>(std::min<std::int64_t>(kQuietMilliseconds, left)));
        if (!handed) {
            break;
        }
        // A process whose answer came too late hands its file again.
        if (std::ranges::find(files, *handed) == files.end()) {
            files.push_back(*handed);
        }
    }
    EndGathering();
    return files;
}

// Every file of the choice for the gatherer, none for a process that handed its file over.
std::vector<std::string> FilesOfMenuChoice(const std::string& chosen) {
    for (int round = 0; round < kHandOverRounds; ++round) {
        switch (StartGathering()) {
            case GatheringStart::Gathering:
                return GatherFiles(chosen);
            case GatheringStart::Unavailable:
                return {chosen};
            case GatheringStart::HeldByAnother:
                break;
        }
        if (HandToGatherer(chosen) == HandOver::Taken) {
            return {};
        }
    }
    return {chosen};
}

}  // namespace

std::optional<std::vector<std::string>> FilesOfTheStart() {
    const std::vector<std::string> arguments = CommandLineArguments();
    std::vector<std::string> files = StartFiles();
    if (arguments.size() != 2 || files.size() != 2 ||
        !IsSwitch(arguments.front(), QUILMAR_MENU_SWITCH)) {
        return files;
    }
    files = FilesOfMenuChoice(files.back());
    if (files.empty()) {
        return std::nullopt;
    }
    return files;
}
