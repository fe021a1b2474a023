#pragma once

#include "runtime/file_work_platform.h"

// The platform of long work in a window program: this thread serves the window while the work
// runs, and reads the support library's open files. RunWindowProgram (window_program.h) hands
// it over; a test that runs long work without RunWindowProgram hands it over itself.
const FileWorkPlatform& WindowFileWorkPlatform();
