// The ASL requesters a person answers: Qt's dialogs over a private system
// tree, giving back Amiga paths. The "person" is a timer that fills in the
// dialog once it is up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "gui_env.h"
#include "platform/asl/asl.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/intuition/scripted.h"

using namespace asl;
namespace fs = std::filesystem;

namespace {

struct AslDialogs : ::testing::Test {
    void SetUp() override {
        intuition::ResetScriptedAnswers();  // a person answers here
        char pattern[] = "/tmp/orvane-asl-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tmp = fs::canonical(pattern).string();
        for (const char* d : {"root/home", "sysblock", "labels", "skeleton/Prefs/Env-Archive/Sys"}) {
            fs::create_directories(tmp + "/" + d);
        }
        std::ofstream(tmp + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
        dos::HostConfig c;
        c.systemDir = tmp + "/root/home/System";
        c.skeletonDir = tmp + "/skeleton";
        c.runtimeDir = tmp + "/root/run";
        c.homeDir = tmp + "/root/home";
        c.progDir = tmp + "/root/home";
        c.mountInfo = tmp + "/mountinfo";
        c.mountRoot = tmp + "/root";
        c.sysBlockDir = tmp + "/sysblock";
        c.labelDir = tmp + "/labels";
        ASSERT_TRUE(dos::InitNamespace(c));
        ram = tmp + "/root/run/RAM";
        fs::create_directories(ram + "/Docs");
        std::ofstream(ram + "/Docs/a.txt") << "a";
        std::ofstream(ram + "/Docs/a.txt.info") << "i";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(tmp, ec);
    }
    // Runs `fill` on the modal dialog while it is shown (again and again:
    // a dialog still loading its folder may not take the first answer).
    template <typename D>
    void WhenShown(std::function<void(D*)> fill) {
        timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        QObject::connect(timer.get(), &QTimer::timeout, [fill] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) fill(d);
        });
        timer->start();
    }
    std::unique_ptr<QTimer> timer;
    // Types the name into the dialog's own name field, in the file's folder,
    // and accepts once the dialog takes it as the selection.
    static void Choose(QFileDialog* d, const std::string& path) {
        const QFileInfo fi(QString::fromStdString(path));
        if (d->directory().absolutePath() != fi.absolutePath()) d->setDirectory(fi.absolutePath());
        // A row the dialog selected by itself (the initial file) would win over the typed name.
        for (auto* view : d->findChildren<QAbstractItemView*>()) {
            if (view->selectionModel()) view->selectionModel()->clearSelection();
        }
        if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) edit->setText(fi.fileName());
        if (d->selectedFiles() != QStringList{fi.absoluteFilePath()}) return;  // not yet: the next tick
        static_cast<QDialog*>(d)->accept();
    }
    std::string tmp, ram;
};

TEST_F(AslDialogs, FileDialogStartsInTheAmigaDrawerAndAnswersInAmigaPaths) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_RejectIcons, TRUE,
                                                               utility::TAG_END));
    QString startedIn;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        if (startedIn.isEmpty()) startedIn = d->directory().absolutePath();
        Choose(d, ram + "/Docs/a.txt");
    });
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_TitleText, "Select file", ASLFR_InitialDrawer, "RAM:Docs", utility::TAG_END));
    EXPECT_EQ(startedIn.toStdString(), ram + "/Docs");
    EXPECT_STREQ(fr->fr_Drawer, "RAM Disk:Docs");
    EXPECT_STREQ(fr->fr_File, "a.txt");

    // Save mode: a name that does not exist yet.
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        Choose(d, ram + "/Docs/new.txt");
    });
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_DoSaveMode, TRUE, utility::TAG_END));
    EXPECT_STREQ(fr->fr_Drawer, "RAM Disk:Docs");
    EXPECT_STREQ(fr->fr_File, "new.txt");

    WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(AslRequest(fr, nullptr));
    FreeAslRequest(fr);
}

TEST_F(AslDialogs, DrawersOnly) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_DrawersOnly, TRUE,
                                                               utility::TAG_END));
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
        Choose(d, ram + "/Docs");
    });
    ASSERT_TRUE(AslRequest(fr, nullptr));
    EXPECT_STREQ(fr->fr_Drawer, "RAM Disk:Docs");
    EXPECT_STREQ(fr->fr_File, "");
    FreeAslRequest(fr);
}

TEST_F(AslDialogs, FontDialogAnswersAFontFileName) {
    auto* fo = static_cast<FontRequester*>(AllocAslRequestTags(ASL_FontRequest, ASLFO_InitialSize, 8,
                                                               utility::TAG_END));
    QString family;
    WhenShown<QFontDialog>([&](QFontDialog* d) {
        QFont f = d->currentFont();
        f.setPixelSize(13);
        d->setCurrentFont(f);
        family = d->currentFont().family();
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(AslRequest(fo, nullptr));
    EXPECT_EQ(std::string(fo->fo_Attr.ta_Name), family.toStdString() + ".font");
    EXPECT_GT(fo->fo_Attr.ta_YSize, 0);
    FreeAslRequest(fo);
}

}  // namespace
