/*
 * Opens the input device, reads simulated held keys through it and closes it again, checking that
 * the open fills the shared globals and the close clears them.
 */
#include <gtest/gtest.h>

#include "platform/devices/input.h"
#include "support/input.h"

TEST(InputDevice, OpenGivesTheQualifiersAndCloseReleasesAll) {
    ASSERT_TRUE(Vek_OpenInputDevice());
    EXPECT_TRUE(Vek_InputDeviceOpen);
    EXPECT_NE(InputBase, nullptr);
    EXPECT_NE(IInput, nullptr);
    ASSERT_NE(Vek_InputEvent, nullptr);
    EXPECT_EQ(Vek_InputEvent->ie_Qualifier, 0);
    EXPECT_TRUE(Vek_OpenInputDevice()) << "a second open keeps the first";

    // Qualifiers combine as bits: left shift 0x01 and control 0x08 held together are seen as 0x09.
    struct Case {
        UWORD held, seen;
    } cases[] = {{0, 0}, {devices::IEQUALIFIER_LSHIFT | devices::IEQUALIFIER_CONTROL, 0x09},
                 {devices::IEQUALIFIER_RALT, 0x20}};
    for (const Case& c : cases) {
        devices::SetCurrentQualifier(c.held);
        EXPECT_EQ(devices::PeekQualifier(), c.seen);
    }
    devices::SetCurrentQualifier(0);

    Vek_CloseInputDevice();
    EXPECT_FALSE(Vek_InputDeviceOpen);
    EXPECT_EQ(IInput, nullptr);
    EXPECT_EQ(InputBase, nullptr);
    EXPECT_EQ(Vek_InputEvent, nullptr);
    EXPECT_EQ(Vek_InputMP, nullptr);
    Vek_CloseInputDevice();  // twice is harmless
}
