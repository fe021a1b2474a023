// Times what a click on 按钮3 costs for a chosen data file: ChooseFileClicked, then
// ComputeClicked, through the program's own routines, with the support library's file
// operations done on POSIX and its window reduced to the texts the program writes
// (bench/posix_runtime.cpp).
//   file_compute_bench FILE [RUNS]
// Prints the checksum shown, then for each computation its wall time and the processor time of
// the whole process (all threads) in milliseconds, as "wall,processor".
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "bench/posix_runtime.h"
#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "runtime/units.h"

namespace {

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
        return 2;
    }
    ConfirmInDialog(argv[1]);
    const int runs = argc == 3 ? std::atoi(argv[2]) : 5;
    SetFileWorkPlatform(kPosixFileWork);
    // As the program's start allocates them.
    hexBytes.Allocate(kHexCapacity);
    crcTable.Allocate(256);
    std::string times;
    for (int run = 0; run < runs; ++run) {
        ChooseFileClicked();
        const double wall = Milliseconds(CLOCK_MONOTONIC);
        const double processor = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        ComputeClicked();
        char pair[64];
        std::snprintf(pair, sizeof pair, " %.2f,%.2f", Milliseconds(CLOCK_MONOTONIC) - wall,
                      Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - processor);
        times += pair;
    }
    hexBytes.Release();
    crcTable.Release();
    std::printf("%s%s\n", GetTextProperty(标签2, kLabelCaption).c_str(), times.c_str());
    return 0;
}
