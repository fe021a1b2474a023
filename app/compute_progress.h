#pragma once

#include <cstdint>

// How the window looks while a file computation runs longer than a moment.

// Shows percent done in 标签2. The first call also makes the window busy: 按钮1 and both edit
// boxes take no input, and 按钮3 becomes the default button "取  消", so a click, Space or
// Enter on it cancels. What they showed before is remembered.
void ShowComputeProgress(std::int32_t percent);

// Puts back what ShowComputeProgress changed, if it was called; nothing otherwise.
void EndComputeProgress();
