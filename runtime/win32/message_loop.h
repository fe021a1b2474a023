#pragma once

#include <windows.h>

// The code of the quit request that ended the last RunMessageLoop; 0 before any.
int QuitCode();

// Dispatches a message as the message loop does: key messages pass the window-level key
// handling first, and what it consumes goes no further.
void DispatchLoopMessage(const MSG& message);
