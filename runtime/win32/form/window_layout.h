#pragma once

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// The units of a resizable window placed for its client size, and its frame's edges made to
// size it while they look as a fixed frame's do.

// Each unit at its stored place at the window's DPI, moved or widened by as much as the client
// area exceeds its stored size along the edges the unit is anchored to. A window that is not
// resizable has its units at their stored places.
void LayOutUnits(const LoadedWindow& window);

// WM_GETMINMAXINFO: a resizable window grows from its stored size, never shrinks below it.
void LimitToStoredSize(const LoadedWindow& window, MINMAXINFO& limits);

// WM_NCHITTEST: on a resizable window's frame, the edge or corner the point is on, which the
// system then sizes the window by; defaultHit otherwise.
LRESULT FrameEdgeHit(const LoadedWindow& window, POINT screenPoint, LRESULT defaultHit);
