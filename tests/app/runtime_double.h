#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/program.h"

// A link-time double of the support library's API for the program: the window's units, the
// message box, the files and the start functions, all in memory and all observable.

// A file the double can open. Its content is bytes followed by zeros up to length, so that
// files of several GiB cost no memory.
struct FakeFile {
    std::vector<std::uint8_t> bytes;
    std::int64_t length = 0;
    std::int64_t readable = -1;  // reading stops here as if the file had shrunk; -1: no stop
    std::string openFailure;     // opening fails with this reason
    std::string readFailure;     // every read fails with this reason
};

FakeFile FileWith(std::string_view content);

struct ShownBox {
    std::string text;
    int icon;
    bool operator==(const ShownBox&) const = default;
};

struct OpenFakeFile {
    std::string path;
    std::int64_t position = 0;
};

struct RuntimeDouble {
    // What the program changed, in order: "unit=text" for unit writes, "close" for a file closed.
    std::vector<std::string> changes;
    std::map<std::string, std::string, std::less<>> unitTexts;  // by "unit#property"
    std::vector<ShownBox> boxes;

    // The file dialog: whether the user confirms, and the path it then puts into FileName.
    bool dialogConfirms = false;
    std::string dialogPath;

    std::map<std::string, FakeFile, std::less<>> disk;
    std::map<FileNumber, OpenFakeFile> openFiles;
    std::size_t largestRead = 0;
    int openings = 0;

    std::vector<std::string> calls;  // the start functions, in order
    std::vector<EventBinding> bindings;
    void (*exitRoutine)() = nullptr;
    std::function<void()> insideMessageLoop;
};

// Fresh for every test.
extern RuntimeDouble runtime;

std::string UnitText(std::string_view unit, int property);
