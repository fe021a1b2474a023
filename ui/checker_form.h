#pragma once

#include <span>

#include "runtime/win32/form/form_description.h"

// The Checker's stored windows: every unit and setting of its one window.
std::span<const WindowDescription> CheckerWindows();
