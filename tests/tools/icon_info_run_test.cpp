// The tool type editor's run over the selection, its window answered by
// script: OK writes the icon with the window's tool types, Skip and Cancel
// write nothing, an item without an icon gets a new one beside it, and the
// notification counts what was written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/fileops_fixture.h"
#include "listing/drawer_reading.h"
#include "listing/row_state.h"
#include "platform/icon/icon.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "browse/browse_services.h"
#include "support/bounded_copy.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

class ToolTypeEditorRun : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        doubles::Reset();
        MakeDrawer("Fix");
        WriteFile("Fix/Tool", "x");
        WriteFile("Fix/Other", "x");
        PutIcon("Tool", {"TOOLPRI=10", "FOO"});
        PutIcon("Other", {"BAR"});
        WriteFile("Fix/Plain", "x");
        ASSERT_TRUE(Scan("data:Fix"));
        LBLocation = LBL_CONTENT;
        BoundedCopy(CurrentPath, "data:Fix", sizeof CurrentPath);
    }
    void PutIcon(const std::string& name, std::vector<std::string> types) {
        icon::DiskObject* object = icon::NewDiskObject(icon::WBTOOL);
        std::vector<STRPTR> pointers;
        for (std::string& t : types) pointers.push_back(t.data());
        pointers.push_back(nullptr);
        object->do_ToolTypes = pointers.data();
        ASSERT_TRUE(icon::PutDiskObject(("data:Fix/" + name).c_str(), object));
        object->do_ToolTypes = nullptr;
        icon::FreeDiskObject(object);
    }
    void Select(std::initializer_list<const char*> names) {
        NumSelected = 0;
        for (const char* n : names) {
            struct ContentNode* r = Record(n);
            ASSERT_NE(r, nullptr) << n;
            r->cn_Selected = 1;
            ++NumSelected;
        }
    }
    static std::vector<std::string> Types(const std::string& name) {
        std::vector<std::string> out;
        icon::DiskObject* object = icon::GetDiskObject(("data:Fix/" + name).c_str());
        for (STRPTR* t = object ? object->do_ToolTypes : nullptr; t && *t; ++t) out.push_back(*t);
        icon::FreeDiskObject(object);
        return out;
    }
};

using TypeList = std::vector<std::string>;

TEST_F(ToolTypeEditorRun, OkWritesTheEditedToolTypesAndSkipPassesAnItemOver) {
    Select({"Other", "Tool"});
    intuition::QueueScriptedAnswer({3, ""});            // Other: Skip
    intuition::QueueScriptedAnswer({1, "FOO\tNEW=1\t"}); // Tool: a line added
    ToolTypeEditor();
    EXPECT_EQ(Types("Other"), (TypeList{"BAR"}));
    EXPECT_EQ(Types("Tool"), (TypeList{"TOOLPRI=10", "FOO", "NEW=1"}));
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "Other\nBAR\n");
    EXPECT_EQ(requests[1].body, "Tool\nFOO\n");
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage"], "Orvane|%s item(s) edited.|FRONT");
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "1 item(s) edited.");
}

// The result lists are edited as a drawer is, each edited icon counted.
TEST_F(ToolTypeEditorRun, IconsOfTheResultListsAreEditedAndCounted) {
    for (const LONG kind : {LBL_SEARCH, LBL_DUPLICATES}) {
        SCOPED_TRACE(kind);
        LBLocation = LBL_CONTENT;
        ASSERT_TRUE(Scan("data:Fix"));
        Select({"Other", "Tool"});
        LBLocation = kind;
        const std::string mark = "K" + std::to_string(kind);
        intuition::QueueScriptedAnswer({1, "BAR\t" + mark});
        intuition::QueueScriptedAnswer({1, "FOO\t" + mark});
        ToolTypeEditor();
        EXPECT_EQ(Types("Other"), (TypeList{"BAR", mark}));
        EXPECT_EQ(Types("Tool"), (TypeList{"TOOLPRI=10", "FOO", mark}));
        EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "2 item(s) edited.");
    }
    LBLocation = LBL_CONTENT;
}

// OK without a change leaves the icon file as it is, bytes the icon
// library does not know included, and counts no item as edited.
TEST_F(ToolTypeEditorRun, AnUnchangedOkLeavesTheIconFileAlone) {
    const std::string tail = "\0\1bytes of another program";
    std::string bytes = Read(Host("Fix/Tool.info")) + tail;
    Write(Host("Fix/Tool.info"), bytes);
    struct stat before {};
    ASSERT_EQ(::stat(Host("Fix/Tool.info").c_str(), &before), 0);
    Select({"Tool"});
    intuition::QueueScriptedAnswer({1, "FOO"});
    ToolTypeEditor();
    EXPECT_EQ(Read(Host("Fix/Tool.info")), bytes);
    struct stat after {};
    ASSERT_EQ(::stat(Host("Fix/Tool.info").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // not even replaced by a copy
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
}

TEST_F(ToolTypeEditorRun, CancelEndsTheRunWithoutWriting) {
    Select({"Other", "Tool"});
    intuition::QueueScriptedAnswer({0, "", true});
    ToolTypeEditor();
    EXPECT_EQ(Types("Other"), (TypeList{"BAR"}));
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
}

TEST_F(ToolTypeEditorRun, AFileWithoutAnIconGetsANewOne) {
    Select({"Plain"});
    intuition::QueueScriptedAnswer({1, "X=1"});
    ToolTypeEditor();
    EXPECT_EQ(Types("Plain"), (TypeList{"X=1"}));
}

// A drawer without an icon gets a drawer icon: as a project it would no
// longer open as a drawer on the desktop.
TEST_F(ToolTypeEditorRun, ADrawerWithoutAnIconGetsADrawerIcon) {
    MakeDrawer("Fix/Sub");
    ASSERT_TRUE(Scan("data:Fix"));
    Select({"Sub", "Plain"});
    intuition::QueueScriptedAnswer({1, ""});
    intuition::QueueScriptedAnswer({1, ""});
    ToolTypeEditor();
    for (const auto& [name, type] : {std::pair{"Sub", int(icon::WBDRAWER)}, std::pair{"Plain", int(icon::WBTOOL)}}) {
        icon::DiskObject* written = icon::GetDiskObject((std::string("data:Fix/") + name).c_str());
        ASSERT_NE(written, nullptr) << name;
        EXPECT_EQ(int(written->do_Type), type) << name;
        icon::FreeDiskObject(written);
    }
}

// With types found at selection, a file without an icon is identified first
// and its new icon takes the default tool of its type's default icon.
TEST_F(ToolTypeEditorRun, AnUnidentifiedFileTakesItsTypesDefaultTool) {
    icon::DiskObject* ascii = icon::NewDiskObject(icon::WBPROJECT);
    char viewer[] = "SYS:Utilities/NotePad";
    ascii->do_DefaultTool = viewer;
    ASSERT_TRUE(icon::PutDiskObject("ENVARC:Sys/def_ASCII", ascii));
    ascii->do_DefaultTool = nullptr;
    icon::FreeDiskObject(ascii);
    WriteFile("Fix/Notes.txt", "plain words\n");
    ASSERT_TRUE(Scan("data:Fix"));
    Prefs->DetermineDatatype = 1;
    struct ContentNode* notes = Record("Notes.txt");
    ASSERT_NE(notes, nullptr);
    BoundedCopy(notes->cn_TypeText, "", sizeof notes->cn_TypeText);
    Select({"Notes.txt", "Plain"});
    intuition::QueueScriptedAnswer({1, ""});
    intuition::QueueScriptedAnswer({1, ""});
    ToolTypeEditor();
    Prefs->DetermineDatatype = 0;
    for (const auto& [name, tool] : {std::pair{"Notes.txt", "SYS:Utilities/NotePad"}, std::pair{"Plain", ""}}) {
        icon::DiskObject* written = icon::GetDiskObject((std::string("data:Fix/") + name).c_str());
        ASSERT_NE(written, nullptr) << name;
        EXPECT_STREQ(written->do_DefaultTool ? written->do_DefaultTool : "", tool) << name;
        icon::FreeDiskObject(written);
    }
}

}  // namespace

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "platform/intuition/qtbridge.h"
#include "tools/icon_info_state.h"
#include "tools/icon_info_window.h"
#include "tools/tool_type_list.h"

namespace {

// Opens the window on data:Fix/name without a script (after loaded has
// changed the state read from the icon), lets look see it and presses Return
// in it; the window's answer.
LONG OpenLookAndReturn(const char* name, const std::function<void()>& loaded, const std::function<void(QWidget*)>& look) {
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    BoundedCopy(TTE_IconName, (std::string("data:Fix/") + name).c_str(), sizeof TTE_IconName);
    TTE_DO = icon::GetDiskObject(TTE_IconName);
    EXPECT_NE(TTE_DO, nullptr);
    EXPECT_TRUE(TTE_LoadIcon(name, FALSE));
    loaded();
    bool sent = false;
    std::function<void()> pressReturn = [&] {
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown = w;
        if (!shown) return QTimer::singleShot(10, pressReturn);
        if (const char* shot = std::getenv("ORVANE_SHOT")) shown->grab().save(shot);
        look(shown);
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(shown, &ret);
        sent = true;
    };
    QTimer::singleShot(0, pressReturn);
    const LONG answer = ToolTypeEditorReq(3, TTE_IconName);
    EXPECT_TRUE(sent);
    intuition::EnableScriptedAnswers(true);
    return answer;
}

// The window itself, without a script: it opens with the state's values and
// Return takes them over, the tool types read back from its editor.
TEST_F(ToolTypeEditorRun, TheWindowOpensAndReturnTakesItsValuesOver) {
    EXPECT_EQ(OpenLookAndReturn("Tool", [] { TTE_StackSize = 8192; }, [](QWidget*) {}), 1);
    EXPECT_EQ(TTE_Type, 3);
    EXPECT_EQ(TTE_Priority, 10);
    EXPECT_EQ(TTE_StackSize, 8192);
    ASSERT_TRUE(GenericListToToolTypes());
    ASSERT_NE(TTE_Table[0], nullptr);
    EXPECT_STREQ(TTE_Table[0], "FOO");
    TTE_ReleaseItem();
}

// Icons on an FTP mount, and rows of lists that are not files, are not
// edited: nothing is asked and the icon stays as it was.
TEST_F(ToolTypeEditorRun, AnFtpMountAndListsOfNoFilesAreNotEdited) {
    Select({"Tool"});
    const struct {
        UWORD ftp;
        LONG location;
    } cases[] = {{1, LBL_CONTENT}, {0, LBL_BOOKMARKS}, {0, LBL_WORKBENCH}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        AtFTPMount = c.ftp;
        LBLocation = c.location;
        ToolTypeEditor();
        AtFTPMount = 0;
        LBLocation = LBL_CONTENT;
        EXPECT_TRUE(intuition::RecordedRequests().empty());
        EXPECT_EQ(Types("Tool"), (TypeList{"TOOLPRI=10", "FOO"}));
    }
}

// "Prompt for input" means something only for a tool started from a shell
// or by ARexx: the window opens with it usable exactly then.
TEST_F(ToolTypeEditorRun, PromptForInputIsUsableOnlyForAToolStartedFromAShell) {
    PutIcon("Shelled", {"CLI", "FOO"});
    PutIcon("Scripted", {"REXX"});
    for (const auto& [name, usable] : {std::pair{"Tool", false}, std::pair{"Shelled", true}, std::pair{"Scripted", true}}) {
        SCOPED_TRACE(name);
        int seen = -1;
        EXPECT_EQ(OpenLookAndReturn(name, [] {},
                                    [&](QWidget* window) {
                                        for (QCheckBox* box : window->findChildren<QCheckBox*>())
                                            if (box->text().contains("Prompt for input")) seen = box->isEnabled();
                                    }),
                  1);
        EXPECT_EQ(seen, int(usable));
        TTE_ReleaseItem();
    }
}

}  // namespace

#include <cstring>

#include "browse/bookmark_records.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window_user.h"
#include "listing/special_rows.h"
#include "platform/gadgets/listbrowser.h"

namespace {

// The tool type editor and the edit requester of a bookmark ask over their
// walk's progress window and leave it awake: closing it, as a user does while
// the question waits, cancels the question and the walk, and nothing changes.
TEST_F(ToolTypeEditorRun, ClosingTheProgressWindowWhileAnEditorAsksEndsTheWalk) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<bool()> untouched;
    } cases[] = {
        {"tool type editor",
         [&] {
             Select({"Other", "Tool"});
             ToolTypeEditor();
         },
         [&] { return Types("Other") == TypeList{"BAR"} && Types("Tool") == TypeList{"TOOLPRI=10", "FOO"}; }},
        {"bookmark rename",
         [&] {
             FreeContentList(FALSE);
             LBLocation = LBL_BOOKMARKS;
             for (const char* name : {"a", "b"}) {
                 auto* r = static_cast<struct BookmarksNode*>(
                     Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
                 r->bn_Kind = LBL_CONTENT;
                 std::strcpy(r->bn_Name, name);
                 std::strcpy(r->bn_Path, "data:Fix");
                 Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
             }
             BuildBookmarksList();
             for (exec::Node* row : Rows())
                 gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
             RenameFiles("", "");
         },
         [&] {
             std::string names;
             for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
                 names += reinterpret_cast<struct BookmarksNode*>(n)->bn_Name;
             FreeContentList(TRUE);
             LBLocation = LBL_CONTENT;
             return names == "ab";
         }},
    };
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    for (const Case& c : cases) {
        const ClosedWhileAsked seen = CloseTheProgressWindowWhenAsked(c.run);
        EXPECT_EQ(seen.questions, 1) << c.name << ": the walk ends with the first question";
        EXPECT_FALSE(seen.guardFired) << c.name;
        EXPECT_TRUE(c.untouched()) << c.name;
    }
    intuition::EnableScriptedAnswers(true);
}

}  // namespace

#include <QComboBox>
#include <QAbstractButton>

namespace {

// The chooser whose second choice reads second (each of the window's
// choosers has its own).
QComboBox* ChooserWith(QWidget* window, const char* second) {
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->count() > 1 && c->itemText(1) == QString::fromUtf8(second)) return c;
    return nullptr;
}

void Choose(QComboBox* chooser, int index) {
    ASSERT_NE(chooser, nullptr);
    chooser->setCurrentIndex(index);
    Q_EMIT chooser->activated(index);
}

// A drawer's icon shows the drawer settings, each chooser on the icon's own
// value, and OK takes over what the user picked in any of them.
TEST_F(ToolTypeEditorRun, ADrawersSettingsAreShownAndTakenOver) {
    MakeDrawer("Fix/Box");
    icon::DiskObject* drawer = icon::NewDiskObject(icon::WBDRAWER);
    ASSERT_TRUE(icon::PutDiskObject("data:Fix/Box", drawer));
    icon::FreeDiskObject(drawer);
    struct Chooser {
        const char* second;
        LONG* value;
        int shown, picked;
    } choosers[] = {
        {"Only icons", &TTE_Show, 2, 1}, {"By icon", &TTE_View, 5, 3}, {"Hide", &TTE_InfoFiles, 1, 2},
        {"Off", &TTE_Previews, 2, 1},    {"Forward", &TTE_Sort, 1, 2},
    };
    std::vector<int> seen;
    bool toolShown = true;
    EXPECT_EQ(OpenLookAndReturn(
                  "Box",
                  [&] {
                      EXPECT_EQ(TTE_Type, LONG(icon::WBDRAWER));
                      for (const Chooser& c : choosers) *c.value = c.shown;
                  },
                  [&](QWidget* window) {
                      for (const Chooser& c : choosers) {
                          QComboBox* box = ChooserWith(window, c.second);
                          seen.push_back(box && box->isVisible() ? box->currentIndex() : -1);
                          Choose(box, c.picked);
                      }
                      QComboBox* startFrom = ChooserWith(window, "Shell");
                      toolShown = startFrom && startFrom->isVisible();
                  }),
              1);
    EXPECT_EQ(seen, (std::vector<int>{2, 5, 1, 2, 1}));
    for (const Chooser& c : choosers) EXPECT_EQ(*c.value, c.picked) << c.second;
    EXPECT_FALSE(toolShown);
    TTE_ReleaseItem();
}

// The buttons under the tool types change the editor's text, and OK writes
// what the editor then holds.
TEST_F(ToolTypeEditorRun, TheToolTypeButtonsEditTheTextOkTakes) {
    struct Case {
        std::vector<const char*> buttons;
        TypeList types;
    } cases[] = {
        {{"Disable all"}, {"(FOO)", "(BAR=1)"}},
        {{"Disable all", "Enable all"}, {"FOO", "BAR=1"}},
        {{"Clear"}, {}},
        {{"Clear", "Restore"}, {"FOO", "BAR=1"}},
    };
    PutIcon("Tool", {"FOO", "BAR=1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.back());
        EXPECT_EQ(OpenLookAndReturn("Tool", [] {},
                                    [&](QWidget* window) {
                                        for (const char* name : c.buttons)
                                            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                                                if (b->text() == QString::fromUtf8(name)) b->click();
                                    }),
                  1);
        ASSERT_TRUE(GenericListToToolTypes());
        TypeList types;
        for (STRPTR* t = TTE_Table; t && *t; ++t)
            if (**t) types.push_back(*t);
        EXPECT_EQ(types, c.types);
        TTE_ReleaseItem();
    }
}

}  // namespace

namespace {

// A device of the Computer list is edited through its "Disk" icon, named by
// the volume's label: one without an icon gets a disk icon, and one with an
// icon keeps its place and the tool types it carries, which the window does
// not offer for a disk.
TEST_F(ToolTypeEditorRun, ADevicesDiskIconIsMadeOrKeptWhatItCarries) {
    auto showDevice = [] {
        FreeContentList(TRUE);
        LBLocation = LBL_COMPUTER;
        auto* d = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
        ASSERT_NE(d, nullptr);
        DefaultDeviceNode(d);
        BoundedCopy(d->dn_Device, "data:", sizeof d->dn_Device);
        BoundedCopy(d->dn_Volume, "data:", sizeof d->dn_Volume);
        BoundedCopy(d->dn_Label, "Data", sizeof d->dn_Label);
        d->dn_DeviceKind = 1;
        d->dn_Selected = 1;
        Vek_AddGenericListNode(ContentList, d, GL_ADD_TAIL);
        NumSelected = 1;
    };
    // Rows of plain text: the rebuilt list's tiles need label classes this
    // program does not set up.
    const LONG style = Prefs->ComputerViewStyle;
    Prefs->ComputerViewStyle = VIEWSTYLE_LIST;
    showDevice();
    intuition::QueueScriptedAnswer({1, ""});
    ToolTypeEditor();
    icon::DiskObject* written = icon::GetDiskObject("data:Disk");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(int(written->do_Type), int(icon::WBDISK));
    icon::FreeDiskObject(written);

    icon::DiskObject* own = icon::NewDiskObject(icon::WBDISK);
    char kept[] = "KEEP=1";
    STRPTR types[] = {kept, nullptr};
    own->do_ToolTypes = types;
    own->do_CurrentX = 40;
    own->do_CurrentY = 70;
    ASSERT_TRUE(icon::PutDiskObject("data:Disk", own));
    own->do_ToolTypes = nullptr;
    icon::FreeDiskObject(own);
    showDevice();
    intuition::QueueScriptedAnswer({1, ""});
    ToolTypeEditor();
    written = icon::GetDiskObject("data:Disk");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(int(written->do_Type), int(icon::WBDISK));
    EXPECT_EQ(written->do_CurrentX, 40);
    EXPECT_EQ(written->do_CurrentY, 70);
    ASSERT_NE(written->do_ToolTypes, nullptr);
    ASSERT_NE(written->do_ToolTypes[0], nullptr);
    EXPECT_STREQ(written->do_ToolTypes[0], "KEEP=1");
    icon::FreeDiskObject(written);

    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "Data\n");
    EXPECT_EQ(requests[1].body, "Data\n");
    FreeContentList(TRUE);
    LBLocation = LBL_CONTENT;
    Prefs->ComputerViewStyle = style;
}

}  // namespace

#include "platform/gadgets/bitmap.h"
#include "support/images.h"

namespace {

// The editor shows each icon's normal and selected image and frees both when
// it moves on: after a run over icons with one and with two images, no image
// of theirs is left behind.
TEST_F(ToolTypeEditorRun, TheImagesOfEveryEditedIconAreFreed) {
    auto putImages = [](const char* name, bool selectedToo) {
        std::vector<ULONG> normal(8 * 8, 0xFFFF0000u), selected(8 * 8, 0xFF00FF00u);
        icon::DiskObject* object = icon::NewDiskObject(icon::WBTOOL);
        icon::IconControl(object, {{icon::ICONCTRLA_SetWidth, 8},
                                   {icon::ICONCTRLA_SetHeight, 8},
                                   {icon::ICONCTRLA_SetARGBImage1, IPTR(normal.data())},
                                   {icon::ICONCTRLA_SetARGBImage2, selectedToo ? IPTR(selected.data()) : 0},
                                   {icon::ICONCTRLA_SetForm, icon::ICONFORM_PNG},
                                   {utility::TAG_END, 0}});
        ASSERT_TRUE(icon::PutDiskObject((std::string("data:Fix/") + name).c_str(), object));
        icon::FreeDiskObject(object);
    };
    putImages("Tool", true);
    putImages("Other", false);
    intuition::Object* shown = Vek_LoadImageIcon("data:Fix/Tool.info", 2, 64, 64, FALSE, TRUE);
    ASSERT_NE(shown, nullptr);  // the run has a selected image to free
    intuition::DisposeObject(shown);
    const ULONG before = gadgets::BitMapClass()->cl_ObjectCount;
    Select({"Other", "Tool"});
    intuition::QueueScriptedAnswer({3, ""});
    intuition::QueueScriptedAnswer({3, ""});
    ToolTypeEditor();
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
    EXPECT_EQ(gadgets::BitMapClass()->cl_ObjectCount, before);
}

}  // namespace

#include <QLabel>

#include "platform/intuition/windowclass.h"
#include "support/catalog.h"

namespace {

// A window that cannot be made is told, and the editor answers that it was
// not shown, which is not a Cancel of a shown window.
TEST_F(ToolTypeEditorRun, AnEditorWindowThatCannotBeMadeIsToldAndAnsweredAsNotShown) {
    QString told;
    const LONG answer = OpenLookAndReturn(
        "Tool", [] { intuition::RemoveClass(intuition::WindowClass()); },
        [&](QWidget* shown) {
            for (QLabel* label : shown->findChildren<QLabel*>()) told += label->text();
        });
    intuition::AddClass(intuition::WindowClass());
    EXPECT_EQ(answer, -1);
    EXPECT_TRUE(told.contains(QString::fromUtf8(Vek_LocaleString(46)))) << told.toStdString();
    TTE_ReleaseItem();
}

}  // namespace

#include <QLineEdit>

#include <cstdlib>

#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "tools/window_drive.h"

namespace {

// The button beside the default tool puts the program picked in the file
// requester into the field, and OK takes it.
TEST_F(ToolTypeEditorRun, ADefaultToolPickedInTheWindowIsTakenOver) {
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    BoundedCopy(TTE_IconName, "data:Fix/Other", sizeof TTE_IconName);
    TTE_DO = icon::GetDiskObject(TTE_IconName);
    ASSERT_NE(TTE_DO, nullptr);
    ASSERT_TRUE(TTE_LoadIcon("Other", FALSE));
    TTE_Type = icon::WBPROJECT;
    BoundedCopy(TTE_DefaultToolPath, "data:Old/Viewer", sizeof TTE_DefaultToolPath);
    bool clicked = false, seen = false;
    int calls = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* window = ShownWindowWithAField();
        if (!window) return;
        QLineEdit* tool = nullptr;
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (e->text() == "data:Old/Viewer" || e->text() == "data:Fix/NewViewer") tool = e;
        if (!tool) return;
        if (!clicked) {
            // The button on the tool's row: the nearest one without a text.
            const int row = tool->mapTo(window, tool->rect().center()).y();
            QAbstractButton* pick = nullptr;
            int best = 1 << 30;
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
                const int off = std::abs(b->mapTo(window, b->rect().center()).y() - row);
                if (b->isEnabled() && b->text().isEmpty() && !qobject_cast<QCheckBox*>(b) && off < best)
                    pick = b, best = off;
            }
            if (!pick) return;
            ClickAnsweringTheFileRequester(pick, "data:Fix/NewViewer");
            clicked = true;
            return;
        }
        seen = tool->text() == "data:Fix/NewViewer";
        if (seen || ++calls > 2000) {
            driver.stop();
            PressReturn(window);
        }
    });
    driver.start(30);
    const LONG answer = ToolTypeEditorReq(3, TTE_IconName);
    driver.stop();
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
    intuition::EnableScriptedAnswers(true);
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, 1);
    EXPECT_STREQ(TTE_DefaultToolPath, "data:Fix/NewViewer");
    TTE_ReleaseItem();
}

}  // namespace
