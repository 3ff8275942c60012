// Every operation holds the main window's input while it runs and gives it
// back however it ends: done, cancelled or refused.
#include <functional>
#include <utility>
#include <string>
#include <vector>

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
    const struct Case {
        const char* what;
        std::vector<intuition::ScriptedAnswer> answers;
        std::function<void()> run;
    } cases[] = {
        {"filenote set", {{NOTE_OK, "5=n"}}, [] { Filenote(); }},
        {"filenote cancelled", {{NOTE_CANCEL}}, [] { Filenote(); }},
        {"file date set", {{DATE_OK}}, [] { SetFileDate(); }},
        {"file date cancelled", {{DATE_CANCEL}}, [] { SetFileDate(); }},
        {"protection set", {{PROTECT_OK}}, [] { ProtectFiles(); }},
        {"protection cancelled", {{PROTECT_CANCEL}}, [] { ProtectFiles(); }},
        {"icons removed", {}, [] { RemoveIcon(); }},
        {"renamed as told", {}, [] { RenameFiles("a", "c"); }},
        {"rename cancelled", {{RENAME_CANCEL}}, [] { RenameFiles("", ""); }},
        {"drawer made", {}, [] { NewDrawer("n", 0); }},
        {"new drawer cancelled", {{DRAWER_CANCEL}}, [] { NewDrawer("", 0); }},
        {"smart rename cancelled", {{SMART_CANCEL}}, [] { SmartRenameFiles(); }},
        {"no progress window to be had", {{1}}, [] {
             const auto kept = std::exchange(InfoDataClass, nullptr);
             Filenote();
             InfoDataClass = kept;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"a", "b"}) Write(Fix(f), f);
        Show({"a"});
        for (const intuition::ScriptedAnswer& a : c.answers) intuition::QueueScriptedAnswer(a);
        c.run();
        EXPECT_EQ(window.Held(), 0u);
    }
}

}  // namespace
