#pragma once

// Creates and shows the window with this id from its stored description, as a top-level window
// without owner. Reports the runtime failure "载入启动窗口失败" when that is not possible.
void LoadStartWindow(int windowId);

// Creates and shows another stored window beside the start window, in place of that window if
// it is open already. False when it cannot be created.
bool OpenStoredWindow(int windowId);

// Whether the stored window with this id is open now: its units may be used.
bool IsStoredWindowOpen(int windowId);
