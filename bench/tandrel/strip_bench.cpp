// Drawing a strip of 1,000 pictures in a 1600 x 300 gadget with the cache
// warm: one frame must take less than 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "platform/exec/class_library.h"
#include "platform/exec/lists.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/screen.h"
#include "tandrel/tandrel.h"

using namespace intuition;
using namespace tandrel;

namespace {

// Builds a strip over 1,000 in-memory pictures and renders it into an off-screen bitmap; only the
// attribute change and the render that follows it are timed, with set-up and warm-up left outside
// the loop.
void DrawStrip(benchmark::State& state) {
    exec::Library* lib = exec::OpenClassLibrary(TANDREL_MODULE, 1);
    if (!lib) {
        state.SkipWithError("tandrel.gadget not found");
        return;
    }
    auto* cl = static_cast<Class*>(exec::ClassOfLibrary(lib));
    std::vector<graphics::BitMap*> pictures;
    // Sized once and never grown: the list links point into this storage, so a reallocation would
    // leave them dangling.
    std::vector<exec::Node> nodes(1000);
    exec::List list;
    exec::NewList(&list);
    for (size_t i = 0; i < nodes.size(); ++i) {
        graphics::BitMap* bm = graphics::AllocBitMap(200, 150, 32, graphics::BMF_CLEAR, nullptr);
        // Sparse dots are enough to mark a picture. The largest colour offset, 999 * 7919 =
        // 7,911,081, fits in 24 bits, so the top byte stays 0xFF.
        for (int y = 0; y < 150; y += 7)
            for (int x = 0; x < 200; x += 5) graphics::SetBitMapPixel(bm, x, y, 0xFF000000u | ULONG(i * 7919));
        pictures.push_back(bm);
        // ln_Name carries the bitmap pointer here, not a text.
        nodes[i].ln_Name = reinterpret_cast<char*>(bm);
        exec::AddTail(&list, &nodes[i]);
    }
    Screen* screen = LockPubScreen(nullptr);
    GadgetInfo gi;
    gi.gi_Screen = screen;
    graphics::BitMap* window = graphics::AllocBitMap(1600, 300, 32, graphics::BMF_CLEAR, nullptr);
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    rp.BitMap = window;
    Object* o = NewObject(cl, nullptr, TANDREL_NodeType, 1, TANDREL_Nodes, &list, TANDREL_Style, state.range(0),
                          TANDREL_Effect, state.range(1), TANDREL_CurrentPosition, 1, utility::TAG_END);
    SetAttrs(o, TANDREL_Current, 500, utility::TAG_END);
    auto* g = reinterpret_cast<Gadget*>(o);
    // The size is written straight into the gadget, before the first render.
    g->Width = 1600;
    g->Height = 300;
    LONG current = 500;
    // Reaches five pictures past both ends of the timed range, 495 to 505.
    for (LONG c = 490; c <= 510; ++c) {  // warm the cache over the range scrolled below
        SetAttrs(o, TANDREL_Current, c, utility::TAG_END);
        DoMethod(o, GM_RENDER, &gi, &rp, GREDRAW_REDRAW);
    }
    for (auto _ : state) {
        // From 500 this gives 501 to 505, then jumps back to 495 and climbs again.
        current = current >= 505 ? 495 : current + 1;  // scrolling, as the wheel does
        SetAttrs(o, TANDREL_Current, current, utility::TAG_END);
        DoMethod(o, GM_RENDER, &gi, &rp, GREDRAW_UPDATE);
    }
    // The object goes first, while the list and pictures it was given still exist; the library
    // that supplied its class closes last.
    DisposeObject(o);
    graphics::FreeBitMap(window);
    for (graphics::BitMap* bm : pictures) graphics::FreeBitMap(bm);
    UnlockPubScreen(nullptr, screen);
    exec::CloseLibrary(lib);
}
// The first number reaches the code as range(0), the style, the second as range(1), the effect.
BENCHMARK(DrawStrip)
    ->ArgNames({"style", "reflection"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed; a non-empty
    // value already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
