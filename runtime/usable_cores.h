#pragma once

// The processors this process may run on: fewer than the machine's when it was started on some of
// them alone (taskset, a container's share, an affinity mask); at least 1.
unsigned UsableCores();

// The cores that the readings in parts and the engine's team size their threads by: those this
// process may use, or the machine's where it may use two or fewer. A process held to two cores of
// a busy machine shares them with the machine's other work, where a thread for each of the
// machine's cores took a larger share of them than two threads did: a cached 1 GiB file in 2 parts
// took 1.04x to 1.23x the time of 15, 10,000 small files without helpers 1.3x, --identify on
// 64 MiB in order 2.9x (on four of them the count is the faster: 0.68x to 0.79x for the file).
unsigned CoresForThreads();
