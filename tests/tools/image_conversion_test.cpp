// Image conversion: output names and the kept proportion as tables, and
// pictures converted through the datatypes and read back: pixel for pixel
// where the format is lossless; the source kept when the output took its
// place, a refused format skipped with its message.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "support/bounded_copy.h"
#include "fileops/fileops_fixture.h"
#include "fileops/progress_window.h"
#include "listing/drawer_reading.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "platform/intuition/scripted.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"
#include "tools/image_conversion.h"
#include "tools/image_formats.h"
#include "tools/tools_services.h"

namespace {

TEST(ImageNames, OutputNamesFollowTheFormatAndTheDrawer) {
    const struct {
        const char* source;
        const char* drawer;
        bool keep;
        LONG format;
        const char* expected;
    } cases[] = {
        {"Work:Pics/photo.jpeg", "", false, 4, "Work:Pics/photo.png"},
        {"Work:Pics/photo", "", false, 2, "Work:Pics/photo.ilbm"},
        {"Work:Pics/a.b.gif", "", false, 5, "Work:Pics/a.b.tiff"},
        {"Work:Pics/a.JPEG", "", true, 3, "Work:Pics/a.jpg"},
        {"Work:Pics/x.iff", "", true, 2, "Work:Pics/x.ilbm"},
        {"Work:Pics/x.png", "", true, 4, "Work:Pics/x.png"},
        {"Work:My.Pics/photo", "", true, 3, "Work:My.Pics/photo"},
        {"Work:Pics/a.png", "RAM:Out", false, 0, "RAM:Out/a.bmp"},
        {"Work:Pics/a.txt", "RAM:Out", true, 4, "RAM:Out/a.txt"},
        {"Work:a.png", "", false, 3, "Work:a.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertedImageName(c.source, c.drawer, c.keep, c.format), c.expected) << c.source;
    const std::string longName = "Work:" + std::string(140, 'n') + ".png";
    const std::string cut = ConvertedImageName(longName, "", false, 5);
    EXPECT_EQ(cut.substr(cut.size() - 5), ".tiff");
    EXPECT_EQ(cut.size() - 5, 127u);
}

TEST(ImageNames, FormatsFromTypeTextsAndTheKeptProportion) {
    EXPECT_EQ(ImageFormatOfType("PNG picture"), 4);
    EXPECT_EQ(ImageFormatOfType("ILBM"), 2);
    EXPECT_EQ(ImageFormatOfType("ascii"), -1);
    EXPECT_EQ(ProportionalSide(100, 640, 480), 75u);
    EXPECT_EQ(ProportionalSide(75, 480, 640), 100u);
    EXPECT_EQ(ProportionalSide(100, 0, 480), 0u);
}

class Conversion : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        doubles::Reset();
        MakeDrawer("Pics");
        source_ = QImage(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) source_.setPixel(x, y, qRgb(x * 36, y * 60, (x + y) * 20));
        ASSERT_TRUE(source_.save(QString::fromStdString(Host("Pics/a.png")), "PNG"));
        LBLocation = LBL_CONTENT;
        BoundedCopy(CurrentPath, "data:Pics", sizeof CurrentPath);
        CI_KeepOriginalFormat = 0;
        CI_KeepOriginalDimensions = 1;
        CI_DeleteOriginalImage = 0;
        CI_OutputPath[0] = '\0';
    }
    // Selects every entry, or the source picture alone.
    void SelectAll(bool sourceOnly = false) {
        ASSERT_TRUE(Scan("data:Pics"));
        NumSelected = 0;
        for (struct ContentNode* r : Records())
            if (!sourceOnly || std::string(r->cn_Name) == "a.png") r->cn_Selected = 1, ++NumSelected;
    }
    // Converts a.png to the format; the host path of the result.
    std::string Convert(LONG format) {
        CI_OutputFormat = format;
        SelectAll(true);
        intuition::QueueScriptedAnswer({1, ""});
        ConvertImage();
        return Host("Pics/" + std::string("a") + kImageFormats[format].extension);
    }
    // The requester shown for a.png alone, answered by the test's own events.
    void ForTheRealRequester();
    bool SamePixels(const QImage& read) const {
        if (read.size() != source_.size()) return false;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                if ((read.pixel(x, y) & 0xFFFFFF) != (source_.pixel(x, y) & 0xFFFFFF)) return false;
        return true;
    }
    QImage source_;
};

TEST_F(Conversion, LosslessFormatsKeepEveryPixelAndJpegItsSize) {
    for (LONG format : {0, 2, 3, 5}) {
        const std::string out = Convert(format);
        SCOPED_TRACE(kImageFormats[format].datatype);
        ASSERT_TRUE(Vek_FileExists(("data:Pics/a" + std::string(kImageFormats[format].extension)).c_str()))
            << "\n" << doubles::LastArguments()["RinghioMessage"];
        ASSERT_TRUE(Vek_DatatypesPictureSize(("data:Pics/a" + std::string(kImageFormats[format].extension)).c_str()));
        EXPECT_EQ(Vek_DPS_Width, 7u);
        EXPECT_EQ(Vek_DPS_Height, 5u);
        if (format != 3 && format != 2) {
            QImage read(QString::fromStdString(out));
            EXPECT_TRUE(SamePixels(read));
        }
        EXPECT_TRUE(Vek_FileExists("data:Pics/a.png")) << "the source stays";
    }
}

TEST_F(Conversion, ScalingWritesTheAskedSize) {
    CI_KeepOriginalDimensions = 0;
    CI_Width = 14;
    CI_Height = 10;
    Convert(4 - 1);  // JPEG
    CI_KeepOriginalDimensions = 1;
    ASSERT_TRUE(Vek_DatatypesPictureSize("data:Pics/a.jpg"));
    EXPECT_EQ(Vek_DPS_Width, 14u);
    EXPECT_EQ(Vek_DPS_Height, 10u);
}

TEST_F(Conversion, ASourceOverwrittenByItsOwnOutputIsNeverDeleted) {
    CI_DeleteOriginalImage = 1;
    CI_OutputFormat = 4;
    SelectAll();
    intuition::QueueScriptedAnswer({1, ""});  // the requester: OK
    intuition::QueueScriptedNumber(1);        // "File already exists.": Overwrite
    ConvertImage();
    CI_DeleteOriginalImage = 0;
    ASSERT_TRUE(Vek_FileExists("data:Pics/a.png"));
    EXPECT_TRUE(SamePixels(QImage(QString::fromStdString(Host("Pics/a.png")))));
}

TEST_F(Conversion, DeleteOriginalRemovesTheSourceOfAnotherFile) {
    CI_DeleteOriginalImage = 1;
    Convert(0);
    CI_DeleteOriginalImage = 0;
    EXPECT_TRUE(Vek_FileExists("data:Pics/a.bmp"));
    EXPECT_FALSE(Vek_FileExists("data:Pics/a.png"));
}

// Skip passes one picture by and "all" converts every one after it
// without asking again.
TEST_F(Conversion, SkipPassesOnePictureAndAllConvertsTheRest) {
    for (const char* name : {"Pics/b.png", "Pics/c.png"})
        std::filesystem::copy_file(Host("Pics/a.png"), Host(name));
    CI_OutputFormat = 0;  // BMP
    SelectAll();
    intuition::QueueScriptedAnswer({3, ""});  // a.png: Skip
    intuition::QueueScriptedAnswer({2, ""});  // b.png: OK for all
    ConvertImage();
    EXPECT_FALSE(Vek_FileExists("data:Pics/a.bmp"));
    EXPECT_TRUE(Vek_FileExists("data:Pics/b.bmp"));
    EXPECT_TRUE(Vek_FileExists("data:Pics/c.bmp"));
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1) << "the conversions are told";
}

// A converted picture whose name is taken asks first: Overwrite replaces
// it, Skip keeps it and goes on with the next picture, Abort ends the run.
TEST_F(Conversion, AnOutputNameTakenIsOverwrittenSkippedOrEndsTheRun) {
    struct Case {
        LONG choice;
        bool replaced, nextMade;
    } cases[] = {{1, true, true}, {2, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        std::filesystem::copy_file(Host("Pics/a.png"), Host("Pics/b.png"), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(Host("Pics/b.bmp"));
        WriteFile("Pics/a.bmp", "old");
        CI_OutputFormat = 0;  // BMP
        SelectAll();
        for (struct ContentNode* r : Records())
            if (std::string(r->cn_Name) == "a.bmp") r->cn_Selected = 0, --NumSelected;
        doubles::Reset();
        intuition::QueueScriptedAnswer({2, ""});  // a.png: OK for all
        intuition::QueueScriptedNumber(c.choice);  // "File already exists."
        ConvertImage();
        EXPECT_EQ(Read(Host("Pics/a.bmp")) != "old", c.replaced);
        EXPECT_EQ(Vek_FileExists("data:Pics/b.bmp") != FALSE, c.nextMade);
        const int made = int(c.replaced) + int(c.nextMade);
        EXPECT_EQ(doubles::CallCount("RinghioMessage"), made ? 1 : 0);
        if (made) {
            EXPECT_NE(doubles::LastArguments()["RinghioMessage text"].find(std::to_string(made)), std::string::npos);
        }
        EXPECT_TRUE(Vek_FileExists("data:Pics/a.png"));
    }
}

// Pictures of the result lists are converted beside their sources; lists of
// other places and FTP drawers convert nothing and ask nothing.
TEST_F(Conversion, ResultListsConvertAndOtherListsDoNot) {
    struct Case {
        LONG kind;
        BOOL ftp;
        bool made;
    } cases[] = {{LBL_COMPUTER, FALSE, false}, {LBL_CONTENT, TRUE, false}, {LBL_SEARCH, FALSE, true}};
    CI_OutputFormat = 0;  // BMP
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LBLocation = LBL_CONTENT;
        SelectAll(true);
        LBLocation = c.kind;
        AtFTPMount = c.ftp;
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        intuition::QueueScriptedAnswer({1, ""});
        ConvertImage();
        AtFTPMount = FALSE;
        EXPECT_EQ(Vek_FileExists("data:Pics/a.bmp") != FALSE, c.made);
        EXPECT_EQ(intuition::RecordedRequests().size(), c.made ? 1u : 0u);
    }
    EXPECT_EQ(LBLocation, LBL_SEARCH);
    LBLocation = LBL_CONTENT;
}

TEST_F(Conversion, NonPicturesAndCancelChangeNothing) {
    WriteFile("Pics/notes.txt", "text");
    SelectAll();
    intuition::QueueScriptedAnswer({0, "", true});  // cancel at the picture
    intuition::QueueScriptedNumber(0);              // "is not an image." for the text
    ConvertImage();
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
    EXPECT_FALSE(Vek_FileExists("data:Pics/a.jpg"));
}

}  // namespace

namespace {

// A question asked over the progress window stands over the name of the
// picture it is about, not over what was on show before.
TEST_F(Conversion, TheProgressShowsThePictureAQuestionIsAbout) {
    CI_OutputFormat = 4;  // PNG: onto the source
    SelectAll(true);
    intuition::QueueScriptedAnswer({1, ""});  // the requester: OK; then "File already exists." unanswered
    std::string shownName = "<not asked>";
    const auto previous = intuition::SetUnansweredRequestHandler([&](const intuition::ScriptedRequest&) {
        const infodata::Line* line = infodata::FirstLine(infodata::DataOf(InfoDataClass, ProgressObjects[3]));
        shownName = line && line->value ? line->value : "";
    });
    ConvertImage();
    intuition::SetUnansweredRequestHandler(previous);
    EXPECT_EQ(shownName, "a.png");
}

// A damaged picture is reported with a text that says so, not a bare number.
TEST_F(Conversion, ADamagedPictureIsToldInWords) {
    const std::string host = Host("Pics/a.png");
    ASSERT_EQ(::truncate(host.c_str(), 60), 0);
    CI_OutputFormat = 0;  // BMP
    SelectAll(true);
    intuition::QueueScriptedAnswer({1, ""});
    intuition::QueueScriptedNumber(1);  // the failure: Continue
    ConvertImage();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, "Failed to convert image:\n\ninvalid or damaged data");
    EXPECT_FALSE(Vek_FileExists("data:Pics/a.bmp"));
}

TEST_F(Conversion, GifIsRefusedForADeepPicture) {
    CI_OutputFormat = kImageFormatGif;
    SelectAll(true);
    intuition::QueueScriptedAnswer({1, ""});
    intuition::QueueScriptedNumber(0);  // the GIF warning
    ConvertImage();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, "The GIF datatype only supports saving\ncolor mapped images at this time.");
    EXPECT_FALSE(Vek_FileExists("data:Pics/a.gif"));
}

}  // namespace

#include <QApplication>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include "platform/intuition/qtbridge.h"
#include "support/preview_image_class.h"

namespace {

void Conversion::ForTheRealRequester() {
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    if (!Vek_PreviewImageClass) {
        ASSERT_TRUE(Vek_PreviewImage_Init());
    }
    SelectAll(true);
    NumConSel = 1;
}

// The requester itself, without a script: Return takes its settings over.
TEST_F(Conversion, TheRequesterOpensAndReturnIsOk) {
    ASSERT_NO_FATAL_FAILURE(ForTheRealRequester());
    CI_KeepOriginalFormat = 1;  // with no output path: Delete original is refused
    CI_DeleteOriginalImage = 1;
    bool sent = false;
    std::function<void()> pressReturn = [&] {
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown = w;
        if (!shown) return QTimer::singleShot(10, pressReturn);
        if (const char* shot = std::getenv("ORVANE_SHOT")) shown->grab().save(shot);
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(shown, &ret);
        sent = true;
    };
    QTimer::singleShot(0, pressReturn);
    EXPECT_EQ(ConvertImageReq(*Record("a.png")), 1);
    EXPECT_TRUE(sent);
    EXPECT_EQ(CI_KeepOriginalFormat, 1);
    EXPECT_EQ(CI_DeleteOriginalImage, 0);
    CI_KeepOriginalFormat = 0;
    intuition::EnableScriptedAnswers(true);
}

}  // namespace

namespace {

QSpinBox* SpinShowing(QWidget* window, int value) {
    for (QSpinBox* spin : window->findChildren<QSpinBox*>())
        if (spin->value() == value) return spin;
    return nullptr;
}

// A width typed with the proportion kept sets the height, and a height the
// width, each once: the two fields must not answer each other for ever.
TEST_F(Conversion, TypedSizesFollowTheProportionOnce) {
    ASSERT_NO_FATAL_FAILURE(ForTheRealRequester());
    CI_KeepOriginalDimensions = 0;
    CI_PreserveAspectRatio = 1;
    CI_Width = 21;
    CI_Height = 15;
    std::atomic<bool> finished = false;
    // A requester caught in the loop never returns to its events.
    std::thread watchdog([&] {
        for (int i = 0; i < 300 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            std::fputs("the size fields kept answering each other\n", stderr);
            std::_Exit(1);
        }
    });
    QWidget* window = nullptr;
    QSpinBox *width = nullptr, *height = nullptr;
    int step = 0;
    std::function<void()> drive = [&] {
        if (!window) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && (width = SpinShowing(w, 21)) && (height = SpinShowing(w, 15))) window = w;
        } else if (step == 0) {
            width->setValue(14);  // 7 x 5 picture: height 10
            ++step;
        } else if (step == 1 && height->value() == 10) {
            height->setValue(20);  // width 28
            ++step;
        } else if (step == 2 && width->value() == 28) {
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(window, &ret);
            return;
        }
        QTimer::singleShot(10, drive);
    };
    QTimer::singleShot(0, drive);
    EXPECT_EQ(ConvertImageReq(*Record("a.png")), 1);
    finished = true;
    watchdog.join();
    EXPECT_EQ(CI_Width, 28);
    EXPECT_EQ(CI_Height, 20);
    CI_KeepOriginalDimensions = 1;
    intuition::EnableScriptedAnswers(true);
}

}  // namespace
