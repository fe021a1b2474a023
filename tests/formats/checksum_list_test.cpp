#include "formats/checksum_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Hands out the text a few bytes at a time, so that lines cross the reader's chunks, then fails
// with failure when it is not empty.
ListSource Trickle(std::string text, std::size_t step, std::string failure = {}) {
    return [text = std::move(text), step, failure = std::move(failure),
            position = std::size_t{0}](std::span<std::uint8_t> destination) mutable {
        const std::size_t count = std::min({step, destination.size(), text.size() - position});
        std::memcpy(destination.data(), text.data() + position, count);
        position += count;
        return ListChunk{count, count == 0 ? failure : std::string()};
    };
}

std::vector<std::string> LinesOf(ListLineReader& reader) {
    std::vector<std::string> lines;
    while (const std::optional<ListLine> line = reader.Next()) {
        lines.push_back(line->tooLong ? "(too long)" : std::string(line->text));
    }
    return lines;
}

TEST(ListLineReader, SplitsLinesWhereverTheChunksEnd) {
    const std::string longName(kMaxListLine + 1, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a byte-order mark and CR LF",
         "\xEF\xBB\xBF"
         "1  a\r\n2  b\r\n",
         {"1  a", "2  b"}},
        {"no last line break", "1  a\n2  b", {"1  a", "2  b"}},
        {"a mark only at the start",
         "1  a\n\xEF\xBB\xBF"
         "2  b\n",
         {"1  a",
          "\xEF\xBB\xBF"
          "2  b"}},
        {"a line too long to hold", "1  " + longName + "\n2  b\n", {"(too long)", "2  b"}},
    };
    for (const Case& c : cases) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
            ListLineReader reader(Trickle(c.text, step));
            EXPECT_EQ(LinesOf(reader), c.lines) << c.what << ", " << step << " bytes a read";
            EXPECT_EQ(reader.Error(), "") << c.what;
        }
    }
}

TEST(ListLineReader, AReadFailureEndsTheLinesWithItsReason) {
    ListLineReader reader(Trickle("1  a\n2  b", 3, "the device is gone"));
    EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{"1  a", "2  b"}));
    EXPECT_EQ(reader.Error(), "the device is gone");
}

TEST(ListedFile, TakesOnlyWellFormedLinesThatFit) {
    EXPECT_EQ(ListedFile({"376E6E7  F", false})->name, "F");
    EXPECT_FALSE(ListedFile({"", true}));
    EXPECT_FALSE(ListedFile({"376E6E7", false}));
}

}  // namespace
