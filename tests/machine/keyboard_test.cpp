// The key buffer: extended keys as two codes, a full buffer dropping keys, kbhit not consuming.
#include "machine/keyboard.h"

#include <gtest/gtest.h>

#include "host/headless/headless_backend.h"
#include "machine/key_buffer.h"

namespace {

// Each test gets a headless backend and an empty key buffer, and the backend is detached
// afterwards.
struct KeyboardTest : testing::Test {
    void SetUp() override {
        machine::set_backend(&backend);
        machine::keyboard_reset();
    }
    void TearDown() override { machine::set_backend(nullptr); }
    host::HeadlessBackend backend;
};

// An extended key is pushed as code 0 plus a scan code. getch returns the 0 and then the 72, and
// while the 72 waits, kbhit stays true and two codes are still pending.
TEST_F(KeyboardTest, ExtendedKeyIsReadAsZeroThenScanCodeAndKbhitStaysTrueBetween) {
    machine::keyboard_push(0, 72);
    machine::keyboard_push('a', 30);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 0);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(machine::keyboard_pending(), 2);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(getch(), 'a');
    EXPECT_FALSE(kbhit());
}

// The buffer takes key_buffer_size keys, then refuses further pushes, and the refused 'z' is never
// read.
TEST_F(KeyboardTest, FullBufferDropsFurtherKeys) {
    for (int i = 0; i < machine::key_buffer_size; ++i) {
        EXPECT_TRUE(machine::keyboard_push(static_cast<uint8_t>('a' + i), 0));
    }
    EXPECT_FALSE(machine::keyboard_push('z', 0));
    for (int i = 0; i < machine::key_buffer_size; ++i) {
        EXPECT_EQ(getch(), 'a' + i);
    }
    EXPECT_FALSE(kbhit());
}

TEST_F(KeyboardTest, GetchWaitsForTheScriptAndAStalledWaitFails) {
    // With an empty buffer getch waits and the backend supplies 13. Once a stall limit is set, a
    // wait with nothing scripted throws.
    backend.key_when_waiting(13);
    EXPECT_EQ(getch(), 13);
    backend.set_stall_limit_us(1'000'000);
    EXPECT_THROW(getch(), host::HeadlessStall);
}

}  // namespace
