#pragma once

#include <cstdint>

// The Checker's entry routine, which its process entry hands to the support library
// (RunWindowProgram on Windows). The library calls it once, on the main thread, before any
// window exists; the whole run happens inside it: the runtime started with the Checker's event
// bindings, the buffers, the window, the files named on the command line, the message loop.
// Returns 0.
std::int32_t ProgramStart();

// Creates the two global arrays, hexBytes and crcTable, every element 0.
void AllocateBuffers();

// The program's exit routine: frees the two global arrays.
void ReleaseBuffers();
