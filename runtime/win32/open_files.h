#pragma once

// Closes every file still open through the support library, ignoring errors. Part of both the
// normal shutdown and the runtime error report.
void CloseAllFiles();
