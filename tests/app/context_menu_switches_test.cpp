#include <gtest/gtest.h>

#include <algorithm>

#include "app/context_menu_switches.h"
#include "app/program_start.h"
#include "runtime/message_box.h"
#include "tests/app/runtime_double.h"

namespace {

const ContextMenuItem kItem{"QuilmarCRC32", "用 QuilmarCRC32 计算校验码"};
// The checksum lists' association, which comes and goes with the item.
const FileAssociation kListAssociation{".crc32mpeg2", "QuilmarCRC32.ChecksumList"};

std::optional<FileAssociation> AssociationWith(const std::optional<ContextMenuItem>& item) {
    return item ? std::optional(kListAssociation) : std::nullopt;
}

struct SwitchCase {
    const char* name;
    std::vector<std::string> commandLine;
    std::optional<ContextMenuItem> itemBefore;
    std::optional<ContextMenuItem> itemAfter;
    std::vector<ShownBox> boxes;  // none: the window is shown as usual
};

void PrintTo(const SwitchCase& switchCase, std::ostream* out) {
    *out << switchCase.name;
}

class ContextMenuSwitchTest : public ::testing::TestWithParam<SwitchCase> {
  protected:
    void SetUp() override { runtime = RuntimeDouble{}; }
    void TearDown() override { ReleaseBuffers(); }
};

TEST_P(ContextMenuSwitchTest, ASwitchAloneChangesTheMenuAndEndsWithABoxAndNoWindow) {
    const SwitchCase& given = GetParam();
    runtime.commandLine = given.commandLine;
    runtime.contextMenuItem = given.itemBefore;
    runtime.association = AssociationWith(given.itemBefore);

    EXPECT_EQ(ProgramStart(), 0);

    EXPECT_EQ(runtime.contextMenuItem, given.itemAfter);
    EXPECT_EQ(runtime.association, AssociationWith(given.itemAfter));
    EXPECT_EQ(runtime.boxes, given.boxes);
    const bool windowShown = std::ranges::count(runtime.calls, "LoadStartWindow 1") == 1;
    EXPECT_EQ(windowShown, given.boxes.empty());
}

const ShownBox kRegistered{"已在资源管理器的右键菜单中添加“用 QuilmarCRC32 计算校验码”。",
                           kIconInformation};
const ShownBox kUnregistered{"已从资源管理器的右键菜单中移除“用 QuilmarCRC32 计算校验码”。",
                             kIconInformation};

INSTANTIATE_TEST_SUITE_P(
    Checker, ContextMenuSwitchTest,
    ::testing::Values(
        SwitchCase{"Register", {"/register"}, std::nullopt, kItem, {kRegistered}},
        SwitchCase{"RegisterInCapitals", {"/REGISTER"}, std::nullopt, kItem, {kRegistered}},
        SwitchCase{"RegisterAgain", {"/Register"}, kItem, kItem, {kRegistered}},
        SwitchCase{"Unregister", {"/unregister"}, kItem, std::nullopt, {kUnregistered}},
        SwitchCase{"UnregisterInCapitals", {"/UNREGISTER"}, kItem, std::nullopt, {kUnregistered}},
        SwitchCase{
            "UnregisterWhenAbsent", {"/unregister"}, std::nullopt, std::nullopt, {kUnregistered}},
        // Anything else is a file to choose.
        SwitchCase{"FileNamedLikeASwitch", {"/register.bin"}, std::nullopt, std::nullopt, {}},
        SwitchCase{"SwitchWithAFile", {"/register", "a.bin"}, std::nullopt, std::nullopt, {}},
        SwitchCase{"OtherSwitch", {"-register"}, std::nullopt, std::nullopt, {}},
        SwitchCase{"NoArguments", {}, std::nullopt, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextMenuSwitchFailureTest, AFailureSaysWhyAndEndsWithoutTheWindow) {
    for (const char* given : {"/register", "/unregister"}) {
        runtime = RuntimeDouble{};
        runtime.commandLine = {given};
        runtime.registryFailure = "拒绝访问。";

        EXPECT_EQ(ProgramStart(), 0);

        const std::string verb = std::string(given) == "/register" ? "添加" : "移除";
        const std::string where = verb == "添加" ? "在" : "从";
        ASSERT_EQ(runtime.boxes.size(), 1u) << given;
        EXPECT_EQ(runtime.boxes[0].text, "无法" + where + "资源管理器的右键菜单中" + verb +
                                             "“用 QuilmarCRC32 计算校验码”。\r\n原因：拒绝访问。");
        EXPECT_EQ(runtime.boxes[0].icon, kIconExclamation);
        EXPECT_EQ(std::ranges::count(runtime.calls, "LoadStartWindow 1"), 0) << given;
        ReleaseBuffers();
    }
}

}  // namespace
