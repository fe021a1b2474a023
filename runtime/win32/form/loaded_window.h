#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "runtime/win32/form/form_description.h"
#include "runtime/win32/unique_gdi_object.h"

// A unit of the loaded window: its stored description and what it holds at run time.
struct LoadedUnit {
    const UnitDescription* description = nullptr;
    int controlId = 0;      // its place in the stored list, counted from 1
    HWND handle = nullptr;  // none for the file dialog, which has no window of its own
    UniqueFont font{};
    std::string text{};       // a label's caption or the file dialog's FileName
    int textBandHeight = 0;   // a single-line edit box: the height of the band its line shows in
    COLORREF textColour = 0;  // a label's, from its description until the program sets another
};

// A window of the program while it exists. Windows and their units keep their address for the
// window's life: window procedures hold pointers to them.
struct LoadedWindow {
    const WindowDescription* description = nullptr;
    HWND frame = nullptr;
    std::vector<LoadedUnit> units;
    HWND rememberedFocus = nullptr;  // the unit that had the focus when the window last lost it
    int dpi = 96;                    // what its stored places and fonts are scaled to
    SIZE storedClient{};             // the client size at its stored size, at dpi
};

// The first loaded window, the one the program started with, or nullptr when none exists.
LoadedWindow* CurrentWindow();

// The loaded window of this stored window, or nullptr when it is not loaded.
LoadedWindow* LoadedWindowOf(const WindowDescription& description);

// The loaded window whose frame is this window or holds it, or nullptr.
LoadedWindow* WindowHolding(HWND handle);

// Starts a new loaded window with one unit per stored unit; the frame is not created yet.
// Returns nullptr while the same stored window is loaded: its units live as long as its windows
// point to them.
LoadedWindow* StartLoadedWindow(const WindowDescription& description);

// Forgets the loaded window and releases its fonts. Its windows must be gone already.
void ForgetLoadedWindow(const LoadedWindow& window);

// The unit of a loaded window with this name or this window handle, or nullptr. Unit names are
// unique across the stored windows.
LoadedUnit* FindUnit(std::string_view name);
LoadedUnit* FindUnit(HWND handle);

// Creates the unit's window hidden, as a child of parent at the unit's stored place (scaled to
// the DPI of the loaded window that parent is), with its
// place in the stored list as control id; creationParameter goes to WM_NCCREATE and WM_CREATE.
// Sets unit.handle and returns false when the window could not be created.
bool CreateUnitWindow(HWND parent, LoadedUnit& unit, const wchar_t* className,
                      std::string_view text, DWORD style, DWORD exStyle,
                      void* creationParameter = nullptr);

template <typename Settings>
const Settings* SettingsOf(const LoadedUnit& unit) {
    return std::get_if<Settings>(&unit.description->settings);
}
