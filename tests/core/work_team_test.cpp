// The engine's team counts the cores this process may use, not the machine's: a process held to
// three cores has two to spare, one held to four has three; held to two or fewer it keeps the
// machine's count.
#include "core/work_team.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "runtime/usable_cores.h"
#include "tests/support/held_to_cores.h"

namespace {

TEST(ThreadedTeamTest, SpareCoresAreThoseTheProcessMayUseBesideTheCaller) {
    struct Case {
        unsigned cores;
        std::optional<unsigned> spare;  // nullopt: those of the machine
    };
    const Case cases[] = {{1, std::nullopt}, {2, std::nullopt}, {3, 2}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cores << " cores");
        unsigned usable = 0;
        unsigned spare = 0;
        // Asked while held: Wine tells a held process that its machine has the cores it may use.
        unsigned machine = 0;
        if (!RunOnCores(c.cores, [&] {
                usable = UsableCores();
                spare = SpareCores();
                machine = std::thread::hardware_concurrency();
            })) {
            continue;
        }
        EXPECT_EQ(usable, c.cores);
        EXPECT_EQ(spare, c.spare.value_or(machine > 2 ? machine - 1 : 0));
    }
}

}  // namespace
