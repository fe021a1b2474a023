#pragma once

// Dispatches messages, with the window-level key handling applied to key messages first, until
// a quit request arrives. Returns at once when no window of the program exists.
void RunMessageLoop();

// The code of the quit request that ended the last RunMessageLoop; 0 before any.
int QuitCode();
