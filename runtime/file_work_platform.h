#pragma once

#include <cstdint>
#include <span>

#include "runtime/files.h"

// What RunFileWork (file_work.h) needs from the platform it runs on, handed over at start as a
// struct of functions: the window program's on Win32 (RunWindowProgram hands it over), a test's
// double natively. Everything is called on the UI thread, except workerStarted, readWorkFile and
// wakeWindowThread, which the worker calls. Every function must be there.
struct FileWorkPlatform {
    // Takes the file out of the open files for the worker: until takeBackFile, readWorkFile
    // reads it and the other file operations do not see it. Nothing happens for a number that
    // is not open.
    void (*handOverFile)(FileNumber file);
    void (*takeBackFile)(FileNumber file);

    // On the worker thread, before the work: the thread whose reads interruptRead interrupts,
    // those of the handed-over file and those of files the work opens itself alike.
    void (*workerStarted)();

    // On the worker thread: reads from the handed-over file as ReadFileBytes does.
    FileReading (*readWorkFile)(std::span<std::uint8_t> destination);

    // Makes the worker's read that is in progress now, blocked on a vanished network share say,
    // return at once with a failure. Nothing happens when no read is in progress; the long work
    // calls it again while it waits for a stopped worker.
    void (*interruptRead)();

    // Serves the window's messages, window-level keys included, for about this many
    // milliseconds, less when wakeWindowThread is called. Returns false as soon as a quit
    // request arrives; the request stays pending for the program's own message loop.
    bool (*serveWindowFor)(std::int32_t milliseconds);

    // Drops the clicks and keys that wait in the queue, the window-closing keys excepted: they
    // were made while the window still looked idle and were not meant for the work's cancel
    // unit (the second click of a double click on the button that started the work, say).
    void (*discardQueuedInput)();

    // Makes the current or the next serveWindowFor return early. Any thread.
    void (*wakeWindowThread)();

    // Ends the program at once, as the normal shutdown does after the message loop: the exit
    // routine, every file still open closed, the quit request's code as exit code. Does not
    // return on a real system; a test double may, and the work is then waited for.
    void (*endProgramNow)();
};

// Hands the platform to the long work; it is copied. Long work without one is a runtime failure.
void SetFileWorkPlatform(const FileWorkPlatform& platform);
