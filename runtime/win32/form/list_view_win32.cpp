#include "runtime/win32/form/list_view_unit.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "runtime/events.h"
#include "runtime/list_view.h"
#include "runtime/runtime_error.h"
#include "runtime/units.h"
#include "runtime/win32/form/dpi_scaling.h"
#include "runtime/win32/form/unit_font.h"
#include "runtime/win32/utf16.h"

namespace {

int clickedColumn = 0;

// The list views whose drawing is held back until their frame's kListDrawMessage.
std::vector<HWND> heldLists;

void HoldDrawing(HWND list) {
    if (std::ranges::find(heldLists, list) != heldLists.end()) {
        return;
    }
    heldLists.push_back(list);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    PostMessageW(GetParent(list), kListDrawMessage, 0, reinterpret_cast<LPARAM>(list));
}

const LoadedUnit& ListViewNamed(std::string_view name) {
    const LoadedUnit* unit = FindUnit(name);
    if (unit == nullptr || SettingsOf<ListViewSettings>(*unit) == nullptr) {
        ReportRuntimeFailure(kWindowDescriptionsMismatch);
    }
    return *unit;
}

void AddColumns(const LoadedUnit& unit, const ListViewSettings& settings, int dpi) {
    for (std::size_t place = 0; place < settings.columnTitles.size(); ++place) {
        std::wstring title = ToWide(settings.columnTitles[place]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        column.cx = place < settings.columnWidths.size()
                        ? MulDiv(settings.columnWidths[place], dpi, kStoredDpi)
                        : MulDiv(100, dpi, kStoredDpi);
        SendMessageW(unit.handle, LVM_INSERTCOLUMNW, place, reinterpret_cast<LPARAM>(&column));
    }
}

void SetCell(HWND list, int row, int column, std::string_view text) {
    std::wstring wide = ToWide(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

bool CreateListView(HWND parent, LoadedUnit& unit) {
    // The list view class is the common controls' own: it exists once they are initialised.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SHOWSELALWAYS;
    if (unit.description->tabStop) {
        style |= WS_TABSTOP;
    }
    if (!CreateUnitWindow(parent, unit, WC_LISTVIEWW, "", style, WS_EX_CLIENTEDGE)) {
        return false;
    }
    SendMessageW(unit.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(unit.font)), TRUE);
    SendMessageW(unit.handle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
    const LoadedWindow* window = WindowHolding(parent);
    AddColumns(unit, *SettingsOf<ListViewSettings>(unit), window ? window->dpi : kStoredDpi);
    return true;
}

void OnListViewNotify(const NMHDR& notification) {
    const LoadedUnit* unit = FindUnit(notification.hwndFrom);
    if (unit == nullptr || SettingsOf<ListViewSettings>(*unit) == nullptr ||
        notification.code != LVN_COLUMNCLICK) {
        return;
    }
    clickedColumn = reinterpret_cast<const NMLISTVIEW&>(notification).iSubItem;
    RaiseUnitEvent(unit->description->name, kColumnClickedEvent);
}

void OnListDraw(HWND list) {
    std::erase(heldLists, list);
    if (IsWindow(list)) {
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
}

void ClearListRows(std::string_view unit) {
    const HWND list = ListViewNamed(unit).handle;
    HoldDrawing(list);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
}

void AddListRow(std::string_view unitName, std::span<const std::string> cells) {
    const LoadedUnit& unit = ListViewNamed(unitName);
    const int columns = static_cast<int>(SettingsOf<ListViewSettings>(unit)->columnTitles.size());
    HoldDrawing(unit.handle);
    LVITEMW item{};
    item.iItem = static_cast<int>(SendMessageW(unit.handle, LVM_GETITEMCOUNT, 0, 0));
    const int row = static_cast<int>(
        SendMessageW(unit.handle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) {
        return;
    }
    for (int column = 0; column < columns && column < static_cast<int>(cells.size()); ++column) {
        SetCell(unit.handle, row, column, cells[static_cast<std::size_t>(column)]);
    }
}

std::vector<int> SelectedListRows(std::string_view unit) {
    const HWND list = ListViewNamed(unit).handle;
    std::vector<int> selected;
    for (auto row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
         row >= 0; row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM,
                                                       static_cast<WPARAM>(row), LVNI_SELECTED))) {
        selected.push_back(row);
    }
    return selected;
}

int ClickedListColumn() {
    return clickedColumn;
}
