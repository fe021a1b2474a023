#include "tests/support/held_to_cores.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>

#include <thread>
#endif

#ifdef _WIN32

bool RunOnCores(unsigned cores, const std::function<void()>& work) {
    const HANDLE process = GetCurrentProcess();
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(process, &allowed, &system)) {
        return false;
    }
    DWORD_PTR held = 0;
    for (DWORD_PTR rest = allowed; rest != 0 && cores != 0; rest &= rest - 1, --cores) {
        held |= rest & (~rest + 1);
    }
    if (cores != 0 || !SetProcessAffinityMask(process, held)) {
        return false;
    }
    work();
    SetProcessAffinityMask(process, allowed);
    return true;
}

#else

bool RunOnCores(unsigned cores, const std::function<void()>& work) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return false;
    }
    cpu_set_t held;
    CPU_ZERO(&held);
    for (int cpu = 0; cpu < CPU_SETSIZE && cores != 0; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &held);
            --cores;
        }
    }
    if (cores != 0) {
        return false;
    }
    bool ran = false;
    // Held on a thread of its own, so that the caller and the other tests keep every core; the
    // threads work starts inherit its mask.
    std::thread([&] {
        if (sched_setaffinity(0, sizeof held, &held) == 0) {
            work();
            ran = true;
        }
    }).join();
    return ran;
}

#endif
