/*
 * Builds the test pictures for the menu tests and turns a built menu tree back into text. SetUp
 * overwrites the picture files with one-colour squares and keeps a map from colour to file name;
 * Dump reads the top-left pixel of an item's picture and looks it up in that map. So SetUp must
 * have run before the strip under test loads its pictures. DumpOf cuts its answer out of Dump's
 * text, and PictureSize builds on Attr.
 */
#include "window/menus/menu_fixture.h"

#include <QColor>
#include <QImage>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/menuclass_internal.h"
#include "platform/intuition/gadgetclass.h"
#include "window/window_services.h"

namespace fs = std::filesystem;
using namespace gadgets;
using intuition::Object;

namespace {

// Holds for "cut_s" and "cut_g" but not for a bare "_s". SetUp leaves such files unpainted, so
// they take no colour and no entry in the map.
bool IsStateForm(const std::string& name) {
    return name.size() > 2 && (name.ends_with("_s") || name.ends_with("_g"));
}

}  // namespace

void MenuTest::SetUp() {
    WindowTest::SetUp();
    record_ = PrefsRecord{};
    record_.MenuImageSize = 1;
    Prefs = &record_;
    unsigned colour = 0x102030;
    auto paint = [&](const fs::path& file, const std::string& name) {
        QImage square(24, 24, QImage::Format_ARGB32);
        square.fill(QColor::fromRgb(QRgb(0xFF000000u | colour)));
        ASSERT_TRUE(square.save(QString::fromStdString(file.string()), "PNG"));
        pictureNames_[colour] = name;
        // The sum only grows, so no two squares share a colour: 0x102030, then 0x112233, then
        // 0x122436. The values fit the 24 bits Dump compares for the first 239 pictures.
        colour += 0x010203;
    };
    for (const auto& entry : fs::directory_iterator(HostPath("Images/TBImages"))) {
        const std::string name = entry.path().filename().string();
        if (!IsStateForm(name)) paint(entry.path(), name);
    }
    paint(HostPath("Images/Img_Layout.png"), "PROGDIR:Images/Img_Layout.png");
}

void MenuTest::TearDown() {
    // Prefs points into this fixture, so it is cleared before the fixture goes away.
    Prefs = nullptr;
    WindowTest::TearDown();
}

std::string MenuTest::Dump(Object* tree) const {
    std::ostringstream out;
    std::function<void(Object*, int)> walk = [&](Object* o, int depth) {
        const menu::Data* d = menu::DataOf(o);
        // The root prints no line, and its children start again at depth 0, so menus stand at the
        // left edge.
        if (d->type != T_ROOT) {
            out << std::string(2 * size_t(depth), ' ');
            if (d->bar) {
                out << "---\n";
            } else {
                out << d->id << ' ' << d->label;
                if (!d->key.empty()) out << " key=" << d->key;
                if (d->image) {
                    QImage p = BitMapImagePicture(d->image, intuition::IDS_NORMAL);
                    // One pixel is enough, because the squares are solid.
                    if (p.isNull() || qAlpha(p.pixel(0, 0)) == 0) out << " pic=blank";
                    else {
                        auto n = pictureNames_.find(p.pixel(0, 0) & 0xFFFFFFu);
                        out << " pic=" << (n == pictureNames_.end() ? "?" : n->second);
                    }
                }
                if (d->disabled) out << " disabled";
                if (d->hidden) out << " hidden";
                if (d->toggle) out << " toggle";
                // A radio item's mask has every bit set but its own: 0xFFFFFFFB prints radio=2. A
                // zero mask prints nothing.
                for (unsigned k = 0; d->mx && k < 32; ++k)
                    if (d->mx == ~(1u << k)) out << " radio=" << k;
                if (d->selected) out << " checked";
                out << '\n';
            }
        }
        for (Object* c : d->children) walk(c, d->type == T_ROOT ? 0 : depth + 1);
    };
    walk(tree, 0);
    return out.str();
}

std::string MenuTest::DumpOf(Object* tree, ULONG id) const {
    Object* o = reinterpret_cast<Object*>(intuition::DoMethod(tree, MM_FINDID, 0, id));
    if (!o) return "";
    // Dump a copy of the branch as if it were a tree of its own.
    std::string all = Dump(tree);
    std::istringstream in(all);
    std::string line, out;
    size_t indent = std::string::npos;
    // The space keeps id 3 from matching the line of item 30.
    const std::string head = std::to_string(id) + " ";
    while (std::getline(in, line)) {
        size_t lead = line.find_first_not_of(' ');
        if (indent == std::string::npos) {
            if (line.compare(lead, head.size(), head) == 0) {
                indent = lead;
                out += line.substr(indent) + "\n";
            }
        } else if (lead > indent) {
            out += line.substr(indent) + "\n";
        } else {
            break;
        }
    }
    return out;
}

std::string MenuTest::PictureSize(Object* tree, ULONG id) const {
    IPTR image = Attr(tree, id, MA_Image);
    if (!image || image == 0xDEAD) return "0x0";
    QImage p = BitMapImagePicture(reinterpret_cast<Object*>(image), intuition::IDS_NORMAL);
    return std::to_string(p.width()) + "x" + std::to_string(p.height());
}

IPTR MenuTest::Attr(Object* tree, ULONG id, utility::Tag tag) {
    Object* o = reinterpret_cast<Object*>(intuition::DoMethod(tree, MM_FINDID, 0, id));
    // This value stays when no object has the id, which tells a missing item from an attribute
    // that is zero.
    IPTR v = 0xDEAD;
    if (o) intuition::GetAttr(tag, o, &v);
    return v;
}

bool MenuTest::Exists(Object* tree, ULONG id) { return intuition::DoMethod(tree, MM_FINDID, 0, id) != 0; }
