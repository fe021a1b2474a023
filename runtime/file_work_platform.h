#pragma once

#include <cstdint>

#include "runtime/files.h"

// What RunFileWork needs from the platform. Everything here is called on the UI thread, except
// WakeWindowThread and ReadWorkFile (file_work.h), which the worker calls.

// Takes the file out of the open files for the worker: until TakeBackFile, ReadWorkFile reads
// it and the other file operations do not see it. Nothing happens for a number that is not open.
void HandOverFile(FileNumber file);
void TakeBackFile(FileNumber file);

// Serves the window's messages, window-level keys included, for about this many milliseconds,
// less when WakeWindowThread is called. Returns false as soon as a quit request arrives; the
// request stays pending for the program's own message loop.
bool ServeWindowFor(std::int32_t milliseconds);

// Drops the clicks and keys that wait in the queue, the window-closing keys excepted: they were
// made while the window still looked idle and were not meant for the work's cancel unit (the
// second click of a double click on the button that started the work, say).
void DiscardQueuedInput();

// Makes the current or the next ServeWindowFor return early. Any thread.
void WakeWindowThread();

// Ends the program at once, as the normal shutdown does after the message loop: the exit
// routine, every file still open closed, the quit request's code as exit code. Does not return
// on a real system; a test double may, and the work is then waited for.
void EndProgramNow();
