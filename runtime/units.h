#pragma once

#include <string>
#include <string_view>

// Property access to the units of the loaded window, by unit name and property index. Texts
// are UTF-8; a text returned is the caller's own copy. A name that the loaded window does not
// have is the runtime failure "载入窗口模板数据段出错!".

inline constexpr int kLabelCaption = 8;
inline constexpr int kEditText = 8;
inline constexpr int kDialogFileName = 10;

std::string GetTextProperty(std::string_view unit, int property);
void SetTextProperty(std::string_view unit, int property, std::string_view text);

// ShowDialog of a common-dialog unit: shows the modal open-file dialog and returns true when the
// user confirmed a file, whose full path is then its FileName (kDialogFileName).
bool ShowDialog(std::string_view unit);
