#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "runtime/files.h"

// Long work, such as reading a file of gigabytes or a folder of thousands of files, done on a
// worker thread of the support library so that the window stays alive meanwhile.

// Runs work on a worker thread and returns when it has returned. The open file is handed to the
// work for that time: the work reads it with ReadWorkFile, and every other file operation finds
// it not open. The work touches no window and nothing that this thread changes meanwhile.
//
// For the first half second this thread only waits, so short work looks exactly like work done
// on this thread. After that it serves the window (painting, moving, the window-level keys)
// until the work has returned, and calls showProgress here every quarter of a second with the
// count that the work last reported to ContinueWork. Throughout, no event routine starts: a
// click on cancelUnit asks the work to stop instead. When the window is closed the work is
// asked to stop too, and so it is when a failure on this thread leaves early; if it does not
// return within a short grace, because a read is blocked, the program ends as the normal
// shutdown ends it, without waiting for the read.
void RunFileWork(FileNumber file, std::string_view cancelUnit, const std::function<void()>& work,
                 const std::function<void(std::int64_t done)>& showProgress);

// Long work that opens and reads its files itself, through the shared reader
// (runtime/input_reading.h), such as a run over many files: one worker for the whole of it, so
// that no file costs a thread's start. The same as RunFileWork, but that no file is handed over,
// and that this thread serves the window from the start, calling takeProgress here about every
// tenth of a second until the work is asked to stop; takeProgress returning false asks it to
// stop, as a click on cancelUnit does. A read of the worker's that blocks is interrupted as the
// handed-over file's is.
void RunWork(std::string_view cancelUnit, const std::function<void()>& work,
             const std::function<bool()>& takeProgress);

// On the worker thread only, between reads: tells how many bytes are done and whether to go
// on. False once the work has been asked to stop.
bool ContinueWork(std::int64_t done);

// On the worker thread only: reads from the handed-over file as ReadFileBytes does.
FileReading ReadWorkFile(std::span<std::uint8_t> destination);
