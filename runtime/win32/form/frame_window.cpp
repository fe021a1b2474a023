#include "runtime/win32/form/frame_window.h"

#include <windowsx.h>

#include <string>

#include "runtime/events.h"
#include "runtime/win32/form/button_unit.h"
#include "runtime/win32/form/dpi_scaling.h"
#include "runtime/win32/form/dropped_files_win32.h"
#include "runtime/win32/form/edit_unit.h"
#include "runtime/win32/form/focus_keys.h"
#include "runtime/win32/form/form_description.h"
#include "runtime/win32/form/label_unit.h"
#include "runtime/win32/form/list_view_unit.h"
#include "runtime/win32/form/loaded_window.h"
#include "runtime/win32/form/stored_windows.h"
#include "runtime/win32/form/unit_font.h"
#include "runtime/win32/form/window_dpi_change.h"
#include "runtime/win32/form/window_icon.h"
#include "runtime/win32/form/window_layout.h"
#include "runtime/win32/utf16.h"

namespace {

constexpr wchar_t kFrameClass[] = L"QuilmarStoredWindow";

// Set once the window is shown: a window torn down while it is being loaded ends nothing, and
// neither does any window but the start window.
bool quitWhenDestroyed = false;

// A click on a button raises its Clicked event; a change of an edit box its content-changed.
void OnCommand(HWND control, WORD notification) {
    const LoadedUnit* unit = FindUnit(control);
    if (unit == nullptr) {
        return;
    }
    if (notification == BN_CLICKED && SettingsOf<ButtonSettings>(*unit) != nullptr) {
        RaiseUnitEvent(unit->description->name, kClickedEvent);
    } else if (notification == EN_CHANGE) {
        OnEditChanged(*unit);
    }
}

// A right-click on a label asks for its context menu; the label passes the request on to the
// frame. False for every other window, whose requests go on as usual.
bool OnContextMenu(HWND clicked) {
    const LoadedUnit* unit = FindUnit(clicked);
    if (unit == nullptr || SettingsOf<LabelSettings>(*unit) == nullptr) {
        return false;
    }
    RaiseUnitEvent(unit->description->name, kContextMenuEvent);
    return true;
}

LRESULT OnEditColours(HDC dc, HWND control, HWND frame) {
    if (const LoadedUnit* unit = FindUnit(control)) {
        return reinterpret_cast<LRESULT>(PrepareEditColours(*unit, dc));
    }
    return DefWindowProcW(frame, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
}

// Deactivation remembers the focused unit; the frame passes a focus it receives on to it.
void OnActivate(HWND frame, WORD state) {
    if (LoadedWindow* window = WindowHolding(frame); state == WA_INACTIVE && window != nullptr) {
        RememberFocus(*window);
    }
}

// Disabling the window (a message box, the file dialog) sends this first and then, on Windows,
// takes the focus away before the window is deactivated: remember the unit while it has it.
void OnCancelMode(HWND frame) {
    if (LoadedWindow* window = WindowHolding(frame)) {
        RememberFocus(*window);
    }
}

void OnSetFocus(HWND frame) {
    if (LoadedWindow* window = WindowHolding(frame)) {
        RestoreFocus(*window);
    }
}

// Any window but the start window tells the program that it goes, so that work for it stops.
void OnClose(HWND frame) {
    const LoadedWindow* window = WindowHolding(frame);
    if (window != nullptr && window != CurrentWindow()) {
        RaiseUnitEvent(window->description->name, kWindowClosingEvent);
    }
    DestroyWindow(frame);
}

void OnDestroy(HWND frame) {
    if (quitWhenDestroyed && WindowHolding(frame) == CurrentWindow()) {
        quitWhenDestroyed = false;
        PostQuitMessage(0);
    }
}

LRESULT CALLBACK FrameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_CONTEXTMENU:
            if (OnContextMenu(reinterpret_cast<HWND>(wParam))) {
                return 0;
            }
            break;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_CTLCOLOREDIT:
            return OnEditColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                                 frame);
        case WM_NOTIFY:
            OnListViewNotify(*reinterpret_cast<const NMHDR*>(lParam));
            break;
        case kListDrawMessage:
            OnListDraw(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_ACTIVATE:
            OnActivate(frame, LOWORD(wParam));
            break;
        case WM_CANCELMODE:
            OnCancelMode(frame);
            break;
        case WM_SETFOCUS:
            OnSetFocus(frame);
            return 0;
        // Every close request, a shutdown's included, is granted without asking.
        case WM_CLOSE:
            OnClose(frame);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_DESTROY:
            OnDestroy(frame);
            return 0;
        case WM_SIZE:
            // Only a resizable window's units move: a fixed window's keep what their creation
            // fitted them to (a single-line edit box's height to its font).
            if (const LoadedWindow* window = WindowHolding(frame);
                window != nullptr && window->description->resizable && wParam != SIZE_MINIMIZED) {
                LayOutUnits(*window);
            }
            return 0;
        case WM_GETMINMAXINFO:
            if (const LoadedWindow* window = WindowHolding(frame)) {
                LimitToStoredSize(*window, *reinterpret_cast<MINMAXINFO*>(lParam));
                return 0;
            }
            break;
        case WM_NCHITTEST:
            if (const LoadedWindow* window = WindowHolding(frame)) {
                return FrameEdgeHit(*window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                                    DefWindowProcW(frame, message, wParam, lParam));
            }
            break;
        case WM_DPICHANGED:
            if (LoadedWindow* window = WindowHolding(frame)) {
                ApplyWindowDpi(*window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            }
            return 0;
        case WM_NCDESTROY:
            if (const LoadedWindow* window = WindowHolding(frame)) {
                ForgetLoadedWindow(*window);
            }
            break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

bool RegisterFrameClass(HINSTANCE instance) {
    WNDCLASSW frameClass{};
    if (GetClassInfoW(instance, kFrameClass, &frameClass)) {
        return true;
    }
    frameClass.lpfnWndProc = FrameProcedure;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The class brush is a system colour index, so every repaint takes the current colour.
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    frameClass.lpszClassName = kFrameClass;
    return RegisterClassW(&frameClass) != 0;
}

// A fixed frame with a title bar; never WS_THICKFRAME, whose wider edges would change the window's
// look: a resizable window's edges size it through their hit test (FrameEdgeHit).
DWORD FrameStyle(const WindowDescription& description) {
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
    if (description.controlBox) {
        style |= WS_SYSMENU;
    }
    if (description.minimiseButton) {
        style |= WS_MINIMIZEBOX;
    }
    if (description.maximiseButton) {
        style |= WS_MAXIMIZEBOX;
    }
    return style;
}

// Creates the frame hidden and centred on the primary screen, at exactly its stored outer size
// scaled to the DPI it shows at, which becomes the window's.
HWND CreateFrame(LoadedWindow& window, HINSTANCE instance) {
    const WindowDescription& description = *window.description;
    SIZE size = description.outerSize;
    int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    HWND frame =
        CreateWindowExW(0, kFrameClass, ToWide(description.title).c_str(), FrameStyle(description),
                        left, top, size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    window.dpi = WindowDpi(frame);
    if (window.dpi != kStoredDpi) {
        size = ScaleToDpi(description.outerSize, window.dpi);
        left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    }
    RECT bounds;
    GetWindowRect(frame, &bounds);
    if (bounds.right - bounds.left != size.cx || bounds.bottom - bounds.top != size.cy) {
        SetWindowPos(frame, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return frame;
}

// Creates the unit's font and window. The file dialog has neither until it is shown.
bool CreateUnit(HWND frame, int dpi, LoadedUnit& unit) {
    if (SettingsOf<FileDialogSettings>(unit) != nullptr) {
        return true;
    }
    unit.font = CreateUnitFont(unit.description->font, dpi);
    bool created = false;
    if (SettingsOf<LabelSettings>(unit) != nullptr) {
        created = CreateLabel(frame, unit);
    } else if (SettingsOf<EditSettings>(unit) != nullptr) {
        created = CreateEditBox(frame, unit);
    } else if (SettingsOf<ButtonSettings>(unit) != nullptr) {
        created = CreateButton(frame, unit);
    } else if (SettingsOf<ListViewSettings>(unit) != nullptr) {
        created = CreateListView(frame, unit);
    }
    if (created && unit.description->disabled) {
        EnableWindow(unit.handle, FALSE);
    }
    return created;
}

}  // namespace

bool CreateStoredWindow(int windowId) {
    const WindowDescription* description = FindWindowDescription(windowId);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (description == nullptr || !RegisterFrameClass(instance)) {
        return false;
    }
    LoadedWindow* loaded = StartLoadedWindow(*description);
    if (loaded == nullptr) {
        return false;
    }
    LoadedWindow& window = *loaded;
    window.frame = CreateFrame(window, instance);
    if (window.frame == nullptr) {
        ForgetLoadedWindow(window);
        return false;
    }
    RECT client;
    GetClientRect(window.frame, &client);
    window.storedClient = {client.right, client.bottom};
    SetWindowIcons(window.frame);
    for (LoadedUnit& unit : window.units) {
        if (!CreateUnit(window.frame, window.dpi, unit)) {
            DestroyWindow(window.frame);
            return false;
        }
    }
    for (const LoadedUnit& unit : window.units) {
        if (unit.handle != nullptr && unit.description->visible) {
            ShowWindow(unit.handle, SW_SHOWNA);
        }
    }
    AcceptDroppedFiles(window);
    quitWhenDestroyed = true;
    ShowWindow(window.frame, SW_SHOW);
    RestoreFocus(window);
    return true;
}
