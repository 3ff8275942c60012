/*
 * Lays out lines of mixed text and images and draws them as one image. The tag list is worked
 * through in order: pen, style and font tags set the state for the texts after them, and each text
 * or image is appended to the last line as a run measured on the spot. Resize adds the runs up
 * into the image's size, and Draw walks the same lines with the same height rules, so the two must
 * be changed together. Fonts opened for runs stay open until the object is disposed of.
 */
#include "platform/gadgets/label.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/graphics/rastport.h"
#include "platform/graphics/text.h"
#include "platform/intuition/screen.h"

namespace gadgets {

using namespace intuition;

namespace label_class {
namespace {

// A stretch of one line with a single look. Copying a run copies the font pointer without opening
// the font again, so just the copy kept in the label's lines may lead to CloseFont.
struct Run {
    bool isImage = false;
    std::string text;
    int keyAt = -1;                // index of the marked character in text
    Object* image = nullptr;
    LONG pen = -1;                 // -1: the text pen
    ULONG style = 0;
    graphics::TextFont* font = nullptr;  // opened for the run (nullptr: default)
    LONG width = 0, height = 0;
};

struct LabelData {
    // Starts with one empty line, so lines.back() is valid before any text has come.
    std::vector<std::vector<Run>> lines{1};
    LONG pen = -1;
    ULONG style = 0;
    const graphics::TextAttr* font = nullptr;  // for the texts that follow
    int underscore = '_';
    LONG spacing = 0;
    IPTR justify = LJ_LEFT;
    bool disposeImages = false;
    char key = 0;
};
Class* gClass = nullptr;
LabelData* Data(Object* o) { return DataOf<LabelData>(gClass, o); }

graphics::TextFont* FontOrDefault(graphics::TextFont* f) { return f ? f : graphics::DefaultFont(); }

// Text is measured in a scratch RastPort with the run's font and style, as both affect the width.
// An image's size is read once, here, and not followed later.
void Measure(Run& r) {
    if (r.isImage) {
        const Image* im = reinterpret_cast<const Image*>(r.image);
        r.width = im ? im->Width : 0;
        r.height = im ? im->Height : 0;
        return;
    }
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    graphics::SetFont(&rp, FontOrDefault(r.font));
    graphics::SetSoftStyle(&rp, r.style, 0xFF);
    r.width = graphics::TextLength(&rp, r.text.c_str(), static_cast<ULONG>(r.text.size()));
    r.height = rp.TxHeight ? rp.TxHeight : FontOrDefault(r.font)->tf_YSize;
}

void AddText(LabelData* d, const char* text) {
    std::string s = text ? text : "";
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        std::string part = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // An empty part adds no run, but its line remains: "A\n\nB" makes three lines with an
        // empty one in the middle. Text without a newline continues the last line, so successive
        // texts stand side by side.
        if (!part.empty()) {
            Run r;
            r.pen = d->pen;
            r.style = d->style;
            if (d->font) r.font = graphics::OpenFont(d->font);
            for (size_t i = 0; i < part.size(); ++i) {
                // The marker is dropped and the index of the next character kept: "Save _As"
                // becomes "Save As" with keyAt 5 and key 'a'. A marker at the end of a part, or a
                // second one in it, stays as ordinary text. The label's key comes from the first
                // marker of all its texts.
                if (d->underscore > 0 && static_cast<unsigned char>(part[i]) == d->underscore && i + 1 < part.size() &&
                    r.keyAt < 0) {
                    r.keyAt = static_cast<int>(r.text.size());
                    if (!d->key) d->key = static_cast<char>(std::tolower(static_cast<unsigned char>(part[i + 1])));
                    continue;
                }
                r.text += part[i];
            }
            Measure(r);
            d->lines.back().push_back(r);
        }
        if (nl == std::string::npos) break;
        d->lines.emplace_back();
        start = nl + 1;
    }
}

// The width is that of the widest line. Spacing goes between lines only: two lines of height 8
// with spacing 2 give 18. An empty line counts with the default font's height.
void Resize(Object* o, LabelData* d) {
    LONG w = 0, h = 0;
    for (size_t i = 0; i < d->lines.size(); ++i) {
        LONG lw = 0, lh = 0;
        for (const Run& r : d->lines[i]) {
            lw += r.width;
            lh = std::max(lh, r.height);
        }
        if (lh == 0) lh = graphics::DefaultFont()->tf_YSize;
        w = std::max(w, lw);
        h += lh + (i ? d->spacing : 0);
    }
    Image* im = reinterpret_cast<Image*>(o);
    im->Width = static_cast<WORD>(w);
    im->Height = static_cast<WORD>(h);
}

IPTR TakeAttrs(Object* o, LabelData* d, const TagItem* tags) {
    IPTR n = 0;
    bool changed = false;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case LABEL_Text: AddText(d, reinterpret_cast<const char*>(v)); changed = true; break;
        case LABEL_Image: {
            if (!v) break;
            Run r;
            r.isImage = true;
            r.image = reinterpret_cast<Object*>(v);
            Measure(r);
            d->lines.back().push_back(r);
            changed = true;
            break;
        }
        case IA_FGPen: d->pen = static_cast<LONG>(v); --n; break;  // imageclass counts it
        // Only the pointer is kept, and AddText opens the font from it, so the TextAttr must stay
        // valid as long as texts are added, in later sets too.
        case IA_Font: d->font = reinterpret_cast<const graphics::TextAttr*>(v); --n; break;
        case LABEL_SoftStyle: d->style = static_cast<ULONG>(v); break;
        // Both 0 and all ones turn the marker off; -1 fails the test for a positive marker in
        // AddText.
        case LABEL_Underscore: d->underscore = (v == 0 || v == ~static_cast<IPTR>(0)) ? -1 : static_cast<int>(v & 0xFF); break;
        case LABEL_VerticalSpacing: d->spacing = static_cast<LONG>(v); changed = true; break;
        case LABEL_Justification: d->justify = v; break;
        case LABEL_DisposeImage: d->disposeImages = v != 0; break;
        case LABEL_DrawInfo:
        case LABEL_Mapping:
        case LABEL_VerticalAlignment: break;
        default: --n; break;
        }
    }
    if (changed) Resize(o, d);
    return n;
}

void Draw(Object* o, impDraw* m) {
    graphics::RastPort* rp = m->imp_RPort;
    if (!rp) return;
    LabelData* d = Data(o);
    const Image* im = reinterpret_cast<Image*>(o);
    UWORD textPen = m->imp_DrInfo && m->imp_DrInfo->dri_Pens ? m->imp_DrInfo->dri_Pens[TEXTPEN] : 1;
    bool disabled = m->imp_State == IDS_DISABLED;
    UWORD ghostPen = m->imp_DrInfo && m->imp_DrInfo->dri_Pens ? m->imp_DrInfo->dri_Pens[DISABLEDTEXTPEN] : 4;
    LONG y = m->imp_Offset.Y + im->TopEdge;
    graphics::TextFont* oldFont = rp->Font;
    ULONG oldStyle = graphics::AskSoftStyle(rp);
    ULONG oldMode = graphics::GetDrMd(rp);
    // JAM1 draws just the letters' own pixels and leaves the background as it is. The caller's
    // mode and font are put back at the end.
    graphics::SetDrMd(rp, graphics::JAM1);
    for (const auto& line : d->lines) {
        LONG lw = 0, lh = 0;
        for (const Run& r : line) {
            lw += r.width;
            lh = std::max(lh, r.height);
        }
        if (lh == 0) lh = graphics::DefaultFont()->tf_YSize;
        LONG x = m->imp_Offset.X + im->LeftEdge;
        // Lines are placed within the image's own width, also for IM_DRAWFRAME: a 40-pixel line
        // centred in 100 starts 30 in.
        if (d->justify == LJ_CENTER) x += (im->Width - lw) / 2;
        else if (d->justify == LJ_RIGHT) x += im->Width - lw;
        for (const Run& r : line) {
            // Lower runs are centred in the line: a text of height 8 beside an image of height 20
            // starts 6 down.
            LONG top = y + (lh - r.height) / 2;
            if (r.isImage) {
                DrawImageState(rp, reinterpret_cast<Image*>(r.image), x, top, m->imp_State, m->imp_DrInfo);
            } else {
                graphics::SetFont(rp, FontOrDefault(r.font));
                graphics::SetSoftStyle(rp, r.style, 0xFF);
                // The disabled pen wins over a run's own pen, which wins over the text pen.
                graphics::SetAPen(rp, disabled ? ghostPen : r.pen >= 0 ? static_cast<ULONG>(r.pen) : textPen);
                graphics::Move(rp, x, top + rp->TxBaseline);
                graphics::Text(rp, r.text.c_str(), static_cast<ULONG>(r.text.size()));
                if (r.keyAt >= 0) {
                    // Measured with the font and style just set, so the underline fits the letter:
                    // with 8-pixel letters and keyAt 5 it runs from x + 40 to x + 47, one pixel
                    // below the baseline.
                    LONG ux = x + graphics::TextLength(rp, r.text.c_str(), static_cast<ULONG>(r.keyAt));
                    LONG uw = graphics::TextLength(rp, r.text.c_str() + r.keyAt, 1);
                    graphics::Move(rp, ux, top + rp->TxBaseline + 1);
                    graphics::Draw(rp, ux + uw - 1, top + rp->TxBaseline + 1);
                }
            }
            x += r.width;
        }
        y += lh + d->spacing;
    }
    graphics::SetFont(rp, oldFont);
    graphics::SetSoftStyle(rp, oldStyle, 0xFF);
    graphics::SetDrMd(rp, oldMode);
}

// Must run before the superclass disposes of the object, since the lines live in the object's
// data. Images belong to the program unless LABEL_DisposeImage was set.
void Free(Class* cl, Object* o) {
    LabelData* d = Data(o);
    for (auto& line : d->lines) {
        for (Run& r : line) {
            if (r.font) graphics::CloseFont(r.font);
            if (r.isImage && d->disposeImages) DisposeObject(r.image);
        }
    }
    FreeData<LabelData>(cl, o);
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        TakeAttrs(obj, NewData<LabelData>(cl, obj), reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(o, Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        if (m->opg_AttrID == LABEL_Key) { *m->opg_Storage = static_cast<IPTR>(Data(o)->key); return TRUE; }
        if (m->opg_AttrID == LABEL_VerticalSpacing) { *m->opg_Storage = static_cast<IPTR>(Data(o)->spacing); return TRUE; }
        return DoSuperMethodA(cl, o, msg);
    }
    case IM_DRAW:
    case IM_DRAWFRAME:
        Draw(o, reinterpret_cast<impDraw*>(msg));
        return 0;
    case OM_DISPOSE:
        Free(cl, o);
        return DoSuperMethodA(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace label_class

std::string LabelPlainText(Object* label) {
    // The class check comes before Data, which may be used on label objects only. Images add
    // nothing to the result, and key markers are already gone from the runs.
    if (!label || !IsA(label, LabelClass())) return {};
    std::string out;
    label_class::LabelData* d = label_class::Data(label);
    for (size_t i = 0; i < d->lines.size(); ++i) {
        if (i) out += '\n';
        for (const label_class::Run& r : d->lines[i]) out += r.text;
    }
    return out;
}

Class* LabelClass() {
    using namespace label_class;
    static Class* cl = gClass = MakePublicClass("label.image", "imageclass", &Dispatch, nullptr);
    return cl;
}

}  // namespace gadgets
