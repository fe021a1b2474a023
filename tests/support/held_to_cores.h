#pragma once

#include <functional>

// Runs work held to the first cores of the processors this process may run on, as a process
// started on those alone (taskset, an affinity mask) is, and returns true; false, with nothing
// run, where the process may run on fewer. Natively work runs on a thread of its own, held alone;
// on Windows the whole process is held while work runs on the caller's thread, then let go.
bool RunOnCores(unsigned cores, const std::function<void()>& work);
