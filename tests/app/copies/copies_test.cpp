// Copies started at the same moment in processes of their own take distinct
// lowest numbers; with fifty running, the program ends silently.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/exec/exec.h"
#include "platform/ports/copies.h"

namespace {

using orv_test::RunningProgram;

TEST(Copies, StartedAtOnceTheyTakeDistinctLowestNumbers) {
    for (int count : {2, 3}) {
        std::vector<std::unique_ptr<RunningProgram>> copies;
        for (int i = 0; i < count; ++i) copies.push_back(std::make_unique<RunningProgram>(COPY_PROBE_PATH));
        std::set<std::string> names;
        for (auto& c : copies) names.insert(c->ReadLine());
        std::set<std::string> expected;
        for (int n = 1; n <= count; ++n) expected.insert("ORVANE." + std::to_string(n));
        EXPECT_EQ(names, expected) << count << " copies";
    }
}

TEST(Copies, TheFiftyFirstCopyEndsSilentlyWithZero) {
    orv_test::PrivateRuntimeDir();
    std::vector<std::string> names(50);
    std::vector<exec::MsgPort> ports(50);
    for (int n = 0; n < 50; ++n) {
        names[n] = "Orvane_" + std::to_string(n + 1) + ".port";
        ports[n].mp_Flags = exec::PA_IGNORE;
        ports[n].mp_Node.ln_Name = names[n].data();
        exec::AddPort(&ports[n]);
    }
    {
        RunningProgram probe(COPY_PROBE_PATH);
        EXPECT_EQ(probe.ReadLine(), "none");
        EXPECT_EQ(probe.Wait(), 0);
    }
    {
        // The program itself: no requester (none is answered), no output, 0,
        // and nothing of a start done: not even the preferences drawer made.
        const std::string prefsDrawer = orv_test::PrivateRuntimeDir() + "/System/Prefs/Env-Archive/Orvane";
        std::filesystem::remove_all(prefsDrawer);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("ORVANE_ANSWERS", "/dev/null", 1);
        ::setenv("ORVANE_SYSTEM", (orv_test::PrivateRuntimeDir() + "/System").c_str(), 1);
        ::setenv("ORVANE_HOME", orv_test::PrivateRuntimeDir().c_str(), 1);
        RunningProgram program(PROGRAM_PATH);
        std::string output = program.ReadAll();
        EXPECT_EQ(program.Wait(), 0);
        EXPECT_EQ(output, "");
        EXPECT_FALSE(std::filesystem::exists(prefsDrawer));
    }
    for (auto& p : ports) exec::RemPort(&p);
}

}  // namespace
