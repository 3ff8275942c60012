// Writing an icon from the icon information state: a round trip that
// changes only what was edited (compared byte for byte with an icon the
// icon library writes from the expected values), the field entries in their
// order, the drawer flags rebuilt from the settings, and a refused write
// that leaves the old icon.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "listing/drawers/drawer_fixture.h"
#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "platform/intuition/scripted.h"
#include "support/bounded_copy.h"
#include "tools/icon_info_state.h"
#include "tools/tool_type_list.h"

namespace {

// Each test writes an icon with PutIcon, reads it into the global TTE_ state with Load, sets
// fields, hands the tool type text to BufferToGenericList and saves with
// ToolTypeEditorPutDiskObject. Bytes and WrittenTypes then look at the file again, so the checks
// rest on what reached the disk and not on the state in memory.
class IconInfoWrite : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        MakeDrawer("Fix");
    }
    void TearDown() override {
        // The TTE_ state is global and outlives the fixture. Releasing it here covers tests that
        // stop at a failed ASSERT too, and keeps a loaded icon out of the next test.
        TTE_ReleaseItem();
        DrawerTest::TearDown();
    }
    // Writes a fixture icon through the icon library; its file's bytes.
    std::string PutIcon(const std::string& name, LONG type, std::vector<std::string> types,
                        const char* defaultTool = nullptr, ULONG drawerFlags = 0) {
        icon::DiskObject* object = icon::NewDiskObject(type);
        std::vector<STRPTR> pointers;
        // The array points into the strings of the by-value parameter, which live until PutIcon
        // returns. The null added below ends the list, as readers such as WrittenTypes expect.
        for (std::string& t : types) pointers.push_back(t.data());
        pointers.push_back(nullptr);
        object->do_ToolTypes = pointers.data();
        // Stack size and position are the same for every fixture icon, so two icons differ only in
        // what the caller passed. That makes byte comparisons between "Expected" and an edited
        // icon meaningful.
        object->do_StackSize = 8192;
        object->do_CurrentX = 12;
        object->do_CurrentY = 34;
        std::string tool = defaultTool ? defaultTool : "";
        if (defaultTool) object->do_DefaultTool = tool.data();
        icon::DrawerData drawer;
        drawer.dd_Flags = drawerFlags;
        drawer.dd_ViewModes = 1;
        if (type == icon::WBDRAWER) object->do_DrawerData = &drawer;
        EXPECT_TRUE(icon::PutDiskObject(("data:Fix/" + name).c_str(), object));
        // These pointers lead to locals of this function, so they are taken out before the object
        // is freed.
        object->do_ToolTypes = nullptr;
        object->do_DefaultTool = nullptr;
        object->do_DrawerData = nullptr;
        icon::FreeDiskObject(object);
        return Bytes(name);
    }
    std::string Bytes(const std::string& name) {
        // Binary mode keeps the bytes unaltered; a file that can't be opened gives an empty
        // string.
        std::ifstream in(Host("Fix/" + name + ".info"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Loads the icon as the editor does for a drawer entry.
    void Load(const std::string& name, BOOL isDrawer = FALSE) {
        BoundedCopy(TTE_IconName, ("data:Fix/" + name).c_str(), sizeof TTE_IconName);
        TTE_DO = icon::GetDiskObject(TTE_IconName);
        ASSERT_NE(TTE_DO, nullptr);
        ASSERT_TRUE(TTE_LoadIcon(name.c_str(), isDrawer));
        ASSERT_TRUE(GenericListToBuffer());
    }
    static std::vector<std::string> WrittenTypes(const std::string& name) {
        std::vector<std::string> out;
        icon::DiskObject* object = icon::GetDiskObject(("data:Fix/" + name).c_str());
        // An icon that can't be read, or one without tool types, gives an empty list.
        for (STRPTR* t = object ? object->do_ToolTypes : nullptr; t && *t; ++t) out.push_back(*t);
        icon::FreeDiskObject(object);
        return out;
    }
};

TEST_F(IconInfoWrite, AnUnchangedIconIsWrittenBackByteForByte) {
    // The field entries already stand in the order the writer uses, ahead of the free ones;
    // otherwise an unchanged save could not match byte for byte.
    const std::string before = PutIcon("Tool", icon::WBTOOL, {"WAIT=5", "TOOLPRI=10", "CLI", "DONOTPROMPT", "FOO", "(BAR)"});
    Load("Tool");
    EXPECT_EQ(TTE_Priority, 10);
    EXPECT_EQ(TTE_StartFrom, 1);
    // The flag is the reverse of the entry: DONOTPROMPT present means no prompt.
    EXPECT_FALSE(TTE_PromptForInput);
    EXPECT_EQ(TTE_Wait, 5);
    EXPECT_EQ(std::string(TTE_ToolTypesBuffer), "FOO\n(BAR)\n");
    EXPECT_EQ(TTE_XCoord, 12);
    ASSERT_TRUE(BufferToGenericList("FOO\n(BAR)"));  // the editor's text on OK
    ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(Bytes("Tool"), before);
}

// A position typed in the window is where the icon is written to stand.
TEST_F(IconInfoWrite, TheEditedPositionIsWritten) {
    PutIcon("Tool", icon::WBTOOL, {"FOO"});
    Load("Tool");
    // Both values differ from the 12 and 34 that PutIcon stores, so a position left unchanged
    // fails the test.
    TTE_XCoord = 40;
    TTE_YCoord = 55;
    ASSERT_TRUE(BufferToGenericList("FOO"));
    ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    icon::DiskObject* written = icon::GetDiskObject("data:Fix/Tool");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->do_CurrentX, 40);
    EXPECT_EQ(written->do_CurrentY, 55);
    icon::FreeDiskObject(written);
}

// Blocks the icon library does not know (an image-less colour block, bytes
// behind the icon data) stay as they were: untouched by OK without a
// change, kept byte for byte by a change elsewhere.
TEST_F(IconInfoWrite, BlocksNotEditedStayByteForByte) {
    // The form's length 0x12 is 18: four bytes each for ICON, FACE and the inner length, then six
    // data bytes.
    static const char kImagelessForm[] = "FORM\0\0\0\x12" "ICONFACE\0\0\0\x06\0\0\0\0\0\0";
    static const char kTail[] = "\0\1tail of another program";
    // Both blocks contain zero bytes, so the lengths are given explicitly; the minus one drops the
    // literal's own terminator.
    const std::string kept =
        std::string(kImagelessForm, sizeof kImagelessForm - 1) + std::string(kTail, sizeof kTail - 1);
    const std::string plain = PutIcon("Proj", icon::WBPROJECT, {"FOO"}, "SYS:Utilities/Notepad");
    // The temporary stream closes at the end of this statement, so the added bytes are in the file
    // before Load reads it.
    std::ofstream(Host("Fix/Proj.info"), std::ios::binary | std::ios::app) << kept;
    Load("Proj");
    ASSERT_TRUE(BufferToGenericList("FOO"));
    ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(Bytes("Proj"), plain + kept);

    // The expected icon is written without the extra blocks, so they must follow the changed icon
    // data in the result.
    const std::string expected = PutIcon("Expected", icon::WBPROJECT, {"FOO", "NEW=1"}, "SYS:Utilities/Notepad");
    Load("Proj");
    ASSERT_TRUE(BufferToGenericList("FOO\nNEW=1"));
    ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(Bytes("Proj"), expected + kept);
}

TEST_F(IconInfoWrite, AnAddedToolTypeIsTheOnlyChange) {
    PutIcon("Proj", icon::WBPROJECT, {"FOO"}, "SYS:Utilities/Notepad");
    const std::string expected = PutIcon("Expected", icon::WBPROJECT, {"FOO", "NEW=1"}, "SYS:Utilities/Notepad");
    Load("Proj");
    ASSERT_TRUE(BufferToGenericList("FOO\nNEW=1"));
    ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(Bytes("Proj"), expected);
}

// CLI and REXX share one setting, so only the winner, REXX, is written back. It moves from behind
// FOO to between TOOLPRI and DONOTPROMPT.
TEST_F(IconInfoWrite, FieldEntriesComeFirstInTheirOwnOrder) {
    PutIcon("Tool", icon::WBTOOL, {"TOOLPRI=10", "DONOTPROMPT", "CLI", "FOO", "REXX"});
    Load("Tool");
    EXPECT_EQ(TTE_StartFrom, 2) << "REXX wins over CLI";
    ASSERT_TRUE(BufferToGenericList("FOO"));
    ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(WrittenTypes("Tool"), (std::vector<std::string>{"TOOLPRI=10", "REXX", "DONOTPROMPT", "FOO"}));
}

TEST_F(IconInfoWrite, DrawerFlagsAreRebuiltFromTheSettings) {
    // Each setting owns a pair of bits, value 1 the lower and 2 the upper: show from 0x1, sort
    // from 0x100, info files from 0x400, previews from 0x1000. The second row gives 0x2 + 0x100 +
    // 0x400 + 0x2000 = 0x2502.
    const struct {
        LONG show, sort, infoFiles, previews;
        ULONG flags;
    } cases[] = {
        {1, 2, 0, 0, 0x201},
        {2, 1, 1, 2, 0x2502},
        {0, 0, 2, 1, 0x1800},
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Every pair starts with both bits set, and the upper sixteen bits are set as well. Old
        // flags merged into the result would show, most plainly in the last row, which expects 0.
        PutIcon("Dir", icon::WBDRAWER, {}, nullptr, 0xFFFF0000u | 0x3F03);
        Load("Dir", TRUE);
        EXPECT_EQ(TTE_Show, 2) << "the second bit of a pair wins";
        TTE_Show = c.show, TTE_Sort = c.sort, TTE_InfoFiles = c.infoFiles, TTE_Previews = c.previews;
        TTE_View = 2;
        ASSERT_TRUE(BufferToGenericList(""));
        ASSERT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
        icon::DiskObject* written = icon::GetDiskObject("data:Fix/Dir");
        ASSERT_NE(written, nullptr);
        ASSERT_NE(written->do_DrawerData, nullptr);
        EXPECT_EQ(written->do_DrawerData->dd_Flags, c.flags);
        EXPECT_EQ(written->do_DrawerData->dd_ViewModes, 2);
        icon::FreeDiskObject(written);
    }
}

TEST_F(IconInfoWrite, ARefusedWriteKeepsTheOldIconAndAbortCountsNothing) {
    const std::string before = PutIcon("Tool", icon::WBTOOL, {"FOO"});
    Load("Tool");
    // A set write bit denies writing under the DOS protection rules, so the save is refused.
    ASSERT_TRUE(dos::SetProtection("data:Fix/Tool.info", dos::FIBF_WRITE));
    ASSERT_TRUE(BufferToGenericList("CHANGED"));
    intuition::QueueScriptedNumber(0);  // Abort
    EXPECT_FALSE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(Bytes("Tool"), before);
    // The second attempt needs no new Load. Continue makes the call return true although the file
    // still holds the old bytes, so the result alone does not prove a write.
    intuition::QueueScriptedNumber(1);  // Continue
    EXPECT_TRUE(ToolTypeEditorPutDiskObject(TRUE));
    EXPECT_EQ(Bytes("Tool"), before);
}

}  // namespace
