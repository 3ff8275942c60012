// The preview pane in an open main window: each page entered through the
// empty page, the picture page with jhead's rows and jpegtran's upright
// copy, a large picture read off the window's thread at the pane's size,
// failed entries falling back to the empty page, the text page's bounds,
// and the details thumbnail.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/current_records.h"
#include "platform/dos/namespace.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "prefs/prefs_record.h"
#include "preview/exif_data.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "preview/text_page.h"
#include "preview/tool_paths.h"
#include "support/bounded_copy.h"
#include "support/preview_image_class.h"
#include "tests/preview/info_rows.h"
#include "window/gadget_ids.h"
#include "window/layout/window_fixture.h"
#include "window/window_services.h"

namespace {

// An Exif segment saying the picture is to be turned by 90 degrees.
const std::string kExifRotate90(
    "\xFF\xE1\x00\x22"
    "Exif\0\0"
    "MM\x00\x2A\x00\x00\x00\x08"
    "\x00\x01"
    "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
    "\x00\x00\x00\x00",
    36);

std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Values(exec::List* list) { return InfoRowTexts(list); }

bool HasRow(exec::List* list, const std::string& row) {
    for (const std::string& v : Values(list))
        if (v == row) return true;
    return false;
}

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A picture of w x h with detail in it, so that reading it takes work.
void SavePattern(const std::string& path, int w, int h, const char* format) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(path), format));
}

// The size the picture gadget was read at.
intuition::IBox NominalOf(LONG slot) {
    intuition::gpDomain m{intuition::GM_DOMAIN, nullptr, nullptr, intuition::GDOMAIN_NOMINAL, intuition::IBox{},
                          nullptr};
    intuition::DoMethodA(Objects[slot], reinterpret_cast<intuition::Msg>(&m));
    return m.gpd_Domain;
}

std::string InfoLine() {
    IPTR text = 0;
    intuition::GetAttr(intuition::GA_Text, Objects[OID_PRE_PICTURE_LABEL], &text);
    return text ? reinterpret_cast<const char*>(text) : "";
}

class PreviewPaneTest : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        Prefs->PreviewPane = TRUE;
        Prefs->ShowImageDetails = TRUE;
        Prefs->ShowEXIFData = TRUE;
        Prefs->RotateJPEG = TRUE;
        ASSERT_TRUE(machine.Open());
        record_ = {};
        ContentNode = &record_;
        LBLocation = LBL_CONTENT;
        BoundedCopy(OV_EXIF, "T:OV1_EXIF", sizeof OV_EXIF);
        BoundedCopy(OV_jpegtran, "T:OV1_jt", sizeof OV_jpegtran);
        MakePictures();
    }
    void TearDown() override {
        SetPreviewPaneNone();
        ContentNode = nullptr;
        machine.Close();
        WindowMachineTest::TearDown();
    }
    void MakePictures() {
        QImage grey(16, 8, QImage::Format_RGB32);
        grey.fill(QColor(128, 128, 128));
        ASSERT_TRUE(grey.save(QString::fromStdString(machine.Host("Fix/plain.jpg")), "JPEG"));
        const std::string jpeg = ReadHost(machine.Host("Fix/plain.jpg"));
        std::ofstream(machine.Host("Fix/turned.jpg"), std::ios::binary)
            << jpeg.substr(0, 2) + kExifRotate90 + jpeg.substr(2);
        std::ofstream(machine.Host("Fix/broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    }
    BOOL ShowPicture(const char* path, const char* type) {
        BoundedCopy(record_.cn_TypeText, type, sizeof record_.cn_TypeText);
        BoundedCopy(record_.cn_SizeText, "1 KB", sizeof record_.cn_SizeText);
        return SetPreviewImage(path);
    }
    void ShowsEachFileInTheFontAskedFor();
    struct ContentNode record_{};
};

TEST_F(PreviewPaneTest, ATurnedJpegIsShownUprightWithItsExifRowsAndInfoLine) {
    ASSERT_TRUE(ShowPicture("data:Fix/turned.jpg", "JPEG"));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_PICTURE);
    EXPECT_EQ(PreviewPage, PREVIEWPAGE_PICTURE);
    EXPECT_EQ(EXIFRot, 90u);
    // jpegtran's copy, 8 x 16, is what the gadget shows; the drawer's file is untouched.
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 8);
    EXPECT_EQ(Vek_PreviewImageOrigHeight, 16);
    EXPECT_EQ(ReadHost(machine.Host("Fix/turned.jpg")).size(), ReadHost(machine.Host("Fix/plain.jpg")).size() + 36);
    EXPECT_TRUE(HasRow(PreviewEXIFDataList, "Orientation=Rotate 90")) << ::testing::PrintToString(Values(PreviewEXIFDataList));
    EXPECT_TRUE(HasRow(PreviewEXIFDataList, "File name=data:Fix/turned.jpg"));
    EXPECT_STREQ(EXIFDataPath, "data:Fix/turned.jpg");
    IPTR text = 0;
    intuition::GetAttr(intuition::GA_Text, Objects[OID_PRE_PICTURE_LABEL], &text);
    ASSERT_NE(text, 0u);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(text)).find(" JPEG | 8x16x"), std::string::npos)
        << reinterpret_cast<const char*>(text);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(text)).find("Rotation: 90"), std::string::npos);

    // Without turning, the stored picture is shown, and the turn found is still reported.
    Prefs->RotateJPEG = FALSE;
    ASSERT_TRUE(ShowPicture("data:Fix/turned.jpg", "JPEG"));
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 16);
    EXPECT_EQ(EXIFRot, 90u);
}

// A tool that is gone or fails is said so; the picture is still shown, as
// it is stored, and no facts are made up.
TEST_F(PreviewPaneTest, WhenATurningOrReadingToolFailsThePictureIsShownAsStored) {
    struct Case {
        const char* tool;
        const char* told;
        ULONG turn;
        std::vector<std::string> rows;  // all of them, else the first
    } cases[] = {
        {"jpegtran", "Could not rotate image.", 90, {"Orientation=Rotate 90"}},
        {"jhead", "Could not read EXIF data.", 0, {"=No EXIF data."}},
    };
    // A program drawer of its own whose Tools drawer lacks the one tool.
    char kept[sizeof ProgramDir];
    BoundedCopy(kept, ProgramDir, sizeof kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string drawer = machine.Host(std::string("Fix/Without ") + c.tool);
        std::filesystem::create_directories(drawer + "/Tools");
        for (const char* other : {"jhead", "jpegtran"}) {
            std::string real;
            ASSERT_TRUE(dos::AmigaToHostPath(ToolPath(other).c_str(), real));
            if (std::strcmp(other, c.tool) != 0) std::filesystem::create_symlink(real, drawer + "/Tools/" + other);
        }
        BoundedCopy(ProgramDir, (std::string("data:Fix/Without ") + c.tool).c_str(), sizeof ProgramDir);
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        intuition::QueueScriptedNumber(1);
        const BOOL shown = ShowPicture("data:Fix/turned.jpg", "JPEG");
        BoundedCopy(ProgramDir, kept, sizeof ProgramDir);
        ASSERT_TRUE(shown);
        EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_PICTURE);
        EXPECT_EQ(Vek_PreviewImageOrigWidth, 16) << "the stored picture, not turned";
        EXPECT_EQ(EXIFRot, c.turn);
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, c.told);
        const std::vector<std::string> rows = Values(PreviewEXIFDataList);
        if (c.turn) {
            EXPECT_TRUE(HasRow(PreviewEXIFDataList, c.rows[0])) << ::testing::PrintToString(rows);
        } else {
            EXPECT_EQ(rows, c.rows);
        }
    }
}

// jhead is handed a link to the picture, so a name with a line end in it
// never splits its output into rows of their own. When T: cannot take the
// link, such a name is never handed over: no facts rather than false rows.
TEST_F(PreviewPaneTest, ANameWithALineEndNeverReachesJheadsOutput) {
    const std::string turned = ReadHost(machine.Host("Fix/turned.jpg"));
    for (const char* name : {"line\nend.jpg", "line\rend.jpg", "plain name.jpg"})
        std::ofstream(machine.Host(std::string("Fix/") + name), std::ios::binary) << turned;
    std::string link;
    ASSERT_TRUE(dos::AmigaToHostPath("T:", link));
    link += "/OV1_EXIF_in";
    const struct {
        const char* name;
        bool linkable;
        bool facts;
    } cases[] = {
        {"line\nend.jpg", true, true},   {"line\rend.jpg", true, true},   {"plain name.jpg", false, true},
        {"line\nend.jpg", false, false}, {"line\rend.jpg", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.name)) + (c.linkable ? " linked" : " not linked"));
        std::filesystem::remove_all(link);
        // A drawer that holds something is neither removed nor replaced by a link.
        if (!c.linkable) std::filesystem::create_directories(link + "/kept");
        const std::string path = std::string("data:Fix/") + c.name;
        ASSERT_TRUE(ShowPicture(path.c_str(), "JPEG"));
        const std::vector<std::string> rows = Values(PreviewEXIFDataList);
        if (c.facts) {
            EXPECT_TRUE(HasRow(PreviewEXIFDataList, "Orientation=Rotate 90")) << ::testing::PrintToString(rows);
            std::string shown = path;  // a line end shows as "?" in a row
            std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
            EXPECT_TRUE(HasRow(PreviewEXIFDataList, "File name=" + shown)) << ::testing::PrintToString(rows);
        } else {
            EXPECT_EQ(rows, std::vector<std::string>{"=No EXIF data."});
        }
        for (const std::string& row : rows) {
            if (row.rfind("File name=", 0) != 0) {
                EXPECT_EQ(row.find("end.jpg"), std::string::npos) << row;
            }
        }
    }
    std::filesystem::remove_all(link);
}

TEST_F(PreviewPaneTest, PagesAreEnteredThroughTheEmptyPageAndFailuresEndThere) {
    ASSERT_TRUE(ShowPicture("data:Fix/sky.png", "PNG"));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_PICTURE);
    EXPECT_EQ(EXIFRot, 0u);
    EXPECT_EQ(Values(PreviewEXIFDataList), std::vector<std::string>{"=No EXIF data."});

    SetPreviewPaneNone();
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);
    EXPECT_EQ(PreviewPage, PREVIEWPAGE_NONE);
    SetPreviewPaneNone();
    EXPECT_EQ(PreviewPage, PREVIEWPAGE_NONE);

    // A picture that cannot be read never leaves the one before on show,
    // nor the earlier picture's info line.
    ASSERT_TRUE(ShowPicture("data:Fix/sky.png", "PNG"));
    ASSERT_NE(InfoLine().find(" PNG | "), std::string::npos) << InfoLine();
    EXPECT_TRUE(ShowPicture("data:Fix/broken.png", "PNG"));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);
    EXPECT_EQ(InfoLine(), "");
    EXPECT_FALSE(ShowPicture("data:Fix/missing.png", "PNG"));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);

    // Pausing keeps the page.
    ASSERT_TRUE(PreviewText("data:Fix/notes.txt", FALSE));
    SetPreviewPanePause();
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_TEXT);

    // With the pane switched off nothing is touched.
    Prefs->PreviewPane = FALSE;
    EXPECT_TRUE(ShowPicture("data:Fix/sky.png", "PNG"));
    SetPreviewPaneNone();
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_TEXT);
    Prefs->PreviewPane = TRUE;
}

TEST_F(PreviewPaneTest, TheTextPageReadsTheFileBounded) {
    ASSERT_TRUE(PreviewText("data:Fix/notes.txt", FALSE));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_TEXT);
    ASSERT_NE(PreviewTextBuffer, nullptr);
    EXPECT_STREQ(PreviewTextBuffer, "Shopping list\n");

    std::ofstream(machine.Host("Fix/empty.txt")).flush();
    EXPECT_FALSE(PreviewText("data:Fix/empty.txt", FALSE));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_TEXT);
    EXPECT_EQ(PreviewTextBuffer, nullptr);

    EXPECT_FALSE(PreviewText("data:Fix/missing.txt", FALSE));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);

    // A file far larger than the page reads shows its start and says so.
    std::filesystem::resize_file(machine.Host("Fix/empty.txt"), std::uintmax_t(3) << 30);
    ASSERT_TRUE(PreviewText("data:Fix/empty.txt", TRUE));
    ASSERT_NE(PreviewTextBuffer, nullptr);
    EXPECT_NE(std::string(PreviewTextBuffer + PREVIEW_TEXT_LIMIT).find("Too large to show whole"), std::string::npos);
    SetPreviewPaneNone();
    EXPECT_EQ(PreviewTextBuffer, nullptr);
}

// The editor of the text page as the user sees it.
QPlainTextEdit* TextEditor() {
    intuition::GadgetView* view = intuition::ObjectView(Objects[OID_PRE_TEXT_EDITOR]);
    return view ? view->widget()->findChild<QPlainTextEdit*>() : nullptr;
}

// A listing shown in the fixed-width font leaves the next text file in the
// proportional one; the lines are counted for the details pane.
TEST_F(PreviewPaneTest, TheTextPageShowsEachFileInTheFontAskedFor) {
    std::ofstream(machine.Host("Fix/three.txt")) << "one\ntwo\nthree\n";
    for (const BOOL useDefault : {TRUE, FALSE}) {
        SCOPED_TRACE(useDefault);
        Prefs->UseDefaultFont = useDefault;
        SetPreviewTextFonts();
        ShowsEachFileInTheFontAskedFor();
    }
    Prefs->UseDefaultFont = FALSE;
    SetPreviewTextFonts();
}

void PreviewPaneTest::ShowsEachFileInTheFontAskedFor() {
    ASSERT_TRUE(PreviewText("data:Fix/three.txt", FALSE));
    QPlainTextEdit* editor = TextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText().toStdString(), "one\ntwo\nthree\n");
    EXPECT_GE(PreviewTextLines(), 3);
    const std::string proportional = editor->font().family().toStdString();

    ASSERT_TRUE(PreviewText("data:Fix/notes.txt", TRUE));
    EXPECT_EQ(editor->toPlainText().toStdString(), "Shopping list\n");
    const std::string fixed = editor->font().family().toStdString();
    ASSERT_NE(fixed, proportional);

    ASSERT_TRUE(PreviewText("data:Fix/three.txt", FALSE));
    EXPECT_EQ(editor->font().family().toStdString(), proportional);

    SetPreviewPaneNone();
    EXPECT_EQ(editor->toPlainText().toStdString(), "");
}

TEST_F(PreviewPaneTest, TheThumbnailKeepsTheAskedPathAndRefusesAMissingFile) {
    Prefs->DetailsPane = TRUE;
    Prefs->ThumbnailPane = TRUE;
    EXPECT_TRUE(SetThumbnailImage("data:Fix/sky.png"));
    EXPECT_STREQ(ThumbnailImageCurrent, "data:Fix/sky.png");
    EXPECT_FALSE(SetThumbnailImage("data:Fix/gone.png"));
    EXPECT_STREQ(ThumbnailImageBuffer, "data:Fix/gone.png");
    EXPECT_STREQ(ThumbnailImageCurrent, "data:Fix/sky.png");
    Prefs->ThumbnailPane = FALSE;
    EXPECT_TRUE(SetThumbnailImage("data:Fix/gone.png"));
}

TEST_F(PreviewPaneTest, ALargeJpegIsReadNearThePanesSizeAndReportedAtItsOwn) {
    SavePattern(machine.Host("Fix/large.jpg"), 4000, 3000, "JPEG");
    ASSERT_TRUE(ShowPicture("data:Fix/sky.png", "PNG"));  // the pane is laid out for pictures
    WindowMachine::Settle();
    const auto* picture = reinterpret_cast<const intuition::Gadget*>(Objects[OID_PRE_PICTURE_PIC]);
    ASSERT_GT(picture->Width, 0);

    ASSERT_TRUE(ShowPicture("data:Fix/large.jpg", "JPEG"));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_PICTURE);
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 4000);
    EXPECT_EQ(Vek_PreviewImageOrigHeight, 3000);
    const intuition::IBox read = NominalOf(OID_PRE_PICTURE_PIC);
    EXPECT_TRUE(read.Width <= picture->Width + 1 || read.Height <= picture->Height + 1)
        << "read at the size that covers the box: " << read.Width << "x" << read.Height;
    EXPECT_LT(read.Width, 4000);
    EXPECT_GT(read.Width, 0);
    EXPECT_NE(InfoLine().find(" JPEG | 4000x3000x"), std::string::npos) << InfoLine();
}

// The decoding costs the window's thread next to nothing: it is done on
// another thread while the window's events go on being handled.
TEST_F(PreviewPaneTest, TheWindowsThreadDoesNotDecodeTheLargePicture) {
    SavePattern(machine.Host("Fix/large.png"), 3000, 3000, "PNG");
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    ASSERT_TRUE(ShowPicture("data:Fix/large.png", "PNG"));
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 3000);
    EXPECT_LT(thread, process / 2) << "window's thread " << thread << " s of " << process << " s";
}

}  // namespace
