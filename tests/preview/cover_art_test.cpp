// The cover-art download: the query terms, the release list read from the
// search answer, and the whole download against a loopback server with the
// requesters answered by script.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <fstream>

#include "common/prefs_defaults.h"
#include "common/private_system_tree.h"
#include "doubles/doubles.h"
#include "doubles/edit_controls.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "online/loopback_http_server.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "preview/cover_art_requester.h"
#include "preview/cover_art_search.h"
#include "preview/musicbrainz_releases.h"
#include "preview/preview_services.h"
#include "support/datatype_services.h"
#include "support/memory.h"

// The window's play-progress picture, which the window's stand-ins lack.
intuition::Object* SoundProgressImage = nullptr;

namespace {

// Each text is encoded in one pass. A literal plus becomes %2B while a blank becomes a bare plus,
// so "1 + 1" gives "1+%2B+1" and the two stay distinct. Escaping twice would turn the %25 of
// "100%" into %2525, and turning blanks into pluses before escaping would make them %2B.
TEST(CoverArtQuery, EncodesReservedCharactersOnceAndBlanksLast) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"Rock & Roll", "Rock+%26+Roll"}, {"AC/DC", "AC%2FDC"},   {"a=b}", "a%3Db%7D"},
        {"1 + 1", "1+%2B+1"},             {"100%", "100%25"},     {"Motörhead über", "Mot%F6rhead+%FCber"},
        {"Mädchen", "Mädchen"},           {"\"x\" #1?", "%22x%22+%231%3F"},
    };
    for (const Case& c : cases) EXPECT_EQ(preview::EncodeQueryTerm(c.text), c.encoded) << c.text;
}

// Gives an empty string when the file cannot be opened, so comparing the result with a real
// picture also fails when nothing was saved. Binary mode keeps the comparison byte for byte.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Builds a one-coloured PNG in memory, for a server answer. The size matters to the tests: 40 by
// 30 is accepted as a cover, while 1 by 1 is turned down.
std::string Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The first release fills every field the reader keeps. The second is lopsided on purpose: its
// artist and release group carry no id, it has no status, and its score has seven digits. TITLE
// stands alone between the raw strings so that TwoReleases can put an over-long title there.
constexpr char kTwoReleases[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<metadata xmlns:ext="http://example.org/ext"><release-list count="2" offset="0">
<release id="r-one" ext:score="100"><title>Back in Black</title><status>Official</status>
<artist-credit><name-credit><artist id="a-1"><name>AC/DC</name></artist></name-credit></artist-credit>
<release-group id="g-one"><primary-type>Album</primary-type></release-group>
<release-event-list><release-event><date>1980-07-25</date><area><name>Australia</name></area></release-event></release-event-list>
<medium-list><track-count>10</track-count><medium><format>CD</format></medium></medium-list></release>
<release id="r-two" ext:score="1234567"><title>)" "TITLE" R"(</title>
<artist-credit><name-credit><artist><name>no id</name></artist></name-credit></artist-credit>
<release-group><primary-type>Single</primary-type></release-group></release>
</release-list></metadata>)";

// Prepares everything DownloadCoverArt reads from outside: host names in the environment,
// preferences, the global release list, the temporary file names and a record that passes the file
// checks. Tests then queue server answers and window answers before calling Download, because the
// call runs through to its end without returning to the test.
class CoverArtTest : public PrivateSystemTree {
protected:
    CoverArtTest() : PrivateSystemTree("coverart") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        ASSERT_NE(server_.Port(), 0);
        // Both services are pointed at the one loopback server, which tells a search from a cover
        // by its path. The variables last for the whole process, so TearDown has to unset them.
        setenv("ORVANE_MUSICBRAINZ_HOST", server_.HostPort().c_str(), 1);
        setenv("ORVANE_COVERART_HOST", server_.HostPort().c_str(), 1);
        ASSERT_TRUE(DefaultPrefs());
        ApplyPrefsDefaults();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        // The list is global and outlives a test: it is made once, and TearDown only empties it.
        // Without that emptying, releases of one test would be counted in the next.
        if (!MusicBrainzList) MusicBrainzList = Vek_CreateGenericList();
        ASSERT_NE(MusicBrainzList, nullptr);
        // The search answer and the cover being previewed go to these two files on T:, which
        // Temporary finds again as ordinary paths.
        snprintf(OV_MusicBrainz, sizeof OV_MusicBrainz, "T:OV1_MB");
        snprintf(OV_MusicBrainzPreview, sizeof OV_MusicBrainzPreview, "T:OV1_MBP");
        std::filesystem::create_directories(home_ + "/Music");
        doubles::Reset();
        ToolsDoubleEditAnswer = 1;
        ClearAnswers();
        // Entry type 1 and the type text "MP3" get the record past the checks made before any
        // search; the last test changes each of them to see the refusal.
        record_.cn_EntryType = 1;
        record_.cn_DTGroup = 3;
        snprintf(record_.cn_TypeText, sizeof record_.cn_TypeText, "MP3");
        // These two texts must match kSearchPath: the server's answer is registered under their
        // encoded form.
        snprintf(AudioToWrite(&record_).cn_Album, sizeof(ContentAudio::cn_Album), "Rock & Roll");
        snprintf(AudioToWrite(&record_).cn_Artist, sizeof(ContentAudio::cn_Artist), "AC/DC");
    }
    void TearDown() override {
        intuition::EnableScriptedAnswers(false);
        Vek_ClearGenericList(MusicBrainzList);
        unsetenv("ORVANE_MUSICBRAINZ_HOST");
        unsetenv("ORVANE_COVERART_HOST");
        FreePrefs();
        PrivateSystemTree::TearDown();
    }

    // There is no Content-Length here, so under HTTP/1.0 the body ends where the connection
    // closes. Tests that need an announced length write the whole answer themselves.
    static std::string Ok(const std::string& body) { return "HTTP/1.0 200 OK\r\n\r\n" + body; }
    // Registering the same path again replaces the earlier answer; the tests that loop over cases
    // depend on it.
    void Search(const std::string& raw) { server_.Answer(kSearchPath, raw); }
    void Cover(const std::string& group, const std::string& raw) {
        server_.Answer("/release-group/" + group + "/front.jpg", raw);
    }
    // Queues one event for the release window, and events are taken in the order queued. Gadget 6
    // picks the row given as text, 16 goes back, and 17 is both Next and OK: on the list it leads
    // to the cover, on the cover it saves.
    static void Window(LONG gadget, const std::string& text = "") {
        intuition::QueueScriptedAnswer({.number = gadget, .text = text});
    }
    // Answers one message requester. It has to stand in the queue exactly where the requester
    // comes up, between the window events around it.
    static void Continue() { intuition::QueueScriptedNumber(1); }
    // Drops the answers left over and the requests recorded so far, so that Messages counts only
    // what follows. A loop over cases calls it at the start of each round.
    static void ClearAnswers() {
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
    }
    // The requesters other than the release window, in order.
    static std::vector<std::string> Messages() {
        std::vector<std::string> bodies;
        for (const auto& request : intuition::RecordedRequests())
            if (request.kind != "window") bodies.push_back(request.body);
        return bodies;
    }
    BOOL Download() { return DownloadCoverArt("Home:Music", &record_); }
    std::string Saved(const char* name) const { return home_ + "/Music/" + name; }
    std::string Temporary(const char* name) const { return tmp_ + "/root/run/T/" + name; }

    // "Rock & Roll" becomes Rock+%26+Roll and "AC/DC" becomes AC%2FDC, while the blanks around AND
    // are written %20. A change in the encoding leaves the search without its scripted answer.
    static constexpr const char* kSearchPath = "/ws/2/release/?query=Rock+%26+Roll%20AND%20artist:AC%2FDC";
    LoopbackHttpServer server_;
    ContentNode record_{};
};

// The window's button of that text, "&" marks left out; nullptr when none.
QAbstractButton* ButtonOf(QWidget* window, const QString& text) {
    // Qt keeps the shortcut mark in the text, so a button labelled "&Next" is found as "Next". The
    // first match is returned whether or not it is visible or enabled; callers check that
    // themselves.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (QString(b->text()).remove('&') == text) return b;
    return nullptr;
}

// A click on the first row of the window's list as the user makes it.
void ClickFirstRow(QWidget* window) {
    const auto views = window->findChildren<QAbstractItemView*>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(views.isEmpty());
    QAbstractItemView* view = views.front();
    // visualRect answers in viewport coordinates, which is why the events go to the viewport and
    // not to the view itself.
    const QPoint at = view->visualRect(view->model()->index(0, 1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A release event reports the buttons still held after it, hence none, while a press
        // reports the left one.
        QMouseEvent e(type, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
}

// Runs the download with the release window shown for real: each step acts
// on the window once it holds; the steps are taken in order.
struct WindowStep {
    // Asked again at every tick until it answers true, so it should only look at the window; act
    // then runs once.
    std::function<bool(QWidget*)> ready;
    std::function<void(QWidget*)> act;
};
// The run blocks while its window is open, so the user's part is played by a timer firing inside
// the window's own event loop. The locals that the timers' lambdas hold by reference are declared
// before the timers and so outlive them.
BOOL WithReleaseWindow(const std::vector<WindowStep>& steps, const std::function<BOOL()>& run) {
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    // Taken after EnsureGui and before the run, so that windows already there are never mistaken
    // for the release window.
    const QWidgetList before = QApplication::topLevelWidgets();
    std::size_t next = 0;
    bool givenUp = false;  // then every window that shows is closed
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w)) continue;
            if (givenUp) w->close();
            if (givenUp || next == steps.size() || !steps[next].ready(w)) continue;
            // At most one step is taken per tick. The act may close or rebuild windows, so the
            // loop leaves at once and does not go on through a widget list that may be out of
            // date.
            steps[next++].act(w);
            return;
        }
    });
    user.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    // After a minute without completion the failure is recorded and each new window is closed from
    // then on, so that the run can return and the test program does not hang.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the window did not answer after step " << next;
        givenUp = true;
    });
    guard.start(60000);
    const BOOL answer = run();
    // Fewer steps than given means the window went away before the script was through, even if the
    // run's answer looks right.
    EXPECT_EQ(next, steps.size());
    return answer;
}

// 300 characters are far more than the title field keeps; the reader test expects 127 of them.
std::string TwoReleases() {
    std::string text = kTwoReleases;
    text.replace(text.find("TITLE"), 5, std::string(300, 't'));
    return text;
}

TEST_F(CoverArtTest, ReadsEveryFieldOfTheReleasesCutToTheirWidth) {
    // The temporary stream is destroyed at the end of the statement, so the file is written out
    // and closed before the parser opens it.
    std::ofstream(Temporary("answer.xml")) << TwoReleases();
    snprintf(OV_MusicBrainz, sizeof OV_MusicBrainz, "T:answer.xml");
    ASSERT_EQ(ParseMusicBrainzMetadata(), MB_RELEASES_ADDED);
    ASSERT_EQ(Vek_GenericListCount(MusicBrainzList), 2);
    auto* one = static_cast<MusicBrainzNode*>(Vek_GetGenericListNode(MusicBrainzList, 0));
    EXPECT_STREQ(one->mb_Id, "r-one");
    EXPECT_EQ(one->mb_Score, 100u);
    EXPECT_STREQ(one->mb_Title, "Back in Black");
    EXPECT_STREQ(one->mb_Status, "Official");
    EXPECT_STREQ(one->mb_ArtistId, "a-1");
    EXPECT_STREQ(one->mb_ArtistName, "AC/DC");
    EXPECT_STREQ(one->mb_ReleaseGroupId, "g-one");
    EXPECT_STREQ(one->mb_PrimaryType, "Album");
    EXPECT_STREQ(one->mb_Date, "1980-07-25");
    EXPECT_STREQ(one->mb_Area, "Australia");
    EXPECT_STREQ(one->mb_TrackCount, "10");
    EXPECT_STREQ(one->mb_Format, "CD");
    auto* two = static_cast<MusicBrainzNode*>(Vek_GetGenericListNode(MusicBrainzList, 1));
    EXPECT_STREQ(two->mb_ScoreText, "12345");
    // The number agrees with the cut text: "1234567" is kept as "12345" and the score is 12345,
    // not the seven-digit value.
    EXPECT_EQ(two->mb_Score, 12345u);
    EXPECT_EQ(std::string(two->mb_Title), std::string(127, 't'));
    EXPECT_STREQ(two->mb_ArtistName, "");  // no artist id: no name either
    EXPECT_STREQ(two->mb_ReleaseGroupId, "");
    EXPECT_STREQ(two->mb_PrimaryType, "");
}

// Well-formed XML without a usable release gives MB_NO_RELEASE, and a release that has nothing but
// an id counts as none. Broken XML, an empty file and a missing file all give MB_PARSE_FAILED.
TEST_F(CoverArtTest, AnswersWithoutReleasesOrNotXmlAreToldApart) {
    struct Case {
        const char* answer;
        LONG result;
    };
    const Case cases[] = {
        {"<metadata><release-list count=\"0\"/></metadata>", MB_NO_RELEASE},
        {"<metadata><release-list><release id=\"x\"/></release-list></metadata>", MB_NO_RELEASE},
        {"<metadata><other/></metadata>", MB_NO_RELEASE},
        {"<metadata><release-list count=\"1\"><release", MB_PARSE_FAILED},
        {"not xml at all <<", MB_PARSE_FAILED},
        {"", MB_PARSE_FAILED},
    };
    snprintf(OV_MusicBrainz, sizeof OV_MusicBrainz, "T:answer.xml");
    for (const Case& c : cases) {
        std::ofstream(Temporary("answer.xml")) << c.answer;
        EXPECT_EQ(ParseMusicBrainzMetadata(), c.result) << c.answer;
    }
    snprintf(OV_MusicBrainz, sizeof OV_MusicBrainz, "T:missing.xml");
    EXPECT_EQ(ParseMusicBrainzMetadata(), MB_PARSE_FAILED);
}

// Expanded, the title would be 2 times 5 times 10, that is 100 letters a. The release itself must
// still be added; only the run of letters must not appear in its title.
TEST_F(CoverArtTest, EntitiesOfTheDocumentTypeAreNeverExpanded) {
    std::ofstream(Temporary("answer.xml"))
        << "<?xml version=\"1.0\"?><!DOCTYPE metadata [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
           "<metadata><release-list count=\"1\"><release id=\"x\"><title>&b;&b;</title></release></release-list>"
           "</metadata>";
    snprintf(OV_MusicBrainz, sizeof OV_MusicBrainz, "T:answer.xml");
    ASSERT_EQ(ParseMusicBrainzMetadata(), MB_RELEASES_ADDED);
    auto* one = static_cast<MusicBrainzNode*>(Vek_FirstGenericListNode(MusicBrainzList));
    EXPECT_EQ(std::string(one->mb_Title).find("aaaa"), std::string::npos) << one->mb_Title;
}

TEST_F(CoverArtTest, FoundCoverIsSavedUnchangedUnderTheProgramsOwnName) {
    Search(Ok(TwoReleases()));
    const std::string cover = Picture(40, 30);
    Cover("g-one", Ok(cover));
    Window(6, "0");
    Window(17);  // Next: the cover
    Window(17);  // OK
    EXPECT_TRUE(Download());
    EXPECT_EQ(ReadFile(Saved("Folder.jpg")), cover);
    EXPECT_TRUE(Messages().empty());
    const auto requests = server_.Requests();
    // One search and one cover: saving uses the picture already fetched for the preview and asks
    // the server for nothing more.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), std::string("GET ") + kSearchPath + " HTTP/1.0");
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /release-group/g-one/front.jpg HTTP/1.0");
    EXPECT_STREQ(ChosenMusicBrainzNode->mb_Id, "r-one");
    EXPECT_EQ(DCA_DoScale, 0u);

    // The other name replaces what is there; a scaled cover is a JPEG of the size asked.
    Prefs->CoverArtName = 1;
    // An older file is put in place first, so the size check below can only pass if the download
    // replaced it. With CoverArtName at 1 the name is Cover.jpg instead of Folder.jpg.
    std::ofstream(Saved("Cover.jpg")) << "old";
    Window(6, "0");
    Window(17);
    Window(10);  // resize
    // 60 by 45 is one and a half times the served 40 by 30, so the shape stays the same and the
    // saved size shows that scaling took place.
    Window(12, "60");
    Window(14, "45");
    Window(17);
    EXPECT_TRUE(Download());
    PictureSize size;
    ASSERT_TRUE(Vek_PictureSizeOf("Home:Music/Cover.jpg", &size));
    EXPECT_EQ(size.width, 60u);
    EXPECT_EQ(size.height, 45u);
}

// In the real window the buttons under the list wait for a release to be
// picked; Next shows its cover, and OK under it saves the cover.
TEST_F(CoverArtTest, TheReleaseWindowLeadsFromAPickedReleaseToItsSavedCover) {
    Search(Ok(TwoReleases()));
    const std::string cover = Picture(40, 30);
    Cover("g-one", Ok(cover));
    // Makes a readiness check for a button. A button not found counts as not ready, so the step
    // simply waits for a later tick.
    auto enabled = [](const char* text) {
        return [text](QWidget* w) {
            QAbstractButton* b = ButtonOf(w, text);
            return b && b->isEnabled();
        };
    };
    // Filled at the first tick that sees the window, before the row is clicked. A button that is
    // missing or hidden is noted as false, just like a disabled one.
    std::vector<std::pair<std::string, bool>> firstShown;
    const std::vector<WindowStep> steps = {
        {[](QWidget*) { return true; },
         [&](QWidget* w) {
             for (const char* text : {"Preview", "Back", "Next", "Cancel"}) {
                 QAbstractButton* b = ButtonOf(w, text);
                 firstShown.emplace_back(text, b && b->isVisible() && b->isEnabled());
             }
             ClickFirstRow(w);
         }},
        {enabled("Next"), [](QWidget* w) { ButtonOf(w, "Next")->click(); }},
        {enabled("OK"), [](QWidget* w) { ButtonOf(w, "OK")->click(); }},
    };
    EXPECT_TRUE(WithReleaseWindow(steps, [&] { return Download(); }));
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Preview", false}, {"Back", false}, {"Next", false}, {"Cancel", true}};
    EXPECT_EQ(firstShown, expected);
    EXPECT_EQ(ReadFile(Saved("Folder.jpg")), cover);
    EXPECT_TRUE(Messages().empty());
    // The second run would only add failures, or wait out the guard, when the window already
    // misbehaved in the first.
    if (HasFailure()) return;

    // Cancel in the window saves nothing.
    std::filesystem::remove(Saved("Folder.jpg"));
    const std::vector<WindowStep> cancel = {
        {enabled("Cancel"), [](QWidget* w) { ButtonOf(w, "Cancel")->click(); }}};
    EXPECT_FALSE(WithReleaseWindow(cancel, [&] { return Download(); }));
    EXPECT_FALSE(std::filesystem::exists(Saved("Folder.jpg")));
}

// A drawer that cannot take the cover is named in the failure.
TEST_F(CoverArtTest, ACoverThatCannotBeSavedIsAFailureNamingItsFile) {
    Search(Ok(TwoReleases()));
    Cover("g-one", Ok(Picture(40, 30)));
    Window(6, "0");
    Window(17);
    Window(17);
    Continue();
    // Home:Gone does not exist, and the last check makes sure that the failed save did not create
    // it. The search and the cover still succeed, so the only message is the one about saving.
    EXPECT_FALSE(DownloadCoverArt("Home:Gone", &record_));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Home:Gone/Folder.jpg"), std::string::npos) << Messages()[0];
    EXPECT_FALSE(std::filesystem::exists(home_ + "/Gone"));
}

TEST_F(CoverArtTest, TheReleaseWindowSaysHowManyReleasesWereFound) {
    std::string one = TwoReleases();
    // Cuts out the second release but leaves count="2" in the list's attributes. The heading must
    // still say 1, so its number has to come from the releases read and not from the count the
    // server claims.
    one.erase(one.find("<release id=\"r-two\""), one.find("</release-list>") - one.find("<release id=\"r-two\""));
    const struct {
        std::string answer;
        const char* heading;
    } cases[] = {
        {one, "There is 1 search result from the database.\nPlease pick one:"},
        {TwoReleases(), "There are 2 search results from the database.\nPlease pick one:"},
    };
    for (const auto& c : cases) {
        ClearAnswers();
        Search(Ok(c.answer));
        intuition::QueueScriptedAnswer({.cancel = true});
        EXPECT_FALSE(Download());
        std::vector<std::string> headings;
        for (const auto& request : intuition::RecordedRequests())
            if (request.kind == "window") headings.push_back(request.body);
        EXPECT_EQ(headings, std::vector<std::string>{c.heading});
    }
}

TEST_F(CoverArtTest, BackFromTheCoverLetsAnotherReleaseBeChosen) {
    std::string releases = TwoReleases();
    // The 15 characters are the bare "<release-group>", which only the second release has, as the
    // first one's tag carries an id. With an id of its own the second release can be asked for a
    // cover.
    releases.replace(releases.find("<release-group>"), 15, "<release-group id=\"g-two\">");
    Search(Ok(releases));
    Cover("g-one", Ok(Picture(40, 30)));
    const std::string second = Picture(20, 10);
    Cover("g-two", Ok(second));
    Window(6, "0");
    Window(17);  // the first release's cover
    Window(16);  // Back to the releases
    Window(6, "1");
    Window(17);
    Window(17);
    EXPECT_TRUE(Download());
    EXPECT_EQ(ReadFile(Saved("Folder.jpg")), second);
    // One search and two covers: going back reuses the list already read.
    EXPECT_EQ(server_.Requests().size(), 3u);
}

TEST_F(CoverArtTest, NothingFoundShowsTheTextsAsTheUserLeftThem) {
    Search(Ok("<metadata><release-list count=\"0\"/></metadata>"));
    Continue();
    EXPECT_FALSE(Download());
    ASSERT_EQ(Messages().size(), 1u);
    // The message shows the plain texts of the record, not their encoded query form.
    EXPECT_EQ(Messages()[0], "Could not find entry in database using:\n\nAlbum name: Rock & Roll\n\nArtist name: AC/DC");
    EXPECT_FALSE(std::filesystem::exists(Saved("Folder.jpg")));
}

TEST_F(CoverArtTest, AnswersThatAreNotXmlOrTooLargeOrMissingAreClearFailures) {
    struct Case {
        std::function<void()> serve;
        const char* message;
    };
    // 64 MiB, 67108864 bytes, is only announced in the header. The body sent is ten characters
    // long, so the refusal has to rest on the announced length.
    const std::string huge = std::to_string(64u << 20);
    const Case cases[] = {
        {[&] { Search(Ok("<metadata><release-list count=\"1\"><release")); }, "Could not parse XML file."},
        {[&] { Search("HTTP/1.0 200 OK\r\nContent-Length: " + huge + "\r\n\r\n<metadata>"); },
         "Could not download XML file.\n\nThe answer is too large."},
        {[&] { Search("HTTP/1.0 503 Service Unavailable\r\n\r\n"); },
         "Could not download XML file.\n\n503 Service Unavailable"},
    };
    for (const Case& c : cases) {
        ClearAnswers();
        c.serve();
        Continue();
        EXPECT_FALSE(Download());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_FALSE(std::filesystem::exists(Saved("Folder.jpg")));
    }
}

TEST_F(CoverArtTest, AServerThatIsGoneIsAClearFailure) {
    std::string gone;
    {
        // The inner block destroys the server while its address is kept, which leaves a port where
        // nothing listens any more.
        LoopbackHttpServer closed;
        gone = closed.HostPort();
    }
    setenv("ORVANE_MUSICBRAINZ_HOST", gone.c_str(), 1);
    Continue();
    EXPECT_FALSE(Download());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Could not download XML file.\n\n", 0), 0u) << Messages()[0];
    // The reason after the fixed text depends on the system, so only its presence is checked.
    EXPECT_GT(Messages()[0].size(), std::string("Could not download XML file.\n\n").size());
}

TEST_F(CoverArtTest, AnOverLongQueryIsRefusedBeforeAnyRequest) {
    // Each ampersand becomes three characters, so 127 of them would make a term of 381. The query
    // is refused while it is being built, and the server sees nothing.
    snprintf(AudioToWrite(&record_).cn_Album, sizeof(ContentAudio::cn_Album), "%s", std::string(127, '&').c_str());
    Continue();
    EXPECT_FALSE(Download());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Could not download XML file.", 0), 0u);
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(CoverArtTest, NoUsableCoverKeepsOkDisabled) {
    Search(Ok(TwoReleases()));
    struct Case {
        std::string answer;
        int errorRequesters;
    };
    const std::string huge = std::to_string(64u << 20);
    // A picture of 1 by 1 arrives properly and is turned down without a message; the two failed
    // downloads each bring up one requester.
    const Case cases[] = {
        {Ok(Picture(1, 1)), 0},
        {"HTTP/1.0 404 Not Found\r\n\r\n", 1},
        {"HTTP/1.0 200 OK\r\nContent-Length: " + huge + "\r\n\r\n" + std::string(9000, 'x'), 1},
    };
    for (const Case& c : cases) {
        ClearAnswers();
        Cover("g-one", c.answer);
        Window(6, "0");
        Window(17);
        // Queued between the two presses of gadget 17, because the requester appears while the
        // cover is being fetched.
        if (c.errorRequesters) Continue();
        Window(17);  // OK stays disabled: nothing happens
        Window(0, "return");
        // Neither the press nor the return has ended the window, so cancelling is what lets the
        // download come back with FALSE.
        intuition::QueueScriptedAnswer({.cancel = true});
        EXPECT_FALSE(Download());
        EXPECT_EQ(Messages().size(), std::size_t(c.errorRequesters));
        EXPECT_FALSE(std::filesystem::exists(Saved("Folder.jpg")));
        if (c.errorRequesters) {
            // A failed download must not leave a partial preview file behind.
            EXPECT_FALSE(std::filesystem::exists(Temporary("OV1_MBP")));
        }
    }
    // Messages are cleared at the start of each round, so this is the requester of the last case,
    // the over-large cover.
    EXPECT_EQ(Messages()[0].rfind("Could not download file.\n\n", 0), 0u) << Messages()[0];
}

TEST_F(CoverArtTest, OnlyMp3AndFlacFilesAreLookedUp) {
    snprintf(record_.cn_TypeText, sizeof record_.cn_TypeText, "WAVE");
    Continue();
    EXPECT_FALSE(Download());
    // The type text is still "WAVE" here, yet the message is "No files selected.", which shows
    // that the entry type is checked before the file type.
    record_.cn_EntryType = 2;
    Continue();
    EXPECT_FALSE(Download());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"File is not an MP3 or FLAC.", "No files selected."}));
    EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
