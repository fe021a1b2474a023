#pragma once

// Stores the routine that the normal shutdown calls once; a second call replaces the first.
void SetExitRoutine(void (*routine)());

// For the support library itself:

// The end of the program's run, after ProgramStart has returned: the exit routine once (its slot
// is cleared before it runs), then every file still open is closed. The process then ends with
// the quit code.
void FinishProgram();

// Empties the exit-routine slot, so that the routine is never called.
void ClearExitRoutine();
