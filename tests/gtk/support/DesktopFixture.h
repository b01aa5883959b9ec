#pragma once
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

// The base of a desktop test: skipped where the desktop front end is not built.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VYNDLG_DESKTOP
        GTEST_SKIP() << "the desktop front end is not built (GTK 4 was not found)";
#endif
    }
};

// A desktop test whose programs end at GTK's first critical (G_DEBUG=fatal-criticals).
class StrictDesktopFixture : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        setenv("G_DEBUG", "fatal-criticals", 1);
    }
    void TearDown() override { unsetenv("G_DEBUG"); }
};

// Nothing GTK or GLib complained about on a program's standard error.
inline void ExpectNoGtkComplaint(const std::string& error) {
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("-CRITICAL")));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("-WARNING")));
}
