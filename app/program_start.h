#pragma once

#include <cstdint>

// The Checker's entry routine, which its process entry hands to the support library
// (RunWindowProgram on Windows). The library calls it once, on the main thread, before any
// window exists; the whole run happens inside it: the runtime started with the Checker's event
// bindings, the files it starts with (FilesOfTheStart), the buffers, the window, those files
// handed to it, the message loop. A process that handed its file to another ends before its
// window. Returns 0.
std::int32_t ProgramStart();

// Creates the two global arrays, hexBytes and crcTable, every element 0.
void AllocateBuffers();

// The program's exit routine: frees the two global arrays.
void ReleaseBuffers();
