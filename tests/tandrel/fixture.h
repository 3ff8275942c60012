// Shared set-up of the tandrel.gadget tests: a QApplication, the class
// library loaded from the program drawer, solid-colour pictures and an
// off-screen "window" RastPort to render into.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/exec/class_library.h"
#include "platform/exec/lists.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen.h"
#include "tandrel/instance.h"
#include "tandrel/tandrel.h"

namespace tandrel_test {

using namespace intuition;
using namespace tandrel;

// Opens the class library for each test and takes it down again in strict order, with gadgets
// built, placed and drawn in between. Tests create gadgets with Make, give them lists whose nodes
// and bitmaps belong to the fixture, set their box with Place and draw them with Render. Render
// draws through windowRp, so Window has to be called first. Results are read as pixels, as
// attributes, or straight from the instance data through Data and Item.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and outlast this call.
        static int argc = 1;
        static char name[] = "test_tandrel";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        intuition::RegisterQtPump();
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

// One QApplication for the whole test program, whichever files are in it.
inline ::testing::Environment* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Without ORVANE_DRAWER the path is relative to the working directory, such as
// "./Tools/tandrel.gadget".
inline std::string DrawerPath(const char* rel) {
    const char* drawer = std::getenv("ORVANE_DRAWER");
    return std::string(drawer ? drawer : ".") + "/" + rel;
}

// Captures what is written to standard error (the debug output).
class StderrCapture {
public:
    // Swaps descriptor 2 itself, so direct writes to it are caught as well as stdio output. The
    // flush first sends earlier text to the old target.
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() {
        Stop();
        std::fclose(file_);
    }
    // Puts the old descriptor back before reading. A second call finds saved_ at -1 and just
    // returns the text already gathered, so the destructor can follow an explicit Stop.
    std::string Stop() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof(buf), file_)) > 0) text_.append(buf, n);
        }
        return text_;
    }

private:
    FILE* file_ = nullptr;
    int saved_ = -1;
    std::string text_;
};

// The library opened from the program drawer's Tools, for one test.
struct ClassFixture : ::testing::Test {
    void SetUp() override {
        lib = exec::OpenClassLibrary(DrawerPath("Tools/tandrel.gadget").c_str(), 1);
        ASSERT_NE(lib, nullptr);
        cl = static_cast<Class*>(exec::ClassOfLibrary(lib));
        ASSERT_NE(cl, nullptr);
        screen = LockPubScreen(nullptr);
        gi.gi_Screen = screen;
    }
    // Gadgets go first, while the nodes and bitmaps they were given still exist; the library goes
    // last because its class serves the disposal. A test that hands over a list of its own must
    // detach it before returning, since locals are gone by now.
    void TearDown() override {
        for (Object* o : objects) DisposeObject(o);
        objects.clear();
        FreeNodes();
        for (graphics::BitMap* bm : bitmaps) graphics::FreeBitMap(bm);
        bitmaps.clear();
        graphics::FreeBitMap(windowBitMap);
        if (screen) UnlockPubScreen(nullptr, screen);
        exec::CloseLibrary(lib);  // also expunges: nothing of the class is left
    }

    template <typename... A>
    Object* Make(A... args) {
        Object* o = NewObject(cl, nullptr, args...);
        if (o) objects.push_back(o);
        return o;
    }
    // Forgets the object first, so TearDown does not dispose it a second time.
    void Dispose(Object* o) {
        std::erase(objects, o);
        DisposeObject(o);
    }
    TandrelData* Data(Object* o) { return static_cast<TandrelData*>(INST_DATA(cl, o)); }
    // Answers null when the list ends before item n.
    TandrelItem* Item(Object* o, LONG n) {
        exec::Node* node = exec::GetHead(Data(o)->items);
        for (LONG i = 0; node && i < n; ++i) node = exec::GetSucc(node);
        return reinterpret_cast<TandrelItem*>(node);
    }
    LONG Get(Object* o, ULONG attr) {
        // The marker shows up as 57005 if the class leaves the value unwritten. The cast to LONG
        // keeps -1 intact but can cut pointers, so node attributes are read with GetAttr directly.
        IPTR v = 0xDEAD;
        GetAttr(attr, o, &v);
        return static_cast<LONG>(v);
    }

    graphics::BitMap* Solid(ULONG w, ULONG h, ULONG argb) {
        graphics::BitMap* bm = graphics::AllocBitMap(w, h, 32, graphics::BMF_CLEAR, nullptr);
        for (ULONG y = 0; y < h; ++y)
            for (ULONG x = 0; x < w; ++x) graphics::SetBitMapPixel(bm, x, y, argb);
        bitmaps.push_back(bm);
        return bm;
    }
    // A list of bitmap nodes (NodeType 1), one per colour, each size x size.
    exec::List* BitMapList(const std::vector<ULONG>& colours, ULONG size = 64) {
        exec::NewList(&list);
        nodes.clear();
        // The list links nodes by address; growing the vector later would move them and break the
        // links.
        nodes.reserve(colours.size());
        for (ULONG c : colours) {
            nodes.emplace_back();
            nodes.back().ln_Name = reinterpret_cast<char*>(Solid(size, size, c));
            exec::AddTail(&list, &nodes.back());
        }
        return &list;
    }
    void FreeNodes() { nodes.clear(); }

    // A window-sized bitmap with a RastPort over it; gadgets are placed in
    // it by their box.
    graphics::RastPort* Window(ULONG w, ULONG h) {
        graphics::FreeBitMap(windowBitMap);
        windowBitMap = graphics::AllocBitMap(w, h, 32, graphics::BMF_CLEAR, nullptr);
        graphics::InitRastPort(&windowRp);
        windowRp.BitMap = windowBitMap;
        return &windowRp;
    }
    void Place(Object* o, WORD x, WORD y, WORD w, WORD h) {
        // Writes the box without telling the class, which can notice a new size only at its next
        // method call.
        auto* g = reinterpret_cast<Gadget*>(o);
        g->LeftEdge = x, g->TopEdge = y, g->Width = w, g->Height = h;
    }
    void Render(Object* o) { DoMethod(o, GM_RENDER, &gi, &windowRp, GREDRAW_REDRAW); }
    // Alpha is forced to opaque on both sides, so comparisons with pens look at colour only.
    ULONG Pixel(LONG x, LONG y) { return graphics::BitMapPixel(windowBitMap, x, y) | 0xFF000000u; }
    ULONG Pen(LONG pen) { return graphics::RastPortPenARGB(&windowRp, pen) | 0xFF000000u; }

    exec::Library* lib = nullptr;
    Class* cl = nullptr;
    Screen* screen = nullptr;
    GadgetInfo gi;
    std::vector<Object*> objects;
    exec::List list;
    std::vector<exec::Node> nodes;
    std::vector<graphics::BitMap*> bitmaps;
    graphics::BitMap* windowBitMap = nullptr;
    graphics::RastPort windowRp;
};

}  // namespace tandrel_test
