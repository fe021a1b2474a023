#pragma once

#include <windows.h>

// Dispatches a message as the message loop does: key messages pass the window-level key
// handling first, and what it consumes goes no further.
void DispatchLoopMessage(const MSG& message);
