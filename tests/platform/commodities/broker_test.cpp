// Brokers, hot keys, commands and the messages a copy receives, without a
// display: the broker works and the missing hot key is reported once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/private_runtime_dir.h"
#include "common/private_system_tree.h"
#include "platform/commodities/commodities.h"
#include "platform/commodities/hotkey_grab.h"
#include "platform/exec/exec.h"

namespace {

using namespace commodities;
using namespace intuition;

// Checks how commodities objects behave when no X display can be reached. The Broker fixture owns
// one message port and one broker; tests attach filters, feed events through RouteInputEvent or
// commands through BrokerCommand, and collect what arrives with drain, which also answers it.
// Complaints about hot keys that could not be grabbed are gathered in gReports by a callback
// installed before main runs. Messages have to be answered before the port goes away, and TearDown
// checks that none is left over.
std::vector<std::string> gReports;

// Every test runs in a process of its own, without a display and with a
// private runtime directory for the names of unique brokers.
const bool kSetUp = [] {
    unsetenv("DISPLAY");
    orv_test::UsePrivateRuntimeDir("cxtest");
    // Static objects of one source file are initialised from top to bottom, so gReports exists
    // before this callback can use it. The text is copied into a string at once.
    SetHotKeyFailureReporter([](const char* text) { gReports.emplace_back(text); });
    return true;
}();

// Holds plain copies of a message's values, so they can be compared after the message has been
// answered.
struct Received {
    ULONG type;
    LONG id;
    bool hasEvent;
    UWORD code;
};

// Empties the port and answers what it takes. Data is read before ReplyMsg, since an answered
// message is freed and its event must not be touched again. Command messages carry no event and
// get code 0.
std::vector<Received> drain(exec::MsgPort* port) {
    std::vector<Received> out;
    while (auto* m = reinterpret_cast<CxMsg*>(exec::GetMsg(port))) {
        InputEvent* ie = CxMsgData(m);
        out.push_back({CxMsgType(m), CxMsgID(m), ie != nullptr, ie ? ie->ie_Code : UWORD(0)});
        exec::ReplyMsg(reinterpret_cast<exec::Message*>(m));
    }
    return out;
}

class Broker : public ::testing::Test {
protected:
    void SetUp() override { port = exec::CreateMsgPort(); }
    // Deletes the broker first so that nothing new arrives, then answers what is still waiting,
    // and only then deletes the port. A test that deletes the broker itself has to replace the
    // pointer or set it to null, or it would be deleted twice.
    void TearDown() override {
        DeleteCxObjAll(broker);
        drain(port);
        exec::DeleteMsgPort(port);
        EXPECT_EQ(PendingCxMessages(), 0u) << "answered messages are freed";
    }
    // Returns null when the broker is refused, with the reason in error if the caller asks for it.
    // COF_SHOW_HIDE is set because the appear and disappear commands are turned down without it.
    CxObj* make(const char* name, WORD unique = NBU_UNIQUE | NBU_NOTIFY, LONG* error = nullptr,
                exec::MsgPort* to = nullptr) {
        NewBroker nb;
        nb.nb_Name = name;
        nb.nb_Title = name;
        nb.nb_Descr = "Every drawer at hand";
        nb.nb_Unique = unique;
        nb.nb_Flags = COF_SHOW_HIDE;
        nb.nb_Port = to ? to : port;
        LONG ignored;
        return CxBroker(&nb, error ? error : &ignored);
    }
    exec::MsgPort* port = nullptr;
    CxObj* broker = nullptr;
};

TEST_F(Broker, HotKeySendsItsIdAndSwallowsTheKeyOnlyWhileActive) {
    broker = make("Orvane");
    ASSERT_NE(broker, nullptr);
    CxObj* filter = HotKey("rawkey -capslock lcommand e", port, 1);
    EXPECT_EQ(CxObjError(filter), 0);
    AttachCxObj(broker, filter);
    EXPECT_EQ(CxObjError(filter), 0) << "a hot key that cannot be grabbed is no error of the filter";

    InputEvent press;
    press.ie_Class = IECLASS_RAWKEY;
    press.ie_Code = 0x12;
    // Caps Lock is down here on purpose: "-capslock" in the description makes the filter ignore
    // it, so the press still matches.
    press.ie_Qualifier = IEQUALIFIER_LCOMMAND | IEQUALIFIER_CAPSLOCK;
    EXPECT_FALSE(RouteInputEvent(press)) << "a new broker is inactive";
    EXPECT_TRUE(drain(port).empty());

    EXPECT_EQ(ActivateCxObj(broker, TRUE), 0);
    // True means the event was swallowed, false that it passes on to others; the port tells
    // separately whether a message was sent.
    EXPECT_TRUE(RouteInputEvent(press));
    auto got = drain(port);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, CXM_IEVENT);
    EXPECT_EQ(got[0].id, 1);
    EXPECT_TRUE(got[0].hasEvent);
    EXPECT_EQ(got[0].code, 0x12);

    InputEvent other = press;
    other.ie_Code = 0x13;
    EXPECT_FALSE(RouteInputEvent(other));
    EXPECT_TRUE(drain(port).empty());

    EXPECT_EQ(ActivateCxObj(broker, FALSE), 1) << "disable answers the previous state";
    EXPECT_FALSE(RouteInputEvent(press));
    EXPECT_TRUE(drain(port).empty());

    // The filter itself switched off, under an active broker.
    ActivateCxObj(broker, TRUE);
    // The answer 1 shows that a filter starts out active, unlike a broker.
    EXPECT_EQ(ActivateCxObj(filter, FALSE), 1);
    EXPECT_FALSE(RouteInputEvent(press)) << "a filter switched off neither fires nor swallows";
    EXPECT_TRUE(drain(port).empty());
    ActivateCxObj(filter, TRUE);
    EXPECT_TRUE(RouteInputEvent(press));
    EXPECT_EQ(drain(port).size(), 1u);
    ActivateCxObj(broker, FALSE);

    ASSERT_EQ(gReports.size(), 1u) << "the missing display is reported once";
    EXPECT_NE(gReports[0].find("runs without it"), std::string::npos);
    ActivateCxObj(broker, TRUE);
    // Attached while the broker is active, so a grab is due at once; a second key without a
    // display must not add a second report.
    AttachCxObj(broker, HotKey("ctrl f1", port, 2));
    EXPECT_EQ(gReports.size(), 1u);
}

TEST_F(Broker, UniqueNamesAreRefusedAndTheFirstBrokerIsTold) {
    broker = make("Orvane");
    ASSERT_NE(broker, nullptr);
    // The refused broker gets a port of its own, so that the notice found on the first port can
    // only be meant for the first broker.
    exec::MsgPort* second = exec::CreateMsgPort();
    LONG error = -1;
    EXPECT_EQ(make("ORVANE", NBU_UNIQUE | NBU_NOTIFY, &error, second), nullptr) << "names compare without case";
    EXPECT_EQ(error, CBERR_DUP);
    auto told = drain(port);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, CXM_COMMAND);
    EXPECT_EQ(told[0].id, CXCMD_UNIQUE);

    EXPECT_EQ(make("Orvane", NBU_UNIQUE, &error, second), nullptr);
    EXPECT_TRUE(drain(port).empty()) << "without NBU_NOTIFY the first broker is not told";

    // An unused name, so only the version can be the reason for the refusal.
    NewBroker old;
    old.nb_Version = 4;
    old.nb_Name = "Other";
    EXPECT_EQ(CxBroker(&old, &error), nullptr);
    EXPECT_EQ(error, CBERR_VERSION);

    DeleteCxObjAll(broker);
    broker = make("Orvane", NBU_UNIQUE, &error);
    EXPECT_NE(broker, nullptr) << "a deleted broker gives its name back";
    EXPECT_EQ(error, CBERR_OK);
    exec::DeleteMsgPort(second);
}

// Copies of one session see each other's unique names; a namespace built on
// a runtime directory of its own (a second session, or a test's private
// tree) neither sees nor takes the names of the environment's session.
TEST_F(Broker, AUniqueNameIsHeldInTheRuntimeDirectoryOfTheNamespaceInUse) {
    namespace fs = std::filesystem;
    PrivateSystemTreePaths tree;
    // A fatal failure inside a helper returns only from that helper; this wrapper stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(MakePrivateSystemTree("cx", tree));
    broker = make("Orvane");
    ASSERT_NE(broker, nullptr);
    // The lock file is named after the lower-case broker name with two hex digits per byte: o is
    // 6f, r is 72, up to e as 65. Names differing only in case therefore meet in the same file.
    const auto held = [](const std::string& runtime) {
        std::error_code ec;
        return fs::exists(runtime + "/commodities/" + "6f7276616e65.lock", ec);  // "orvane"
    };
    EXPECT_TRUE(held(tree.tmp + "/root/run"));
    EXPECT_FALSE(held(std::getenv("ORVANE_RUNTIME_DIR")));
    // The broker goes before the tree that holds its lock file is removed, and the null pointer
    // keeps TearDown from deleting it again.
    DeleteCxObjAll(broker);
    broker = nullptr;
    fs::remove_all(tree.tmp);
}

TEST_F(Broker, CommandsReachTheBrokerAndShowHideNeedsTheFlag) {
    broker = make("Orvane");
    for (LONG cmd : {CXCMD_DISABLE, CXCMD_ENABLE, CXCMD_APPEAR, CXCMD_DISAPPEAR, CXCMD_KILL})
        EXPECT_TRUE(BrokerCommand("Orvane", cmd)) << cmd;
    auto got = drain(port);
    ASSERT_EQ(got.size(), 5u);
    // Compared as bare numbers so that a change to the constants is noticed; the replies come in
    // sending order, with appear third.
    EXPECT_EQ(got[0].id, 15);
    EXPECT_EQ(got[2].id, 19);
    EXPECT_EQ(got[4].id, 23);
    for (const Received& r : got) {
        EXPECT_EQ(r.type, CXM_COMMAND);
        EXPECT_FALSE(r.hasEvent);
    }
    EXPECT_FALSE(BrokerCommand("Nobody", CXCMD_KILL));

    NewBroker plain;
    plain.nb_Name = "Plain";
    plain.nb_Port = port;
    LONG error;
    CxObj* noShowHide = CxBroker(&plain, &error);
    ASSERT_NE(noShowHide, nullptr);
    EXPECT_FALSE(BrokerCommand("Plain", CXCMD_APPEAR));
    EXPECT_TRUE(BrokerCommand("Plain", CXCMD_KILL));
    // Just the kill command arrived: the refused appear left no message behind.
    EXPECT_EQ(drain(port).size(), 1u);
    DeleteCxObjAll(noShowHide);
}

TEST_F(Broker, MessagesLeftUnansweredAreCountedUntilAnswered) {
    broker = make("Orvane");
    BrokerCommand("Orvane", CXCMD_KILL);
    BrokerCommand("Orvane", CXCMD_KILL);
    EXPECT_EQ(PendingCxMessages(), 2u);
    drain(port);
    EXPECT_EQ(PendingCxMessages(), 0u);
}

TEST(CxObjects, ErrorsTellBadDescriptionsAndMissingObjects) {
    // The unknown key name sets an error on the object; an object is still returned and has to be
    // deleted.
    CxObj* bad = HotKey("rawkey lcommand nosuchkey", nullptr, 1);
    EXPECT_EQ(CxObjError(bad) & COERR_BADFILTER, COERR_BADFILTER);
    DeleteCxObjAll(bad);

    CxObj* filter = CxFilter("ctrl e");
    // Attaching to nothing leaves its error on the filter, where it stays until cleared.
    AttachCxObj(filter, nullptr);
    EXPECT_EQ(CxObjError(filter), COERR_NULLATTACH);
    ClearCxObjError(filter);
    EXPECT_EQ(CxObjError(filter), 0);
    EXPECT_EQ(CxObjError(nullptr), COERR_ISNULL);
    EXPECT_EQ(CxObjType(filter), CX_FILTER);
    DeleteCxObjAll(filter);
}

}  // namespace
