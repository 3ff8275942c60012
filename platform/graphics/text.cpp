// Fonts: "Name.font" at a pixel size becomes the host family at that size.
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/graphics/text_internal.h"

namespace graphics {

namespace {

// Owned by one TextFont through its host pointer. The name has to live here because ln_Name points
// into its buffer.
struct HostFontData {
    QFont font;
    std::string name;
};

// "Nimbus Sans L Regular Italic.font" → family "Nimbus Sans L", italic.
QFont FontFromAttr(const TextAttr* attr) {
    QString name = QString::fromUtf8(attr->ta_Name ? attr->ta_Name : "");
    if (name.endsWith(QLatin1String(".font"), Qt::CaseInsensitive)) name.chop(5);
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool bold = false, italic = false;
    // Style words come off the end until one is not recognised. The last remaining word stays as
    // the family, so "Bold.font" asks for a family called Bold, not for bold type.
    while (words.size() > 1) {
        const QString w = words.last().toLower();
        if (w == QLatin1String("italic") || w == QLatin1String("oblique")) italic = true;
        else if (w == QLatin1String("bold")) bold = true;
        else if (w != QLatin1String("regular") && w != QLatin1String("book") && w != QLatin1String("roman")) break;
        words.removeLast();
    }
    // A null or blank name leaves no words and gets this family.
    QFont font(words.isEmpty() ? QStringLiteral("DejaVu Sans") : words.join(QLatin1Char(' ')));
    font.setPixelSize(attr->ta_YSize > 0 ? attr->ta_YSize : 13);
    font.setBold(bold || (attr->ta_Style & FSF_BOLD));
    font.setItalic(italic || (attr->ta_Style & FSF_ITALIC));
    font.setUnderline(attr->ta_Style & FSF_UNDERLINED);
    return font;
}

// Returns null without a GUI application; otherwise allocates a new TextFont on every call. The
// metrics come from the host font, so tf_YSize can differ from the requested ta_YSize.
TextFont* MakeFont(const TextAttr* attr) {
    // Font metrics need the GUI's font database.
    if (!QGuiApplication::instance()) return nullptr;
    auto* data = new HostFontData{FontFromAttr(attr), attr->ta_Name ? attr->ta_Name : ""};
    QFontMetrics fm(data->font);
    auto* tf = new TextFont();
    tf->tf_Node.ln_Type = 12;  // NT_FONT
    tf->tf_Node.ln_Name = data->name.data();
    tf->tf_YSize = static_cast<UWORD>(fm.height());
    // An ascent of 12 gives baseline 11; the test keeps an ascent of 0 from wrapping round in the
    // unsigned field.
    tf->tf_Baseline = static_cast<UWORD>(fm.ascent() > 0 ? fm.ascent() - 1 : 0);
    tf->tf_XSize = static_cast<UWORD>(fm.averageCharWidth());
    tf->tf_Style = attr->ta_Style & (FSF_BOLD | FSF_ITALIC | FSF_UNDERLINED);
    tf->tf_Flags = FPF_DISKFONT | FPF_PROPORTIONAL | FPF_DESIGNED;
    tf->tf_Accessors = 1;
    tf->host = data;
    return tf;
}

}  // namespace

// Soft styles only add: a bold font stays bold whatever softStyle says. The changes go to a copy,
// not to the TextFont's own QFont.
QFont HostFont(const TextFont* font, UBYTE softStyle) {
    if (!font) font = DefaultFont();
    QFont f = font ? static_cast<const HostFontData*>(font->host)->font : QFont();
    if (softStyle & FSF_BOLD) f.setBold(true);
    if (softStyle & FSF_ITALIC) f.setItalic(true);
    if (softStyle & FSF_UNDERLINED) f.setUnderline(true);
    return f;
}

TextFont* OpenFont(const TextAttr* attr) { return attr ? MakeFont(attr) : nullptr; }

TextFont* OpenDiskFont(const TextAttr* attr) { return OpenFont(attr); }

void CloseFont(TextFont* font) {
    // The default font is shared, so closing it does nothing.
    if (!font || font == DefaultFont()) return;
    delete static_cast<HostFontData*>(font->host);
    delete font;
}

const TextAttr* DefaultTextAttr() {
    static const TextAttr attr{"DejaVu Sans.font", 13, FS_NORMAL, FPF_DISKFONT};
    return &attr;
}

// Only a successful open is kept: without a GUI application the pointer stays null and the next
// call tries again. MakeFont must not call back into this function, since the mutex is not
// recursive.
TextFont* DefaultFont() {
    static std::mutex lock;
    static TextFont* font = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (!font) font = MakeFont(DefaultTextAttr());
    return font;
}

}  // namespace graphics
