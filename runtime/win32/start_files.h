#pragma once

// Keeps the files named on the command line as full paths, for StartFiles. Called by
// StartRuntime while the current directory is still the one the program was started in.
void CaptureStartFiles();
