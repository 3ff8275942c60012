// The enable rules of the Preferences pages (enable_rules.h).
#include "prefswindow/enable_rules.h"

#include <cstring>

#include "prefswindow/prefs_gadget_ids.h"

namespace {

// Turns a choice made on a Preferences page into a list of gadget changes, without touching a
// gadget or keeping state between calls. An entry gives a gadget's disabled flag and, where the
// choice dictates one, a value; nullopt forces none. Rules that depend on a second choice append
// the other rule's entries to their own, so a gadget can occur twice and the order of the list
// matters.
constexpr UWORD kBoxFields[] = {PGID_WINDOW_X, PGID_WINDOW_Y, PGID_WINDOW_WIDTH, PGID_WINDOW_HEIGHT};
constexpr LONG kCentre = 1;
constexpr LONG kStyle3D = 2, kEffectNone = 0, kEffectReflection = 1;
constexpr LONG kCustomFormat = 2;
constexpr LONG kCustomRow = 0, kCustomDrawerKind = 13;

void Add(GadgetChanges& changes, std::initializer_list<UWORD> ids, bool disabled) {
    for (UWORD id : ids) changes.push_back({id, disabled, std::nullopt});
}

}  // namespace

GadgetChanges CommodityRule(bool commodity) {
    GadgetChanges c;
    Add(c, {PGID_HOTKEY, PGID_RECORD_HOTKEY}, !commodity);
    // Turning commodity mode off unlocks the gadget but forces no tick, so the value 0 set earlier
    // is not undone here.
    if (commodity) c.push_back({PGID_START_ICONIFIED, true, 0});
    else c.push_back({PGID_START_ICONIFIED, false, std::nullopt});
    return c;
}

GadgetChanges AmiDockRule(bool showInAmiDock, bool storedAppDocky) {
    // Locked with tick 1 while shown in AmiDock; otherwise the stored flag is written back, as the
    // forced tick replaced what the gadget showed.
    return {{PGID_APPDOCKY, showInAmiDock, showInAmiDock ? 1 : (storedAppDocky ? 1 : 0)}};
}

GadgetChanges OwnScreenRule(bool ownScreen, bool savePosition) {
    if (!ownScreen) {
        GadgetChanges c{{PGID_SAVE_POSITION, false, std::nullopt}};
        // Without the own screen the box fields follow the save choice, so that rule decides them:
        // savePosition false locks the four fields.
        for (const GadgetChange& g : SavePositionRule(savePosition)) c.push_back(g);
        return c;
    }
    GadgetChanges c;
    for (UWORD id : kBoxFields) c.push_back({id, true, std::nullopt});
    c.push_back({PGID_SAVE_POSITION, true, std::nullopt});
    return c;
}

GadgetChanges SavePositionRule(bool savePosition) {
    GadgetChanges c;
    for (UWORD id : kBoxFields) c.push_back({id, !savePosition, std::nullopt});
    return c;
}

GadgetChanges FilmstripStyleRule(LONG style, LONG effect) {
    // Styles 0 and 1 have no use for the effect, but leave the position free.
    if (style == 0 || style == 1)
        return {{PGID_FILMSTRIP_EFFECT, true, std::nullopt}, {PGID_FILMSTRIP_POSITION, false, std::nullopt}};
    if (style != kStyle3D) return {};
    GadgetChanges c{{PGID_FILMSTRIP_EFFECT, false, std::nullopt}, {PGID_FILMSTRIP_POSITION, true, std::nullopt}};
    // The position is locked first and the effect has the last word: kEffectNone appends an entry
    // that unlocks it, Reflection one that centres it, and any other effect appends nothing, so
    // the lock stands.
    for (const GadgetChange& g : FilmstripEffectRule(effect)) c.push_back(g);
    return c;
}

GadgetChanges FilmstripEffectRule(LONG effect) {
    if (effect == kEffectNone) return {{PGID_FILMSTRIP_POSITION, false, std::nullopt}};
    if (effect == kEffectReflection) return {{PGID_FILMSTRIP_POSITION, true, kCentre}};
    return {};
}

GadgetChanges DateFormatRule(LONG format) {
    GadgetChanges c;
    Add(c, {PGID_DATE_EXAMPLE, PGID_DATE_CUSTOM, PGID_DATE_REQUESTER}, format != kCustomFormat);
    return c;
}

GadgetChanges WHDLoadRule(bool support) {
    GadgetChanges c;
    Add(c, {PGID_WHDLOAD_DRAWER, PGID_WHDLOAD_REQUESTER}, !support);
    return c;
}

GadgetChanges DetermineDatatypeRule(LONG when) { return {{PGID_WHEN_SCANNING, when != 0, std::nullopt}}; }

GadgetChanges UseDefaultFontRule(bool useDefault) {
    GadgetChanges c;
    Add(c, {PGID_TEXT_FONT, PGID_TEXT_FONT_REQUESTER}, useDefault);
    return c;
}

GadgetChanges KeepOriginalSizeRule(bool keep) {
    GadgetChanges c;
    Add(c, {PGID_COVER_ART_WIDTH, PGID_COVER_ART_HEIGHT}, keep);
    return c;
}

GadgetChanges ImageDetailsRule(bool show) {
    GadgetChanges c;
    Add(c, {PGID_IMAGE_BACKGROUND_SWATCH, PGID_IMAGE_DETAILS_TEXT_SWATCH}, !show);
    return c;
}

GadgetChanges FtpSitesShownRule(bool shown, bool ftpMount) {
    GadgetChanges c;
    Add(c, {PGID_SHOW_OS4DEPOT_RECENT, PGID_SHOW_OS4DEPOT_FULL, PGID_SHOW_AMINET_RECENT, PGID_SHOW_AMINET_FULL},
        !shown);
    c.push_back({PGID_SHOW_USER_SITES, !shown || !ftpMount, std::nullopt});
    return c;
}

GadgetChanges DefaultOpenAtRule(LONG row) {
    GadgetChanges c;
    Add(c, {PGID_DEFAULT_OPEN_AT_PATH, PGID_DEFAULT_OPEN_AT_REQUESTER}, row != kCustomRow);
    return c;
}

GadgetChanges UpdateCheckRule(bool check) { return {{PGID_UPDATE_FREQUENCY, !check, std::nullopt}}; }

// Kinds 2 to 7 are their own rows, while kinds 8 and 9 cover two rows each and the path tells them
// apart: kind 9 with "Aminet Full" gives 11, with any other path 10. Unknown kinds fall back to
// the custom row, and row 1 is never returned.
LONG DefaultOpenAtRow(LONG kind, CONST_STRPTR path) {
    const char* p = path ? path : "";
    if (kind == kCustomDrawerKind) return kCustomRow;
    if (kind >= 2 && kind <= 7) return kind;
    if (kind == 8) return std::strcmp(p, "OS4Depot Full") == 0 ? 9 : 8;
    if (kind == 9) return std::strcmp(p, "Aminet Full") == 0 ? 11 : 10;
    return kCustomRow;
}
