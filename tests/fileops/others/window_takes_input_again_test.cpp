// Every operation holds the main window's input while it runs and gives it
// back however it ends: done, cancelled or refused. Before it asks or acts it
// pauses what the preview pane plays, or clears the pane when the entry it
// shows may go or change its name.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/fileops_services.h"
#include "fileops/main_window_stand_in.h"
#include "others_fixture.h"
#include "support/infodata_class.h"

namespace {

class WindowTakesInputAgain : public ShownDrawerTest {};

TEST_F(WindowTakesInputAgain, AfterEveryOperationHoweverItEnds) {
    MainWindowStandIn window;
    ASSERT_TRUE(window.made());
    enum : LONG { NOTE_OK = 6, NOTE_CANCEL = 9, DATE_OK = 7, DATE_CANCEL = 10, PROTECT_OK = 14,
                  PROTECT_CANCEL = 17, RENAME_CANCEL = 8, DRAWER_CANCEL = 12, SMART_CANCEL = 25 };
    constexpr const char* kPause = "SetPreviewPanePause";
    constexpr const char* kClear = "SetPreviewPaneNone";
    const struct Case {
        const char* what;
        std::vector<intuition::ScriptedAnswer> answers;
        std::function<void()> run;
        const char* preview;
    } cases[] = {
        {"filenote set", {{NOTE_OK, "5=n"}}, [] { Filenote(); }, kPause},
        {"filenote cancelled", {{NOTE_CANCEL}}, [] { Filenote(); }, kPause},
        {"file date set", {{DATE_OK}}, [] { SetFileDate(); }, kPause},
        {"file date cancelled", {{DATE_CANCEL}}, [] { SetFileDate(); }, kPause},
        {"protection set", {{PROTECT_OK}}, [] { ProtectFiles(); }, kPause},
        {"protection cancelled", {{PROTECT_CANCEL}}, [] { ProtectFiles(); }, kPause},
        {"icons removed", {}, [] { RemoveIcon(); }, kClear},
        {"renamed as told", {}, [] { RenameFiles("a", "c"); }, kClear},
        {"rename cancelled", {{RENAME_CANCEL}}, [] { RenameFiles("", ""); }, kPause},
        {"drawer made", {}, [] { NewDrawer("n", 0); }, kPause},
        {"new drawer cancelled", {{DRAWER_CANCEL}}, [] { NewDrawer("", 0); }, kPause},
        {"smart rename cancelled", {{SMART_CANCEL}}, [] { SmartRenameFiles(); }, kPause},
        {"no progress window to be had", {{1}}, [] {
             const auto kept = std::exchange(InfoDataClass, nullptr);
             Filenote();
             InfoDataClass = kept;
         }, kPause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"a", "b"}) Write(Fix(f), f);
        Show({"a"});
        for (const intuition::ScriptedAnswer& a : c.answers) intuition::QueueScriptedAnswer(a);
        doubles::Reset();
        c.run();
        EXPECT_EQ(window.Held(), 0u);
        EXPECT_GE(doubles::CallCount(c.preview), 1) << c.preview;
    }
}

}  // namespace
