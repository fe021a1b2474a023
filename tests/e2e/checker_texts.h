#pragma once

// What the Checker says besides its contract's texts, spelled out as its user reads it.
inline constexpr char kFileOpened[] = "数据文件已打开，请点击计算按钮开始计算 ...";
inline constexpr char kNoInput[] = " 请选择数据文件或者输入十六进制数据";
