// Entries whose names are longer than a record holds (a host name goes to
// 255 bytes, a record shows 127 and a cut mark): every action that reaches
// the object takes the whole name from the entry's path.
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "browse/browse_services.h"
#include "common/requester_field.h"
#include "fileops/cut_copy.h"
#include "fileops/fileops_fixture.h"
#include "fileops/fileops_services.h"
#include "fileops/paste.h"
#include "listing/entry_names.h"
#include "platform/dos/paths.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

// Builds small trees holding one over-long name and a near-twin sibling, runs listing, clipboard
// and rename commands on them, and compares the names left on disk. The fixture creates the files,
// scans the drawer into records and selects rows by the whole name taken from a record's path. A
// table of actions pairs a step with the contents expected afterwards, and runs it against the
// long entries in turn. Scripted answers stand in for the user, except in the last test, where a
// timer presses keys in the real field. The steps share CurrentPath, LBLocation and the listed
// rows, so a drawer must be shown before anything is selected in it.
constexpr LONG RN_OK = 6;

// Beside each long entry a sibling of 127 bytes that its cut name could be
// taken for.
const std::string kSibling = std::string(123, 'F') + ".txt";

struct LongEntry {
    const char* what;
    std::string name;
    bool drawer;
};

// The multi-byte names test cutting by bytes: 127 is a multiple of neither 2 nor 3, so a plain cut
// at 127 bytes would split a letter (63 two-byte letters fill 126 bytes, 42 three-byte letters
// also 126).
std::vector<LongEntry> LongEntries() {
    std::string umlauts, ideographs;
    for (int i = 0; i < 100; ++i) umlauts += "\xC3\xA4";        // 200 bytes, 100 letters
    for (int i = 0; i < 85; ++i) ideographs += "\xE6\x97\xA5";  // 255 bytes, 85 letters
    return {{"file of 200 bytes", std::string(196, 'F') + ".txt", false},
            {"drawer of 200 bytes", std::string(200, 'D'), true},
            {"file of two-byte letters", umlauts + ".txt", false},
            {"drawer of three-byte letters", ideographs, true}};
}

class LongNamesTest : public FileopsTree {
public:  // the action table's steps use them
    // A drawer comes into being through the file written inside it. The sibling's own text lets a
    // test notice when an action hit the wrong object.
    void Make(const LongEntry& e) {
        if (e.drawer) Write(Fix(e.name + "/inside.txt"), "inside");
        else Write(Fix(e.name), "long");
        Write(Fix(kSibling), "sibling");
    }
    void Show(const char* drawer = "data:Fix") {
        // A failed ASSERT leaves this method alone: CurrentPath keeps its old value and the caller
        // runs on.
        ASSERT_TRUE(Scan(drawer));
        std::strcpy(CurrentPath, drawer);
    }
    // The record whose object has this whole name.
    struct ContentNode* EntryOf(const std::string& name) {
        for (exec::Node* row : Rows()) {
            auto* r = reinterpret_cast<struct ContentNode*>(RowRecord(row));
            // The path's last part is compared because cn_Name may be cut and would never equal a
            // long name.
            if (dos::FilePart(ContentPath(r)) == name) return r;
        }
        return nullptr;
    }
    void SelectOnly(const std::string& name) {
        for (exec::Node* row : Rows()) {
            auto* r = reinterpret_cast<struct ContentNode*>(RowRecord(row));
            const BOOL wanted = dos::FilePart(ContentPath(r)) == name;
            // Rows that do not match are set to unselected, so an earlier selection cannot linger.
            // A name that matches nothing leaves no row selected.
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, wanted, utility::TAG_END);
        }
    }
    // From a drawer, or from its records listed as a search lists them (by their paths).
    void ClipAndPaste(const std::string& name, bool cut, LONG listKind = LBL_CONTENT) {
        Show();
        SelectOnly(name);
        LBLocation = listKind;
        if (cut) CCP_Cut(TRUE, FALSE);
        else CCP_Copy(TRUE, FALSE);
        // The list kind is changed for the cut or copy alone; the paste must find a drawer list
        // again.
        LBLocation = LBL_CONTENT;
        // Made after the rows were listed and selected, so the clip cannot include it. It stays in
        // Fix, which is why the expected names there contain "To".
        std::filesystem::create_directories(Fix("To"));
        Show("data:Fix/To");
        CCP_Paste();
    }
    std::vector<std::string> Expected(std::initializer_list<std::string> names) const {
        std::vector<std::string> out(names);
        // Sorted by bytes, so the table may give names in any order: {"short", kSibling} becomes
        // the sibling first, as 'F' comes before 's'.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(LongNamesTest, TheShownNameIsCutAndTheWholeOneIsTheEntrysName) {
    for (const LongEntry& e : LongEntries()) {
        SCOPED_TRACE(e.what);
        // Clears the previous entry's tree, which would otherwise add its rows to this listing.
        std::filesystem::remove_all(Fix(""));
        Make(e);
        Show();
        struct ContentNode* r = EntryOf(e.name);
        ASSERT_NE(r, nullptr);
        const std::string shown = r->cn_Name;
        EXPECT_LT(shown.size(), kContentNameWidth);
        // The cut mark is one character but three bytes in UTF-8, hence the last three bytes.
        EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
        EXPECT_EQ(EntryName(r), e.name);
        EXPECT_STREQ(EntryName(EntryOf(kSibling)), kSibling.c_str());
        EXPECT_EQ(FindContentNode(e.name.c_str(), 99), r);
        EXPECT_EQ(FindContentNode(kSibling.c_str(), 99), EntryOf(kSibling));
    }
}

// Each action on each long entry, with the sibling left as it was.
TEST_F(LongNamesTest, EveryActionReachesTheEntryByItsWholeName) {
    struct Action {
        const char* what;
        std::function<void(LongNamesTest&, const LongEntry&)> run;
        // What Fix and Fix/To must hold afterwards. An empty "to" means the action has no target
        // drawer, and that check is left out.
        std::function<std::vector<std::string>(const LongNamesTest&, const LongEntry&)> fix, to;
    } actions[] = {
        {"copy and paste", [](LongNamesTest& t, const LongEntry& e) { t.ClipAndPaste(e.name, false); },
         [](const LongNamesTest& t, const LongEntry& e) { return t.Expected({e.name, kSibling, "To"}); },
         [](const LongNamesTest& t, const LongEntry& e) { return t.Expected({e.name}); }},
        {"cut and paste", [](LongNamesTest& t, const LongEntry& e) { t.ClipAndPaste(e.name, true); },
         [](const LongNamesTest& t, const LongEntry&) { return t.Expected({kSibling, "To"}); },
         [](const LongNamesTest& t, const LongEntry& e) { return t.Expected({e.name}); }},
        {"copy from a result list and paste",
         [](LongNamesTest& t, const LongEntry& e) { t.ClipAndPaste(e.name, false, LBL_SEARCH); },
         [](const LongNamesTest& t, const LongEntry& e) { return t.Expected({e.name, kSibling, "To"}); },
         [](const LongNamesTest& t, const LongEntry& e) { return t.Expected({e.name}); }},
        {"rename by its whole name",
         [](LongNamesTest& t, const LongEntry& e) {
             // Nothing is selected here: the name passed in has to find the entry by itself.
             t.Show();
             EXPECT_TRUE(RenameFiles(e.name.c_str(), "short"));
         },
         [](const LongNamesTest& t, const LongEntry&) { return t.Expected({"short", kSibling}); }, nullptr},
        {"rename in the requester",
         [](LongNamesTest& t, const LongEntry& e) {
             t.Show();
             t.SelectOnly(e.name);
             // Queued before the call, since RenameFiles with empty names asks for the new name
             // while it runs.
             QueueScriptedAnswer(ScriptedAnswer{RN_OK, "short"});
             EXPECT_TRUE(RenameFiles("", ""));
         },
         [](const LongNamesTest& t, const LongEntry&) { return t.Expected({"short", kSibling}); }, nullptr},
        {"the requester's name left as it is",
         [](LongNamesTest& t, const LongEntry& e) {
             t.Show();
             t.SelectOnly(e.name);
             // An answer without text presses OK on the name already in the field, so a cut name
             // there would show up as a rename.
             QueueScriptedAnswer(ScriptedAnswer{RN_OK});
             RenameFiles("", "");
         },
         [](const LongNamesTest& t, const LongEntry& e) { return t.Expected({e.name, kSibling}); }, nullptr},
    };
    for (const Action& a : actions) {
        for (const LongEntry& e : LongEntries()) {
            SCOPED_TRACE(std::string(a.what) + ", " + e.what);
            std::filesystem::remove_all(Fix(""));
            Make(e);
            a.run(*this, e);
            EXPECT_EQ(Names(Fix("")), a.fix(*this, e));
            if (a.to) {
                EXPECT_EQ(Names(Fix("To")), a.to(*this, e));
            }
            EXPECT_EQ(Read(Fix(kSibling)), "sibling");
        }
    }
}

// In the real requester the field holds the whole name; Return on it as it
// stands renames nothing.
TEST_F(LongNamesTest, TheRequesterFieldHoldsTheWholeNameAndKeepsItUnchanged) {
    // Put back at the end for later tests. An ASSERT placed directly in this body would return
    // early and skip that.
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    for (const LongEntry& e : LongEntries()) {
        SCOPED_TRACE(e.what);
        std::filesystem::remove_all(Fix(""));
        Make(e);
        Show();
        SelectOnly(e.name);
        int returns = 0, ticks = 0;
        std::string shown;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QLineEdit* field = requester_field::Ready(ticks);
            // Stops after two presses, so a later tick cannot send Return to a field once the
            // requester is answered.
            if (!field || returns == 2) return;
            // Read before the first Return, while the field is untouched. If no field ever
            // appears, this stays empty and the comparison below fails.
            if (returns == 0) shown = field->text().toStdString();
            QTest::keyClick(field, Qt::Key_Return);  // the first ends the edit, the second answers
            ++returns;
        });
        // Started before the call because RenameFiles does not return until the requester is
        // answered; the ticks arrive while it waits.
        driver.start(30);
        RenameFiles("", "");
        driver.stop();
        EXPECT_EQ(shown, e.name);
        EXPECT_EQ(Names(Fix("")), Expected({e.name, kSibling}));
    }
    intuition::EnableScriptedAnswers(scripted);
}

}  // namespace
