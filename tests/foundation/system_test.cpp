/*
 * Checks failure reports, the member check that produces them, environment lookup and the input
 * recorder through their public calls. Reports gather in a list that outlives a single call, so
 * the fixture empties it before each of its tests. The recorder is one shared object too, and its
 * test ends with Reset to leave it switched off and empty.
 */
#include <gtest/gtest.h>
#include <string>

#include "VynCommand.h"
#include "VynRecord.h"
#include "VynSystem.h"

namespace {

class SystemTest : public testing::Test {
protected:
    void SetUp() override { VynSysCheckFailureClearReports(); }
};

TEST_F(SystemTest, CheckFailureWritesOneLineAndKeepsIt) {
    testing::internal::CaptureStderr();
    // The empty and the null part each vanish together with their space, so "_letter" is followed
    // by a single space and the file name.
    VynSysCheckFailure("ExpressionCheck:", "_letter", "", nullptr, "src/File.cpp", 42);
    VynSysCheckFailure("Failed:", "a", "b", "c", "x.cpp", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ExpressionCheck: _letter src/File.cpp:42\nFailed: a b c x.cpp:7\n");
    EXPECT_EQ(
        VynSysCheckFailureReports(),
        (std::vector<std::string>{"ExpressionCheck: _letter src/File.cpp:42", "Failed: a b c x.cpp:7"}));
    VynSysCheckFailureClearReports();
    EXPECT_TRUE(VynSysCheckFailureReports().empty());
}

int checkedLength(const char* member) {
    // On null this returns -1 from checkedLength itself, so the last line is reached only with a
    // non-null pointer.
    VynCheckMember(member, -1);
    return 1;
}

void checkedNothing(const int* member, int* reached) {
    // Without a second argument the check leaves a void function, and *reached keeps its 0.
    VynCheckMember(member);
    *reached = 1;
}

TEST_F(SystemTest, CheckMemberReportsAndReturns) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(checkedLength("present"), 1);
    EXPECT_EQ(checkedLength(nullptr), -1);
    int reached = 0;
    checkedNothing(nullptr, &reached);
    EXPECT_EQ(reached, 0);
    testing::internal::GetCapturedStderr();
    // One report for each of the two null calls; "present" adds none.
    ASSERT_EQ(VynSysCheckFailureReports().size(), 2u);
    const std::string& report = VynSysCheckFailureReports()[0];
    // A search from the back limited to position 0 can match only at the start, which makes this a
    // prefix test.
    EXPECT_EQ(report.rfind("ExpressionCheck: member ", 0), 0u) << report;
    EXPECT_NE(report.find(std::string(__FILE__) + ":"), std::string::npos) << report;
}

TEST(EnvironmentTest, GetEnvGivesTheValueOrNull) {
    setenv("VYN_TEST_VARIABLE", "value", 1);
    EXPECT_STREQ(VynGetEnv("VYN_TEST_VARIABLE"), "value");
    unsetenv("VYN_TEST_VARIABLE");
    EXPECT_EQ(VynGetEnv("VYN_TEST_VARIABLE"), nullptr);
    EXPECT_EQ(VynGetEnv(nullptr), nullptr);
}

TEST(RecorderTest, KeepsInputOnlyWhileCapturing) {
    VynRecord* recorder = VynRecord::GetMain();
    ASSERT_EQ(recorder, VynRecord::GetMain());
    VynCommand button(nullptr, "button");
    VynNotification activate;
    recorder->SaveState(&button, &activate);
    EXPECT_TRUE(recorder->Recorded().empty());
    recorder->SetCapture(1);
    recorder->SetRecordMod(3);
    recorder->SaveState(&button, &activate);
    ASSERT_EQ(recorder->Recorded().size(), 1u);
    EXPECT_EQ(recorder->Recorded()[0].command, &button);
    EXPECT_EQ(recorder->Recorded()[0].notification, &activate);
    EXPECT_EQ(recorder->IsCapture(), 1);
    EXPECT_EQ(recorder->RecordMod(), 3);
    // The recorder holds the addresses of two locals, so it has to be emptied before they go out
    // of scope.
    recorder->Reset();
    EXPECT_EQ(recorder->IsCapture(), 0);
    EXPECT_EQ(recorder->IsReplay(), 0);
    EXPECT_EQ(recorder->RecordMod(), 0);
    EXPECT_TRUE(recorder->Recorded().empty());
}

} // namespace
