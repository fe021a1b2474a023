#pragma once

#include <windows.h>

#include <functional>

// How long a test waits for something that should happen. Generous: the machine may be a busy
// shared one, or emulate another processor; a condition that holds ends the wait at once.
inline constexpr DWORD kWaitDeadlineMs = 20000;

// Checks the condition every few milliseconds until it holds or the deadline has passed; true
// when it held. Meanwhile the calling thread answers the messages that other threads and
// processes send to its windows, so that nobody waits on the waiter.
bool WaitUntil(const std::function<bool()>& condition, DWORD deadlineMs = kWaitDeadlineMs);
