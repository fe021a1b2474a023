#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "runtime/usable_cores.h"

unsigned UsableCores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
        return std::max(1u, std::thread::hardware_concurrency());
    }
    return std::max(1u, static_cast<unsigned>(std::popcount(process)));
}
