// The information window's facts and how they are shown.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/icon/icon.h"
#include "platform/workbench/desktop_tree.h"
#include "platform/workbench/info.h"

using namespace workbench;

using WorkbenchInfo = DesktopTree;

namespace {

QString label(QDialog* d, const char* id) {
    auto* l = d->findChild<QLabel*>(id);
    return l ? l->text() : QString("<none>");
}

}  // namespace

TEST_F(WorkbenchInfo, AProjectShowsItsFileFactsAndItsIconsToolAndToolTypes) {
    file(home_ + "/Letter", "12345");
    ASSERT_TRUE(dos::SetComment("Home:Letter", "to <b>Bob</b>"));
    // The read, write, execute and delete bits deny when set, while the archive bit is a plain
    // flag. Setting these three therefore shows a, keeps r and w, and blanks e and d: "---arw--".
    ASSERT_TRUE(dos::SetProtection("Home:Letter", dos::FIBF_ARCHIVE | dos::FIBF_EXECUTE | dos::FIBF_DELETE));
    icon::DiskObject* dob = icon::NewDiskObject(icon::WBPROJECT);
    static char tool[] = "SYS:Utilities/MultiView";
    static char t1[] = "FILETYPE=text";
    static char t2[] = "(DONOTWAIT)";
    // The null entry ends the list. The strings are static arrays because the disk object takes
    // pointers to writable text.
    static char* types[] = {t1, t2, nullptr};
    dob->do_DefaultTool = tool;
    dob->do_ToolTypes = types;
    ASSERT_TRUE(icon::PutDiskObject("Home:Letter", dob));
    icon::FreeDiskObject(dob);

    IconInformation info;
    // Asked for in small letters; the name reported below is the one stored on disk.
    ASSERT_TRUE(GetIconInformation("Home:letter", info));
    EXPECT_EQ(info.name, "Letter");
    EXPECT_EQ(info.type, "Project");
    EXPECT_EQ(info.size, "5 bytes");
    EXPECT_EQ(info.protection, "---arw--");
    EXPECT_EQ(info.comment, "to <b>Bob</b>");
    EXPECT_EQ(info.defaultTool, "SYS:Utilities/MultiView");
    EXPECT_EQ(info.toolTypes, (std::vector<std::string>{"FILETYPE=text", "(DONOTWAIT)"}));
    EXPECT_FALSE(info.image.isNull());
    // Nine characters of date, a blank and eight of time make 18.
    EXPECT_EQ(info.date.size(), 18u);  // DD-Mon-YY HH:MM:SS

    QDialog* d = NewInformationWindow(info);
    EXPECT_EQ(d->windowTitle(), "Letter");
    EXPECT_EQ(label(d, "protection"), "---arw--");
    EXPECT_EQ(label(d, "comment"), "to <b>Bob</b>");  // shown as text, not markup
    EXPECT_EQ(d->findChild<QLabel*>("comment")->textFormat(), Qt::PlainText);
    EXPECT_EQ(label(d, "stack"), "<none>");  // a project has no stack
    ASSERT_NE(d->findChild<QPlainTextEdit*>("toolTypes"), nullptr);
    // A line break follows the last tool type too.
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("toolTypes")->toPlainText(), "FILETYPE=text\n(DONOTWAIT)\n");
    delete d;
}

TEST_F(WorkbenchInfo, ObjectsWithoutIconsTakeTheirTypeFromTheFileSystem) {
    std::filesystem::create_directories(home_ + "/Drawer");
    script(home_ + "/prog", "true\n");
    IconInformation info;
    ASSERT_TRUE(GetIconInformation("Home:Drawer", info));
    EXPECT_EQ(info.type, "Drawer");
    EXPECT_TRUE(info.size.empty());
    EXPECT_TRUE(info.image.isNull());
    ASSERT_TRUE(GetIconInformation("Home:prog", info));
    EXPECT_EQ(info.type, "Tool");
    // Cuts the path after its colon, so "Vol:a/b" would give "Vol:", the root of the disk that
    // holds the private home.
    std::string root = amiga(home_).substr(0, amiga(home_).find(':') + 1);
    ASSERT_TRUE(GetIconInformation(root.c_str(), info));
    EXPECT_EQ(info.type, "Disk");
    EXPECT_EQ(info.name, root);
    EXPECT_FALSE(GetIconInformation("Home:missing", info));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
}
