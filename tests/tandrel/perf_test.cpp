// A long strip with the cache warm draws fast: only prepared pictures are
// blitted or composited (the benchmark in bench/tandrel holds the 16 ms
// bound; this bound is generous for sanitized builds, and counts the
// thread's own CPU time so that a loaded machine does not fail it).
#include <time.h>

#include <algorithm>

#include "fixture.h"

namespace tandrel_test {
namespace {

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

using Performance = ClassFixture;

TEST_F(Performance, AThousandPicturesDrawQuicklyOnceCached) {
    exec::List* l = BitMapList(std::vector<ULONG>(1000, 0xFF336699), 150);
    for (LONG style : {1, 2}) {
        Object* o = Make(TANDREL_NodeType, 1, TANDREL_Nodes, l, TANDREL_Style, style, TANDREL_Effect, style == 2,
                         TANDREL_CurrentPosition, 1, utility::TAG_END);
        Window(1600, 300);
        Place(o, 0, 0, 1600, 300);
        for (LONG c = 495; c <= 505; ++c) {
            SetAttrs(o, TANDREL_Current, c, utility::TAG_END);
            Render(o);
        }
        std::vector<double> ms;
        for (LONG c = 495; c <= 505; ++c) {
            SetAttrs(o, TANDREL_Current, c, utility::TAG_END);
            const double start = ThreadCpuMs();
            Render(o);
            ms.push_back(ThreadCpuMs() - start);
        }
        std::sort(ms.begin(), ms.end());
        EXPECT_LT(ms[ms.size() / 2], 200.0) << "style " << style;
        // Only the pictures shown were ever prepared.
        EXPECT_EQ(Item(o, 0)->ti_Cached, nullptr);
        EXPECT_NE(Item(o, 500)->ti_Cached, nullptr);
        Dispose(o);
    }
}

}  // namespace
}  // namespace tandrel_test
