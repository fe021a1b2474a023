#pragma once

// The code of the quit request that ended the last RunMessageLoop; 0 before any.
int QuitCode();
