// Fatal errors: graphics closed first, the message and an empty line, exit status 1.
#include <gtest/gtest.h>

#include "host/headless/headless_backend.h"
#include "machine/console.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/presentation.h"
#include "state/game_state.h"

namespace {

TEST(FatalError, ClosesGraphicsThenWritesItsMessageAndAnEmptyLine) {
    const char* const expected[] = {
        "GRAPHICS ERROR\n\n",
        "OUT OF MEMORY ERROR\n\n",
        "INPUT FILE ERROR \n\n",
        "GRF INPUT FILE ERROR\n\n",
    };
    host::HeadlessBackend backend;
    machine::set_backend(&backend);
    // Each code from 0 to 3 picks its expected message from the table above by index.
    for (uint8_t code = 0; code < 4; ++code) {
        // Graphics is reopened on every pass because the previous fatal_error closed it, and the
        // assertion below checks this.
        int16_t driver = VGA, mode = VGAMED;
        registerbgidriver(BuiltinDriver::ega_vga);
        initgraph(&driver, &mode, "");
        ASSERT_TRUE(machine::visual_frame().open);
        testing::internal::CaptureStdout();
        int status = 0;
        try {
            // fatal_error ends by throwing ProgramExit, which is caught here so its status can be
            // read without ending the test process.
            fatal_error(code);
        } catch (const machine::ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected[code]);
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(machine::visual_frame().open);
    }
    // The backend is detached before the local HeadlessBackend goes out of scope.
    machine::set_backend(nullptr);
}

}  // namespace
