/*
 * Gathers what went wrong during a load and tells the user in a single requester. A load first
 * calls BeginLoadReport, then the Name functions as problems turn up, and last ShowLoadReport,
 * which joins them into one text. The names live in file-level variables between those calls, and
 * the text of the last report outlives them so that a repeat can be recognised. The requesters for
 * a refused save and for a damaged file use none of this state and appear at once.
 */
#include "prefs/load_report.h"

#include <vector>

#include "platform/dos/errors.h"
#include "prefs/kept_entries.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"

namespace {

// Catalog numbers for Vek_LocaleString: two headlines and the button text. The sentences below are
// fixed English and do not come from the catalog.
constexpr LONG MSG_ERROR_LOADING = 20, MSG_ERROR_SAVING = 22, MSG_CONTINUE = 32;
constexpr char kDefaulted[] = "These settings could not be read and now hold their defaults:";
constexpr char kLeftOut[] = "These lists could not show every entry; the file keeps the others:";
// Begins with a closing bracket because LeftAsItIsText opens one before the two bounds; change
// both together.
constexpr char kLeftAsItIs[] =
    "): it is left as it is, and settings are not saved to it. To save them, choose another file with "
    "Save as... in the Preferences window, or take out of this file what it should not hold and load it again.";
constexpr char kKeptAs[] = "The damaged file was kept as ";
constexpr char kNotMoved[] = "The damaged file could not be moved aside: the next save replaces it.";
// More names than this would make a requester taller than the screen.
constexpr size_t kNamesShown = 12;

// Keys in the order the load met them, which is the order shown. They are not checked for
// duplicates, so a key named twice is listed twice.
std::vector<std::string> defaulted, leftOut;
bool leftAsItIs = false;
// The whole text of the report compared last, empty when that load had nothing to tell.
// BeginLoadReport must leave it alone, or each reload would show the same requester again.
std::string shownLast;

std::string LeftAsItIsText(const std::string& file) {
    // Both bounds come from the constants that the keeping code checks, so the text follows when
    // they change. The shift by 20 turns bytes into megabytes: 16u << 20 is shown as 16 MB.
    return file + " holds more than this version keeps of what it does not use (more than " +
           std::to_string(kMaxKeptItems) + " entries or " + std::to_string(kMaxKeptBytes >> 20) + " MB" +
           kLeftAsItIs;
}

std::string Names(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += (i ? ", " : "") + names[i];
    // The number is the count of all names, not of those cut off: 15 names give the first 12 and
    // then ", ... (15)". Exactly 12 names are shown without a suffix.
    if (names.size() > kNamesShown) text += ", ... (" + std::to_string(names.size()) + ")";
    return text;
}

}  // namespace

// Must run before the first Name call of a load, as it would wipe names already given and, if left
// out, the names of the load before would be shown again.
void BeginLoadReport() {
    defaulted.clear();
    leftOut.clear();
    leftAsItIs = false;
}

void NameDefaulted(CONST_STRPTR key) { defaulted.emplace_back(key); }
void NameLeftOut(CONST_STRPTR listKey) { leftOut.emplace_back(listKey); }
void NameLeftAsItIs() { leftAsItIs = true; }

void ShowLoadReport(CONST_STRPTR file) {
    std::string body;
    // Each part starts with an empty line, so the parts can be joined in any combination and also
    // stand apart from the headline put before them.
    if (!defaulted.empty()) body += std::string("\n\n") + kDefaulted + "\n" + Names(defaulted);
    if (!leftOut.empty()) body += std::string("\n\n") + kLeftOut + "\n" + Names(leftOut);
    if (leftAsItIs) body += "\n\n" + LeftAsItIsText(file);
    // The file name goes in front for the comparison only, so the same problems in another file
    // count as a new report. With no problems the text stays empty, without even the file name.
    const std::string report = body.empty() ? "" : std::string(file) + body;
    if (report == shownLast) return;
    // Stored even when empty: after a load with nothing to tell, a problem that comes back differs
    // from the stored text and is shown again.
    shownLast = report;
    if (!body.empty()) ProgramRequest((Vek_LocaleString(MSG_ERROR_LOADING) + body).c_str(), Vek_LocaleString(MSG_CONTINUE));
}

// Does not look at shownLast, so each refused save is told, even when the load has already said
// the same about the file.
void ShowLeftAsItIs(CONST_STRPTR file) {
    const std::string body = std::string(Vek_LocaleString(MSG_ERROR_SAVING)) + "\n\n" + LeftAsItIsText(file);
    ProgramRequest(body.c_str(), Vek_LocaleString(MSG_CONTINUE));
}

void ShowDamagedFile(LONG code, const std::string& keptAs) {
    // An empty keptAs is the sign that the move failed, and chooses the other sentence instead of
    // a name.
    const std::string where = keptAs.empty() ? std::string(kNotMoved) : kKeptAs + keptAs + ".";
    // Starts as an empty string, so the text built below is well formed even if no fault text is
    // written. The null header asks for the fault text without a prefix.
    char fault[255] = "";
    dos::Fault(code, nullptr, fault, sizeof fault);
    const std::string body = std::string(Vek_LocaleString(MSG_ERROR_LOADING)) + "\n\n" + fault + "\n\n" + where;
    ProgramRequest(body.c_str(), Vek_LocaleString(MSG_CONTINUE));
}
