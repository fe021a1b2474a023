#include "cli/check_lists.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/binary_stdin.h"
#include "cli/checksum_line.h"
#include "cli/open_file.h"
#include "cli/output.h"
#include "cli/stream_checksum.h"

namespace {

struct ListText {
    std::string text;
    std::string error;  // empty when the whole list was read
};

struct Tally {
    int listed = 0;
    int malformed = 0;
    int unreadable = 0;
    int mismatched = 0;
};

ListText ReadList(const std::string& name) {
    const bool isStdin = name == "-";
    std::FILE* stream = isStdin ? stdin : OpenForReading(name);
    if (stream == nullptr) {
        return {{}, std::strerror(errno)};
    }
    if (isStdin) {
        SetStdinBinary();
    }
    ListText list;
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        list.text.append(chunk, got);
    }
    if (std::ferror(stream)) {
        list.error = std::strerror(errno);
    }
    if (!isStdin) {
        std::fclose(stream);
    }
    return list;
}

// Calls each(line) for every line of text, without its line break: LF, or CR LF as lists
// written on Windows have. A UTF-8 byte-order mark, which some Windows editors put at the start
// of a file, is not part of the first line.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        each(line);
    }
}

void CheckListedFile(const ChecksumLine& listed, bool quiet, Tally& tally) {
    const StreamChecksum actual = ChecksumOfFile(listed.name);
    if (!actual.error.empty()) {
        PrintErr("quilmar-crc: " + listed.name + ": " + actual.error + "\n");
        PrintOut(listed.name + ": FAILED open or read\n");
        ++tally.unreadable;
    } else if (actual.crc != listed.crc) {
        PrintOut(listed.name + ": FAILED\n");
        ++tally.mismatched;
    } else if (!quiet) {
        PrintOut(listed.name + ": OK\n");
    }
}

// "1 line is", "2 lines are": the count with the words that agree with it.
std::string Count(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Reports what went wrong in one list; returns true when nothing did.
bool ReportTally(const std::string& listName, const Tally& tally) {
    if (tally.malformed > 0) {
        PrintErr("quilmar-crc: " + listName + ": " +
                 Count(tally.malformed, "line is", "lines are") + " improperly formatted\n");
    }
    if (tally.listed == 0) {
        PrintErr("quilmar-crc: " + listName + ": no properly formatted checksum lines found\n");
    }
    if (tally.unreadable > 0) {
        PrintErr("quilmar-crc: WARNING: " + Count(tally.unreadable, "listed file", "listed files") +
                 " could not be read\n");
    }
    if (tally.mismatched > 0) {
        PrintErr("quilmar-crc: WARNING: " +
                 Count(tally.mismatched, "computed checksum", "computed checksums") +
                 " did NOT match\n");
    }
    return tally.listed > 0 && tally.malformed == 0 && tally.unreadable == 0 &&
           tally.mismatched == 0;
}

bool CheckList(const std::string& name, bool quiet) {
    const std::string shownName = name == "-" ? "standard input" : name;
    const ListText list = ReadList(name);
    if (!list.error.empty()) {
        PrintErr("quilmar-crc: " + shownName + ": " + list.error + "\n");
        return false;
    }
    Tally tally;
    ForEachLine(list.text, [&](std::string_view line) {
        const std::optional<ChecksumLine> listed = ParseChecksumLine(line);
        if (!listed) {
            ++tally.malformed;
            return;
        }
        ++tally.listed;
        CheckListedFile(*listed, quiet, tally);
    });
    return ReportTally(shownName, tally);
}

}  // namespace

bool CheckLists(const std::vector<std::string>& lists, bool quiet) {
    bool allMatched = true;
    for (const std::string& list : lists) {
        allMatched = CheckList(list, quiet) && allMatched;
    }
    return allMatched;
}
