#pragma once

#include <span>

#include "runtime/win32/form/form_description.h"

// The Checker's stored windows, as the form designer saved them.
std::span<const WindowDescription> CheckerWindows();
