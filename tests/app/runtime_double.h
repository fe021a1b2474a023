#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/events.h"
#include "runtime/file_work_platform.h"
#include "runtime/files.h"
#include "runtime/folder_entries.h"
#include "tests/app/files_double.h"

// A link-time double of the support library's API for the program: the window's units, the
// message box, the files and the start functions, all in memory and all observable. Here is what
// it holds; it takes the library's place in files_double.cpp, units_double.cpp and
// runtime_double.cpp.

struct ShownBox {
    std::string text;
    int icon;
    bool operator==(const ShownBox&) const = default;
};

struct ShownMenu {
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    bool operator==(const ShownMenu&) const = default;
};

// Explorer's context-menu item: the program's key for it and its text.
struct ContextMenuItem {
    std::string key;
    std::string text;
    bool operator==(const ContextMenuItem&) const = default;
};

// An extension opened with the program, and the program's class it names.
struct FileAssociation {
    std::string extension;
    std::string className;
    bool operator==(const FileAssociation&) const = default;
};

struct RuntimeDouble {
    // What the program changed, in order: "unit=text" for text writes, "unit#property=value" for
    // number writes, "close" for a file closed.
    std::vector<std::string> changes;
    std::function<void(const std::string& change)> onUnitChange;   // as each unit write happens
    std::map<std::string, std::string, std::less<>> unitTexts;     // by "unit#property"
    std::map<std::string, std::int32_t, std::less<>> unitNumbers;  // by "unit#property"
    std::vector<ShownBox> boxes;

    // The file dialog: whether the user confirms, and the path it then puts into FileName.
    bool dialogConfirms = false;
    std::string dialogPath;

    // Files handed over from outside: named on the command line, or being dropped.
    std::vector<std::string> startFiles;
    std::vector<std::string> droppedFiles;
    // The command line as given (startFiles are its arguments resolved as names).
    std::vector<std::string> commandLine;

    // Explorer's context-menu item while it is there; the reason that adding or removing it
    // fails with, if it fails.
    std::optional<ContextMenuItem> contextMenuItem;
    std::optional<FileAssociation> association;
    std::optional<std::string> registryFailure;

    // The context menus shown, and the place of the item the user then chooses (0: none).
    std::vector<ShownMenu> menus;
    int menuChoice = 0;

    // What the clipboard holds; whether another program keeps it open, so it cannot be had.
    std::optional<std::string> clipboard;
    bool clipboardBusy = false;

    // The stored windows opened beside the start window, in order, and whether each is open now;
    // the list views' rows, by unit; the rows the user selected and the column title clicked.
    std::vector<int> openedWindows;
    std::set<int> openWindows;
    std::map<std::string, std::vector<std::vector<std::string>>, std::less<>> listRows;
    std::vector<int> selectedRows;
    int clickedColumn = 0;
    std::map<std::string, FakeFile, std::less<>> disk;
    std::set<std::string, std::less<>> folders;
    // Junctions and symbolic links to folders, by path; what ListFolder then says of them.
    std::map<std::string, EntryKind, std::less<>> folderLinks;
    std::set<std::string, std::less<>> hiddenOrSystem;
    std::map<std::string, std::string, std::less<>> unlistableFolders;  // with the reason
    std::map<FileNumber, OpenFakeFile> openFiles;
    std::size_t largestRead = 0;
    int interruptedReads = 0;  // blocked reads that the long work interrupted
    int openings = 0;

    std::vector<std::string> calls;  // the start functions, in order
    std::vector<EventBinding> bindings;
    void (*exitRoutine)() = nullptr;
    std::function<void()> insideMessageLoop;

    // Long work: called each time the library serves the window, on the UI thread; returning
    // false closes the window.
    std::function<bool()> whileServing;
    int servings = 0;
    // Each time the library ended the program without waiting for the work: whether a read
    // still held the work up then.
    std::vector<std::string> programEnds;
};

// The double's platform for long work: its files (HandOverFakeFile, ...), and its window
// served by waiting. CheckerTest hands it over.
const FileWorkPlatform& FileWorkDouble();

// Fresh for every test.
extern RuntimeDouble runtime;
