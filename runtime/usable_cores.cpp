#include "runtime/usable_cores.h"

#include <algorithm>
#include <thread>

unsigned CoresForThreads() {
    const unsigned usable = UsableCores();
    return usable > 2 ? usable : std::max(usable, std::thread::hardware_concurrency());
}
