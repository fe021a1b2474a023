#pragma once

// Creates the two global arrays, hexBytes and crcTable, every element 0.
void AllocateBuffers();

// The program's exit routine: frees the two global arrays.
void ReleaseBuffers();
