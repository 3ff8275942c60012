// The ASL requesters a person answers over a private system tree, giving
// back Amiga paths. The "person" is a timer that fills in the dialog once it
// is up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QItemSelectionModel>
#include <QDeadlineTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "common/private_tree_config.h"
#include "gui_env.h"
#include "platform/asl/asl.h"
#include "platform/asl/dialog_parts.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/graphics/text.h"
#include "platform/intuition/scripted.h"

using namespace asl;
namespace fs = std::filesystem;

namespace {

// Shows the requesters as real modal dialogs over a temporary host directory and checks both what
// they display and what they hand back. A request does not return until its dialog closes, so a
// test first arms WhenShown with a callback and only then makes the request; the callback runs
// inside the dialog's event loop, reads or works the widgets and has to close the dialog. Results
// are checked after the request returns. The helpers find widgets by object name, and those that
// read or select rows wait until the drawer has been read.
struct AslDialogs : ::testing::Test {
    void SetUp() override {
        intuition::ResetScriptedAnswers();  // a person answers here
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/orvane-asl-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // Resolves symbolic links, so the tree is configured with its real path even where /tmp is
        // itself a link.
        tmp = fs::canonical(pattern).string();
        const dos::HostConfig c = PrivateTreeConfig(tmp);
        ASSERT_TRUE(dos::InitNamespace(c));
        ram = c.runtimeDir + "/RAM";
        fs::create_directories(ram + "/Docs/Sub");
        // Each file holds its own name. With Sub this makes four entries in RAM:Docs, or three
        // once the icon a.txt.info is filtered out.
        for (const char* name : {"a.txt", "a.txt.info", "b.txt"}) std::ofstream(ram + "/Docs/" + name) << name;
    }
    void TearDown() override {
        timer.reset();
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(tmp, ec);
    }
    // Runs `fill` once on the modal dialog when it is shown.
    template <typename D>
    void WhenShown(std::function<void(D*)> fill) {
        timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        // `fill` is captured by copy because WhenShown returns before the timer first fires. Until
        // a modal widget of type D is up the cast gives null and the timer simply tries again 20
        // ms later.
        QObject::connect(timer.get(), &QTimer::timeout, [this, fill] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
                // Stopped before `fill` runs: `fill` may process events while the dialog is still
                // open, and a running timer would then enter it a second time.
                timer->stop();
                fill(d);
            }
        });
        timer->start();
    }
    // A member, since it has to outlive WhenShown and fire during the request that follows. Arming
    // again replaces the previous timer.
    std::unique_ptr<QTimer> timer;

    // A missing field gives a marker text instead of a failure, so a test can also check that a
    // field is absent.
    static QString Field(QDialog* d, const char* name) {
        auto* edit = d->findChild<QLineEdit*>(name);
        return edit ? edit->text() : QString("(no %1)").arg(name);
    }
    static void Type(QDialog* d, const char* name, const QString& text) {
        auto* edit = d->findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
        // setText does not emit returnPressed, so the signal is sent by hand to make the dialog
        // act as if Enter was pressed.
        Q_EMIT edit->returnPressed();
    }
    // The click's handlers run before this returns. A missing button fails the test but leaves
    // only this helper, so the calling callback goes on.
    static void Click(QDialog* d, const char* button) {
        auto* b = d->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Waits until the drawer shown is read whole.
    static QTreeView* Settled(QDialog* d) {
        auto* list = d->findChild<QTreeView*>("list");
        const QDeadlineTimer deadline(60000);
        // Events have to run here, because the rows are added by the same event loop this callback
        // is blocking. A list without the "reading" property counts as read.
        while (list && list->property("reading").toBool() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        // Asks the list again instead of the deadline, so a read that ended just as time ran out
        // still passes. A null list is returned as it is, and the callers check for it.
        if (list && list->property("reading").toBool()) ADD_FAILURE() << "the drawer was not read within 60 s";
        return list;
    }
    // The first column's texts in the order shown; empty when there is no list.
    static QStringList Rows(QDialog* d) {
        QStringList rows;
        QTreeView* list = Settled(d);
        for (int i = 0; list && i < list->model()->rowCount(); ++i) rows << list->model()->index(i, 0).data().toString();
        return rows;
    }
    // Adds to the selection instead of replacing it, so several names end up selected together.
    // Names not in the list are passed over silently.
    static void Select(QDialog* d, const QStringList& names) {
        QTreeView* list = Settled(d);
        for (int i = 0; list && i < list->model()->rowCount(); ++i) {
            const QModelIndex at = list->model()->index(i, 0);
            if (names.contains(at.data().toString()))
                list->selectionModel()->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // `tmp` is the root that TearDown deletes; `ram` is the host directory behind RAM:, so what a
    // test creates there appears in the requester.
    std::string tmp, ram;
};

// One requester serves three requests in a row, because each later step depends on the drawer the
// one before it left behind.
TEST_F(AslDialogs, FileRequesterShowsAndAnswersAmigaPaths) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_RejectIcons, TRUE,
                                                               ASLFR_PositiveText, "_OK", utility::TAG_END));
    QString drawer, title, ok;
    QStringList rows;
    bool onScreen = false;
    WhenShown<QDialog>([&](QDialog* d) {
        drawer = Field(d, "drawerField");
        title = d->windowTitle();
        rows = Rows(d);
        ok = d->findChild<QPushButton*>("okButton")->text();
        onScreen = d->screen()->availableGeometry().contains(d->geometry());
        // Enter in the file field accepts the request; no button is clicked.
        Type(d, "fileField", "a.txt");
    });
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_TitleText, "Select file", ASLFR_InitialDrawer, "RAM:Docs", utility::TAG_END));
    EXPECT_EQ(drawer, "RAM:Docs");
    EXPECT_EQ(title, "Select file");
    // The Amiga shortcut mark "_" has become Qt's "&".
    EXPECT_EQ(ok, "&OK");
    EXPECT_TRUE(onScreen);
    // ASLFR_RejectIcons hides a.txt.info, and the drawer comes before the files.
    EXPECT_EQ(rows, (QStringList{"Sub", "a.txt", "b.txt"}));
    EXPECT_STREQ(fr->fr_Drawer, "RAM:Docs");
    EXPECT_STREQ(fr->fr_File, "a.txt");

    // Save mode: a new name, typed with the drawer it goes into.
    WhenShown<QDialog>([&](QDialog* d) {
        drawer = Field(d, "drawerField");
        // The typed path is taken relative to the drawer shown: RAM:Docs plus Sub/new.txt is split
        // at the last slash into RAM:Docs/Sub and new.txt. The file does not have to exist.
        Type(d, "fileField", "Sub/new.txt");
    });
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_DoSaveMode, TRUE, utility::TAG_END));
    EXPECT_EQ(drawer, "RAM:Docs") << "the last answer's drawer";
    EXPECT_STREQ(fr->fr_Drawer, "RAM:Docs/Sub");
    EXPECT_STREQ(fr->fr_File, "new.txt");

    // Parent, Volumes and a typed drawer move the requester; Cancel answers nothing.
    QStringList seen;
    WhenShown<QDialog>([&](QDialog* d) {
        // The requester opens on RAM:Docs/Sub, the drawer of the saved answer, so its parent is
        // RAM:Docs.
        Click(d, "parentButton");
        seen << Field(d, "drawerField");
        Click(d, "volumesButton");
        seen << (Rows(d).contains("RAM Disk:") ? "volumes" : "no volumes");
        Type(d, "drawerField", "RAM:Docs");
        seen << Rows(d).join(",");
        Click(d, "cancelButton");
    });
    EXPECT_FALSE(AslRequestTags(fr, ASLFR_DoSaveMode, FALSE, utility::TAG_END));
    EXPECT_EQ(seen, (QStringList{"RAM:Docs", "volumes", "Sub,a.txt,b.txt"}));
    EXPECT_STREQ(fr->fr_Drawer, "RAM:Docs/Sub") << "a cancelled request keeps the last answer";
    FreeAslRequest(fr);
}

// Centred on the asking window, but always whole on the screen: a window at
// the screen's top or edge, or a remembered size taller than the screen,
// never puts the title bar out of reach.
TEST(RequesterPlacement, CentredOnTheWindowAndKeptOnTheScreen) {
    const QRect screen(0, 0, 1280, 800);
    // QRect's centre is a rounded-down integer: 100 to 899 gives 499, less half of 440 is 279, and
    // 100 to 699 gives 399, less 240 is 159. In the second case 99 - 240 is negative, so y becomes
    // 0. In the third, 1299 - 220 = 1079 is held to 1280 - 440 = 840, and 849 - 240 = 609 to 800 -
    // 480 = 320. In the last the height is cut to 800.
    struct {
        const char* name;
        QRect around;
        QSize size;
        QRect placed;
    } cases[] = {
        {"centred", QRect(100, 100, 800, 600), QSize(440, 480), QRect(279, 159, 440, 480)},
        {"short window at the top", QRect(0, 0, 1280, 200), QSize(440, 480), QRect(419, 0, 440, 480)},
        {"window off the right and bottom", QRect(1100, 700, 400, 300), QSize(440, 480), QRect(840, 320, 440, 480)},
        {"taller than the screen", QRect(0, 0, 1280, 800), QSize(440, 1000), QRect(419, 0, 440, 800)},
    };
    for (const auto& c : cases) EXPECT_EQ(asl::detail::PlacedOver(c.around, c.size, screen), c.placed) << c.name;
}

TEST_F(AslDialogs, DrawersOnlyAndMultiSelect) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_DrawersOnly, TRUE,
                                                               utility::TAG_END));
    QString file;
    QStringList rows;
    WhenShown<QDialog>([&](QDialog* d) {
        file = Field(d, "fileField");
        rows = Rows(d);
        Select(d, {"Sub"});
        Click(d, "okButton");
    });
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_InitialDrawer, "RAM:Docs", utility::TAG_END));
    EXPECT_EQ(file, "(no fileField)");
    EXPECT_EQ(rows, QStringList{"Sub"});
    // The selected drawer is joined to the one shown and the file stays empty.
    EXPECT_STREQ(fr->fr_Drawer, "RAM:Docs/Sub");
    EXPECT_STREQ(fr->fr_File, "");
    FreeAslRequest(fr);

    // A new requester, so that the drawers-only setting does not carry over.
    fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_DoMultiSelect, TRUE,
                                                         ASLFR_DoPatterns, TRUE, utility::TAG_END));
    WhenShown<QDialog>([&](QDialog* d) {
        Type(d, "patternField", "#?.txt");
        rows = Rows(d);
        Select(d, {"a.txt", "b.txt"});
        Click(d, "okButton");
    });
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_InitialDrawer, "RAM:Docs", utility::TAG_END));
    // The pattern filters files but not drawers: Sub stays although it does not match, while
    // a.txt.info goes because it does not end in .txt.
    EXPECT_EQ(rows, (QStringList{"Sub", "a.txt", "b.txt"}));
    ASSERT_EQ(fr->fr_NumArgs, 2);
    EXPECT_STREQ(fr->fr_ArgList[0].wa_Name, "a.txt");
    EXPECT_STREQ(fr->fr_ArgList[1].wa_Name, "b.txt");
    EXPECT_STREQ(fr->fr_Pattern, "#?.txt");
    FreeAslRequest(fr);
}

// A drawer of 100,000 files: the requester's event loop goes on turning
// while it is read, which its beats see as rows arriving in parts, and the
// rows end whole. (Read on the requester's thread, the rows would show all
// at once at the first beat after the read.)
TEST_F(AslDialogs, LargeDrawerNeverBlocksTheRequester) {
    constexpr int kFiles = 100000;
    fs::create_directories(ram + "/Big");
    // Each stream is a temporary that closes at once, so only one file is open at a time.
    for (int i = 0; i < kFiles; ++i) std::ofstream(ram + "/Big/f" + std::to_string(i));
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, utility::TAG_END));
    struct Opened {
        int beatsWithPartOfTheRows = 0;
        int rows = 0;
    };
    // Opens the requester on `drawer`, watches it until the read ends, then cancels. It uses its
    // own repeating timer because WhenShown fires only once and could not observe the read in
    // progress.
    const auto open = [fr](const char* drawer) {
        Opened seen;
        QTimer beat;
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* list = d ? d->findChild<QTreeView*>("list") : nullptr;
            if (!list) return;
            if (list->property("reading").toBool()) {
                // Rows present while the read still runs show that the event loop turned between
                // two parts.
                if (list->model()->rowCount() > 0) ++seen.beatsWithPartOfTheRows;
                return;
            }
            seen.rows = list->model()->rowCount();
            d->reject();
        });
        beat.start();
        EXPECT_FALSE(AslRequestTags(fr, ASLFR_InitialDrawer, drawer, utility::TAG_END));
        return seen;
    };
    const Opened small = open("RAM:Docs");
    // Sub, a.txt, a.txt.info and b.txt: this requester does not reject icons.
    EXPECT_EQ(small.rows, 4);
    const Opened big = open("RAM:Big");
    EXPECT_EQ(big.rows, kFiles);
    // Only one such beat is required, since their number depends on the machine's speed.
    EXPECT_GT(big.beatsWithPartOfTheRows, 0) << "the rows came all at once";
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
        // Read back from the dialog, so the expected name is the family it really holds.
        family = d->currentFont().family();
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(AslRequest(fo, nullptr));
    EXPECT_EQ(std::string(fo->fo_Attr.ta_Name), family.toStdString() + ".font");
    EXPECT_GT(fo->fo_Attr.ta_YSize, 0);
    FreeAslRequest(fo);
}

// A stored size of 16 opens the requester on 16, and 16 comes back.
TEST_F(AslDialogs, FontDialogOpensOnTheStoredSize) {
    auto* fo = static_cast<FontRequester*>(AllocAslRequestTags(ASL_FontRequest, ASLFO_InitialName, "DejaVu Sans.font",
                                                               ASLFO_InitialSize, 16, utility::TAG_END));
    int shown = 0;
    WhenShown<QFontDialog>([&](QFontDialog* d) {
        // pointSize() is -1 for a font set in pixels, so 16 also shows that the dialog was given
        // points.
        shown = d->currentFont().pointSize();
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(AslRequest(fo, nullptr));
    EXPECT_EQ(shown, 16);
    EXPECT_EQ(fo->fo_Attr.ta_YSize, 16);
    FreeAslRequest(fo);
}

// The requester opens on the stored style: a plain font on the family's
// upright regular face, not a slanted one.
TEST_F(AslDialogs, FontDialogOpensOnTheStoredStyle) {
    struct Case {
        UBYTE style;
        bool bold, italic;
    };
    const Case cases[] = {
        {0, false, false},
        {graphics::FSF_BOLD, true, false},
        {graphics::FSF_ITALIC, false, true},
        {graphics::FSF_BOLD | graphics::FSF_ITALIC, true, true},
    };
    for (const Case& c : cases) {
        auto* fo = static_cast<FontRequester*>(AllocAslRequestTags(
            ASL_FontRequest, ASLFO_InitialName, "DejaVu Sans.font", ASLFO_InitialSize, 12, ASLFO_InitialStyle,
            ULONG(c.style), utility::TAG_END));
        QFont shown;
        WhenShown<QFontDialog>([&](QFontDialog* d) {
            shown = d->currentFont();
            static_cast<QDialog*>(d)->reject();
        });
        // Only the opening state matters here, so the dialog is cancelled and the request answers
        // FALSE.
        EXPECT_FALSE(AslRequest(fo, nullptr));
        EXPECT_EQ(shown.family(), "DejaVu Sans");
        // italic() is also true for an oblique face, so either kind of slant counts.
        EXPECT_EQ(shown.italic(), c.italic) << int(c.style) << ": " << shown.styleName().toStdString();
        EXPECT_EQ(shown.bold(), c.bold) << int(c.style) << ": " << shown.styleName().toStdString();
        // bold() is false for a light face too, so the weight is compared with Normal to make sure
        // of the regular one.
        EXPECT_EQ(shown.weight() == QFont::Normal, !c.bold) << int(c.style) << ": " << shown.styleName().toStdString();
        FreeAslRequest(fo);
    }
}

}  // namespace
