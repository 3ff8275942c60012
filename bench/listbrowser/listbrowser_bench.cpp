// Attaching a large row list to a shown listbrowser: the rows are read into
// the object and the view is told, with no widget per row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"

using namespace gadgets;
using namespace intuition;

namespace {

void BM_AttachRows(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_listbrowser";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    const int rows = static_cast<int>(state.range(0));
    exec::List list;
    exec::NewList(&list);
    for (int i = 0; i < rows; ++i) {
        exec::AddTail(&list, AllocListBrowserNode(2, LBNCA_Text, "entry", LBNA_Column, 1, LBNCA_Text, "1 KB",
                                                  utility::TAG_END));
    }
    Object* lb = NewObject(ListBrowserClass(), nullptr, GA_ID, 1, LISTBROWSER_MultiSelect, TRUE, utility::TAG_END);
    Object* win = NewObject(nullptr, "window.class", WA_Width, 400, WA_Height, 300, WINDOW_Layout, lb,
                            utility::TAG_END);
    auto* w = reinterpret_cast<Window*>(DoMethod(win, WM_OPEN));
    for (auto _ : state) {
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), w, nullptr, LISTBROWSER_Labels, &list, utility::TAG_END);
        QCoreApplication::processEvents();
        state.PauseTiming();
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), w, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
        state.ResumeTiming();
    }
    DisposeObject(win);
    FreeListBrowserList(&list);
}
BENCHMARK(BM_AttachRows)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
