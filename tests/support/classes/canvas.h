// Offscreen drawing for the class tests: a bitmap with a RastPort and a
// layer, the desktop screen's GadgetInfo, and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/screen.h"

// A marker colour no class draws: areas left alone keep it.
constexpr ULONG kMarker = 0xFF123456u;

class Canvas {
  public:
    Canvas(LONG width, LONG height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    graphics::RastPort* rp() { return &rp_; }
    intuition::GadgetInfo* gi() { return &gi_; }
    intuition::Screen* screen() { return gi_.gi_Screen; }
    ULONG at(LONG x, LONG y) const { return graphics::BitMapPixel(bm_, x, y); }
    // The colour a pen of the screen shows.
    ULONG pen(LONG pen) const;
    void fill(ULONG argb);
    void fill(LONG x0, LONG y0, LONG x1, LONG y1, ULONG argb);
    // Whether every pixel of the box has the colour.
    bool all(LONG x0, LONG y0, LONG x1, LONG y1, ULONG argb) const;
    bool any(LONG x0, LONG y0, LONG x1, LONG y1, ULONG argb) const;
    // Columns (inclusive) where this canvas and the other differ; -1, -1 when none.
    std::pair<LONG, LONG> differingColumns(const Canvas& other) const;
    // How many columns of x0..x1 differ from the other canvas.
    LONG differingIn(const Canvas& other, LONG x0, LONG x1) const;
    // The first and last column (inclusive) holding the colour; -1, -1 when none.
    std::pair<LONG, LONG> columnsOf(ULONG argb) const;
    // The first and last column of the box holding any other colour than argb.
    std::pair<LONG, LONG> columnsNot(ULONG argb, LONG x0, LONG y0, LONG x1, LONG y1) const;
    graphics::BitMap* bitmap() { return bm_; }
    LONG width() const { return width_; }
    LONG height() const { return height_; }

  private:
    LONG width_, height_;
    graphics::BitMap* bm_;
    graphics::RastPort rp_;
    graphics::Layer layer_;
    intuition::GadgetInfo gi_;
};

// GM_LAYOUT then a full GM_RENDER, as a window does when it shows a gadget.
void LayOutAndDraw(intuition::Object* o, Canvas& c);
// A GM_RENDER that draws only what changed.
void DrawChanges(intuition::Object* o, Canvas& c);
