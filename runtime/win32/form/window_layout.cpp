#include "runtime/win32/form/window_layout.h"

#include "runtime/win32/form/dpi_scaling.h"

namespace {

// The corner of a frame edge, as long as a corner of a sizing frame: pressed there, both edges
// follow.
constexpr int kCornerLength = 16;

// One side of a unit's place along one axis, given the anchors at both ends.
void Follow(LONG& low, LONG& high, bool anchoredLow, bool anchoredHigh, int growth) {
    if (!anchoredHigh) {
        return;
    }
    high += growth;
    if (!anchoredLow) {
        low += growth;
    }
}

// Which of three bands along one axis a position falls in: before, inside or after the corners.
int Band(int position, int low, int high) {
    if (position < low + kCornerLength) {
        return 0;
    }
    return position >= high - kCornerLength ? 2 : 1;
}

}  // namespace

void LayOutUnits(const LoadedWindow& window) {
    RECT client;
    GetClientRect(window.frame, &client);
    const bool resizable = window.description->resizable;
    const int wider = resizable ? client.right - window.storedClient.cx : 0;
    const int taller = resizable ? client.bottom - window.storedClient.cy : 0;
    for (const LoadedUnit& unit : window.units) {
        if (unit.handle == nullptr) {
            continue;
        }
        RECT bounds = ScaleToDpi(unit.description->bounds, window.dpi);
        const Anchors& anchors = unit.description->anchors;
        Follow(bounds.left, bounds.right, anchors.left, anchors.right, wider);
        Follow(bounds.top, bounds.bottom, anchors.top, anchors.bottom, taller);
        SetWindowPos(unit.handle, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void LimitToStoredSize(const LoadedWindow& window, MINMAXINFO& limits) {
    if (window.description->resizable) {
        const SIZE stored = ScaleToDpi(window.description->outerSize, window.dpi);
        limits.ptMinTrackSize = {stored.cx, stored.cy};
    }
}

LRESULT FrameEdgeHit(const LoadedWindow& window, POINT screenPoint, LRESULT defaultHit) {
    if (!window.description->resizable || defaultHit != HTBORDER) {
        return defaultHit;
    }
    RECT frame;
    GetWindowRect(window.frame, &frame);
    // By row (top, middle, bottom) and column (left, middle, right); the middle of the window
    // is no edge, but a border hit is never there.
    static constexpr LRESULT kHits[3][3] = {{HTTOPLEFT, HTTOP, HTTOPRIGHT},
                                            {HTLEFT, HTBORDER, HTRIGHT},
                                            {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    return kHits[Band(screenPoint.y, frame.top, frame.bottom)]
                [Band(screenPoint.x, frame.left, frame.right)];
}
