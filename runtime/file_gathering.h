#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where the program's processes meet that Explorer starts for one choice of several files, one
// process and one file each: the first to come gathers, the others hand their files to it and
// end. It belongs to the current user in the current session: no other user can hand files to
// it, nor pose as it to take them.

enum class GatheringStart {
    Gathering,      // this process gathers now
    HeldByAnother,  // another process gathers: hand the file to it
    Unavailable,    // the system gives no meeting place: the file stays this process's own
};

// Makes this process the gatherer unless another one is.
GatheringStart StartGathering();

// While this process gathers: the next file handed over, a full path as its process was given
// it, or nullopt when none came within the time. Its process is told that the file is taken
// before this returns it.
std::optional<std::string> AwaitHandedFile(std::int32_t milliseconds);

// Ends this process's gathering; later processes gather themselves. A process that was handing
// its file over just then learns that it was not taken, so no file is lost.
void EndGathering();

enum class HandOver {
    Taken,       // the gatherer holds the file
    NoGatherer,  // no process gathers now
    NotTaken,    // the gatherer ended meanwhile, was busy or did not answer in time
};

// Hands the file to the process that gathers; waits a few seconds at most.
HandOver HandToGatherer(const std::string& path);
