#pragma once

#include <cstdint>

// The window of a stand-in for the support library's long-work platform: it has no messages to
// serve, so serving it is waiting until the time is up or the work wakes it.

// Waits up to milliseconds, or until WakeWaitingWindow; one wake ends one wait, and a wake
// before the wait ends the next one at once.
void ServeWaitingWindow(std::int32_t milliseconds);

// Ends the current or the next ServeWaitingWindow. Any thread.
void WakeWaitingWindow();
