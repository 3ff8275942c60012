// The search engine: walks a drawer tree, tests each entry against the
// criteria and appends the hits to ContentList as search result records.
#include <chrono>
#include <cstring>
#include <string>

#include "fileops/fileops_services.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/file_types.h"
#include "listing/records.h"
#include "platform/dos/examine.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "platform/dos/patterns.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/strings.h"
#include "support/version_strings.h"
#include "tools/file_contains_text.h"
#include "tools/search_criteria.h"
#include "tools/search_progress_window.h"
#include "tools/search_records.h"
#include "tools/tree_walk.h"

UWORD AS_AdvancedSearch = 0;
char AS_FilenamePattern[128] = "";
UWORD AS_HasFilenamePattern = 0;
char AS_SearchFor[128] = "";
UWORD AS_HasSearchForText = 0;
ULONG AS_SearchFilenote = 0, AS_CaseSensitive = 0;
ULONG AS_MinSizeSelected = 0, AS_MinSize = 0, AS_MaxSizeSelected = 0, AS_MaxSize = 0;
ULONG AS_ModAfterSelected = 0, AS_ModAfter = 0, AS_ModBeforeSelected = 0, AS_ModBefore = 0;
ULONG AS_DatatypeSelected = 0, AS_Datatype = 0, AS_DatatypeUserData = 0;
ULONG AS_ExcludeInfoFiles = 0, AS_Recursive = 1, AS_SearchInSelected = 0;
ULONG NumberSearchCriteria = 0, NumberSearchCriteriaMet = 0;
UWORD SearchProgDone = 0;
ULONG ItemsSearched = 0;

namespace {

constexpr ULONG kEntriesPerProgressLine = 64;
// Hits update the window at most this often: a window update per hit
// would cost more than the hit.
constexpr auto kHitShowInterval = std::chrono::milliseconds(50);

// The patterns of one DoSearch, parsed once.
struct Patterns {
    char name[512] = "";
    char text[512] = "";
    bool noCase = true;
    bool Matches(const char* pattern, CONST_STRPTR s) const {
        return noCase ? dos::MatchPatternNoCase(pattern, s) : dos::MatchPattern(pattern, s);
    }
};

bool Parse(Patterns& p) {
    p.noCase = AS_CaseSensitive == 0;
    auto parse = [&](CONST_STRPTR source, char* dest) {
        return (p.noCase ? dos::ParsePatternNoCase(source, dest, 512) : dos::ParsePattern(source, dest, 512)) != -1;
    };
    if (AS_HasFilenamePattern) {
        if (p.noCase) Vek_StringToUpper(AS_FilenamePattern);
        if (!parse(AS_FilenamePattern, p.name)) return false;
    }
    if (AS_HasSearchForText) {
        char textPattern[128];
        BoundedFormat(textPattern, sizeof textPattern, "#?%s#?", AS_SearchFor);
        if (p.noCase) Vek_StringToUpper(AS_SearchFor);
        if (!parse(textPattern, p.text)) return false;
    }
    return true;
}

void ShowProgress() {
    SearchProgressWindowLevel(1, ItemsSearched);
    SearchProgressWindowLevel(2, ContentList ? Vek_GenericListCount(ContentList) : 0);
}

// The window's lines after a hit, when they were not shown lately.
void ShowProgressOfHit() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point lastShown;
    const Clock::time_point now = Clock::now();
    if (now - lastShown < kHitShowInterval) return;
    lastShown = now;
    ShowProgress();
}

// Size and date rules: with both ends a hit counts 2.
ULONG SizeCount(UQUAD size) {
    if (AS_MinSizeSelected && AS_MaxSizeSelected) return size >= AS_MinSize && size <= AS_MaxSize ? 2 : 0;
    if (AS_MinSizeSelected) return size >= AS_MinSize ? 1 : 0;
    if (AS_MaxSizeSelected) return size <= AS_MaxSize ? 1 : 0;
    return 0;
}

ULONG DateCount(ULONG date) {
    if (!AS_ModAfterSelected && !AS_ModBeforeSelected) return 0;
    if (AS_ModAfter && !AS_ModBefore) return date >= AS_ModAfter ? 1 : 0;
    if (!AS_ModAfter && AS_ModBefore) return date <= AS_ModBefore ? 1 : 0;
    return date >= AS_ModAfter && date <= AS_ModBefore ? 2 : 0;
}

bool CommentMatches(const Patterns& p, const char* pattern, const struct DOSNode& r) {
    return r.dn_Comment && r.dn_Comment[0] && p.Matches(pattern, r.dn_Comment);
}

bool DatatypeMatches(const struct DOSNode& r) {
    struct ContentNode probe {};
    SetContentPath(&probe, r.dn_Path);
    ULONG group = DTG_SYSTEM;
    if (Prefs && Prefs->DetermineDatatype == 0) {
        GetFileType(&probe);
        group = probe.cn_DTGroup;
    }
    return group == AS_DatatypeUserData;
}

// Counts the advanced criteria of a file whose name test passed; the
// contents are read only when nothing else is missing.
bool FileHoldsText(struct DOSNode& r) {
    const BPTR file = DiscoverOpenFile(&r);
    const TextInFile found = OpenFileContainsText(file, AS_SearchFor, AS_CaseSensitive != 0);
    if (file) dos::Close(file);
    return found == TextInFile::Found;
}

// The walk's name field holds 127 bytes; the path ends in the whole name.
CONST_STRPTR WholeName(const struct DOSNode& r) { return r.dn_Path[0] ? dos::FilePart(r.dn_Path) : r.dn_Name; }

bool FileIsHit(const Patterns& p, struct DOSNode& r) {
    if (AS_ExcludeInfoFiles && Vek_IsInfoFile(WholeName(r))) return false;
    const bool inNote = AS_HasSearchForText && AS_SearchFilenote && CommentMatches(p, p.text, r);
    NumberSearchCriteriaMet += SizeCount(r.dn_Size) + DateCount(r.dn_Date);
    if (AS_DatatypeSelected && DatatypeMatches(r)) ++NumberSearchCriteriaMet;
    if (AS_HasSearchForText) {
        if (NumberSearchCriteriaMet + 1 != NumberSearchCriteria) return false;
        const bool inFile = inNote || FileHoldsText(r);
        if (inFile) ++NumberSearchCriteriaMet;
    }
    return NumberSearchCriteriaMet == NumberSearchCriteria;
}

bool TestFile(const Patterns& p, struct DOSNode& r) {
    const bool named = AS_HasFilenamePattern && p.Matches(p.name, WholeName(r));
    if (named) ++NumberSearchCriteriaMet;
    if (!AS_AdvancedSearch) return named;
    if (AS_HasFilenamePattern && !named) return false;
    return FileIsHit(p, r);
}

bool TestDrawer(const Patterns& p, const struct DOSNode& r) {
    bool named = AS_HasFilenamePattern && p.Matches(p.name, WholeName(r));
    if (named) ++NumberSearchCriteriaMet;
    if (!AS_AdvancedSearch) return named;
    if (AS_HasFilenamePattern && AS_SearchFilenote && !named && CommentMatches(p, p.name, r)) {
        named = true;
        ++NumberSearchCriteriaMet;
    }
    if ((AS_HasFilenamePattern && named) || !AS_HasSearchForText) NumberSearchCriteriaMet += DateCount(r.dn_Date);
    return NumberSearchCriteriaMet == NumberSearchCriteria;
}

// Links count by their name alone, in both kinds of search.
bool TestLink(const Patterns& p, const struct DOSNode& r) {
    return AS_HasFilenamePattern && p.Matches(p.name, WholeName(r));
}

bool IsLink(ULONG type) { return type >= ET_SOFTLINK_DRAWER && type <= ET_HARDLINK_FILE; }

// What every entry is read for: names alone, and the facts the criteria test;
// a hit reads the rest for its row.
ULONG FieldsTested() {
    ULONG fields = dos::EXF_NAME | dos::EXF_TYPE | dos::EXF_LINK;
    if (!AS_AdvancedSearch) return fields;
    if (AS_MinSizeSelected || AS_MaxSizeSelected) fields |= dos::EXF_SIZE;
    if (AS_ModAfterSelected || AS_ModBeforeSelected) fields |= dos::EXF_DATE;
    if (AS_SearchFilenote) fields |= dos::EXF_COMMENT;
    return fields;
}

// The entries whose name makes them hits, whose every fact the rows show:
// read with the drawers ahead of the walk.
dos::EntryNameTest NamedHits(const Patterns& p) {
    if (!AS_HasFilenamePattern) return nullptr;
    return [&p](CONST_STRPTR name) { return p.Matches(p.name, name); };
}

}  // namespace

BOOL DoSearch(CONST_STRPTR path, ULONG* itemsSearched) {
    Patterns p;
    if (!Parse(p)) return FALSE;
    ForgetHitDateTexts();
    TopLevelEntries top;
    bool recordsMade = true;
    const BOOL whole = WalkTree(path, FieldsTested(), [&](struct DOSNode& r) {
        if (!AS_Recursive && !top.IsTopLevel(r)) return true;
        if (++*itemsSearched % kEntriesPerProgressLine == 0) ShowProgress();
        NumberSearchCriteriaMet = 0;
        bool hit = false;
        if (IsLink(r.dn_EntryType))
            hit = TestLink(p, r);
        else if (r.dn_EntryType == ET_DRAWER)
            hit = TestDrawer(p, r);
        else if (r.dn_EntryType == ET_FILE)
            hit = TestFile(p, r);
        const dos::ExamineData* facts = hit ? DiscoverReadAllFacts(&r) : nullptr;
        if (facts) {  // not when it has gone meanwhile
            recordsMade = AddSearchResult(r, facts->Link);
            ShowProgressOfHit();
        }
        return recordsMade && !SearchProgDone;
    }, NamedHits(p));
    ShowProgress();
    return whole || (SearchProgDone && recordsMade) ? TRUE : FALSE;
}
