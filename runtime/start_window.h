#pragma once

// Creates and shows the window with this id from its stored description, as a top-level window
// without owner. Reports the runtime failure "载入启动窗口失败" when that is not possible.
void LoadStartWindow(int windowId);
