// The engine's team counts the cores this process may use, not the machine's: a process held to
// two cores has none to spare, one held to four has three.
#include "core/work_team.h"

#include <gtest/gtest.h>

#include "runtime/usable_cores.h"
#include "tests/support/held_to_cores.h"

namespace {

TEST(ThreadedTeamTest, SpareCoresAreThoseTheProcessMayUseBesideTheCaller) {
    struct Case {
        unsigned cores;
        unsigned spare;
    };
    const Case cases[] = {{1, 0}, {2, 0}, {3, 2}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cores << " cores");
        unsigned usable = 0;
        unsigned spare = 0;
        if (!RunOnCores(c.cores, [&] {
                usable = UsableCores();
                spare = SpareCores();
            })) {
            continue;
        }
        EXPECT_EQ(usable, c.cores);
        EXPECT_EQ(spare, c.spare);
    }
}

}  // namespace
