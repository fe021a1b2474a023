#pragma once

// The processors this process may run on: fewer than the machine's when it was started on some of
// them alone (taskset, a container's share, an affinity mask); at least 1.
unsigned UsableCores();
