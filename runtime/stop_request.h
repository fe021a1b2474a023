#pragma once

// Whether the user asked a long-running command to stop: Ctrl-C or SIGTERM on POSIX systems,
// Ctrl-C, Ctrl-Break or the console closing on Windows. Once watched, these no longer end the
// process: the command sees StopRequested and ends in its own time.
void WatchStopRequests();
bool StopRequested();
