// Notification: the task's signal arrives for changes in the watched drawer.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "dos_tree.h"
#include "platform/exec/exec.h"

using namespace dos;

namespace {

// Waits up to two seconds for the signal; true when it came.
bool SignalArrives(BYTE sig) {
    ULONG mask = 1u << sig;
    for (int i = 0; i < 200; ++i) {
        if (exec::SetSignal(0, mask) & mask) {
            exec::SetSignal(0, mask);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A drawer whose entries take as much room as the watch of a large one
// needs (long names: the room grows with them on most file systems).
void MakeLargeDrawer(const std::string& dir) {
    std::filesystem::create_directories(dir);
    const std::string stem = dir + "/" + std::string(100, 'n');
    struct stat st {};
    for (int i = 0; i < 200000 && ::stat(dir.c_str(), &st) == 0 && st.st_size < 256 * 1024; ++i)
        std::ofstream(stem + std::to_string(i));
}

}  // namespace

TEST_F(DosTree, NotifyOnCreateChangeAndDelete) {
    std::filesystem::create_directories(Host("data/watched"));
    BYTE sig = exec::AllocSignal(-1);
    ASSERT_GE(sig, 0);
    NotifyRequest nr;
    nr.nr_Name = "DH1:watched";
    nr.nr_Flags = NRF_SEND_SIGNAL | 0x1000;
    nr.nr_Task = exec::FindTask(nullptr);
    nr.nr_SignalNum = static_cast<UBYTE>(sig);
    ASSERT_TRUE(StartNotify(&nr));
    EXPECT_FALSE(StartNotify(&nr)) << "already active";

    WriteHost("data/watched/new", "1");
    EXPECT_TRUE(SignalArrives(sig)) << "created";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    exec::SetSignal(0, 1u << sig);
    WriteHost("data/watched/new", "22");
    EXPECT_TRUE(SignalArrives(sig)) << "changed";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    exec::SetSignal(0, 1u << sig);
    std::filesystem::remove(Host("data/watched/new"));
    EXPECT_TRUE(SignalArrives(sig)) << "deleted";

    EndNotify(&nr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    exec::SetSignal(0, 1u << sig);
    WriteHost("data/watched/after", "1");
    EXPECT_FALSE(SignalArrives(sig)) << "ended";
    exec::FreeSignal(sig);
}

TEST_F(DosTree, NotifyOnOneFileAndUnwatchablePaths) {
    BYTE sig = exec::AllocSignal(-1);
    NotifyRequest nr;
    nr.nr_Name = "DH1:single";
    nr.nr_Flags = NRF_SEND_SIGNAL;
    nr.nr_SignalNum = static_cast<UBYTE>(sig);
    ASSERT_TRUE(StartNotify(&nr)) << "a file that does not exist yet can be watched";
    WriteHost("data/other", "1");
    EXPECT_FALSE(SignalArrives(sig)) << "another name in the drawer";
    WriteHost("data/single", "1");
    EXPECT_TRUE(SignalArrives(sig));
    EndNotify(&nr);

    NotifyRequest bad;
    bad.nr_Name = "NoSuchVolume:x";
    bad.nr_Flags = NRF_SEND_SIGNAL;
    bad.nr_SignalNum = static_cast<UBYTE>(sig);
    EXPECT_FALSE(StartNotify(&bad));
    EXPECT_EQ(IoErr(), ERROR_DEVICE_NOT_MOUNTED);
    bad.nr_Name = "DH1:missing/x";
    EXPECT_FALSE(StartNotify(&bad));
    exec::FreeSignal(sig);
}

// A large drawer's watch is set from a thread of its own (the kernel marks
// each of its entries meanwhile): changes are signalled once it is in
// place, a watch ended before then is ended for good, and a small drawer
// is watched at once.
TEST_F(DosTree, ALargeDrawerIsWatchedFromAThreadOfItsOwn) {
    MakeLargeDrawer(Host("data/large"));
    std::filesystem::create_directories(Host("data/small"));
    BYTE sig = exec::AllocSignal(-1);
    ASSERT_GE(sig, 0);
    NotifyRequest nr;
    nr.nr_Name = "DH1:large";
    nr.nr_Flags = NRF_SEND_SIGNAL;
    nr.nr_SignalNum = static_cast<UBYTE>(sig);
    const ULONG before = WatchesSetInBackground();
    ASSERT_TRUE(StartNotifyInBackground(&nr));
    EXPECT_EQ(WatchesSetInBackground(), before + 1);
    EXPECT_FALSE(StartNotifyInBackground(&nr)) << "already active";
    for (int i = 0; i < 100 && !NotifyInPlace(&nr, 100); ++i) {
    }
    ASSERT_TRUE(NotifyInPlace(&nr, 0));
    WriteHost("data/large/new", "1");
    EXPECT_TRUE(SignalArrives(sig)) << "created";
    EndNotify(&nr);

    ASSERT_TRUE(StartNotifyInBackground(&nr));
    EndNotify(&nr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    exec::SetSignal(0, 1u << sig);
    WriteHost("data/large/later", "1");
    EXPECT_FALSE(SignalArrives(sig)) << "ended before its watch was set";

    nr.nr_Name = "DH1:small";
    ASSERT_TRUE(StartNotifyInBackground(&nr));
    EXPECT_TRUE(NotifyInPlace(&nr, 0));
    EXPECT_EQ(WatchesSetInBackground(), before + 2);
    WriteHost("data/small/new", "1");
    EXPECT_TRUE(SignalArrives(sig)) << "created in the small drawer";
    EndNotify(&nr);
    exec::FreeSignal(sig);
}

// Only signal notification is offered; a request says so, names what it
// watches while active, and with the initial flag signals at once.
TEST_F(DosTree, NotifyRequestsAreCheckedAndSignalAtOnceWhenAsked) {
    std::filesystem::create_directories(Host("data/watched"));
    BYTE sig = exec::AllocSignal(-1);
    ASSERT_GE(sig, 0);
    EXPECT_FALSE(StartNotify(nullptr));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    NotifyRequest nr;
    nr.nr_SignalNum = static_cast<UBYTE>(sig);
    nr.nr_Task = exec::FindTask(nullptr);
    nr.nr_Flags = NRF_SEND_SIGNAL;
    EXPECT_FALSE(StartNotify(&nr)) << "no name";
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    nr.nr_Name = "DH1:watched";
    for (ULONG flags : {ULONG(0), ULONG(NRF_SEND_MESSAGE), ULONG(NRF_SEND_MESSAGE | NRF_SEND_SIGNAL)}) {
        nr.nr_Flags = flags;
        EXPECT_FALSE(StartNotify(&nr)) << flags;
        EXPECT_EQ(IoErr(), ERROR_NOT_IMPLEMENTED) << flags;
    }
    EXPECT_EQ(nr.nr_FullName, nullptr);

    exec::SetSignal(0, 1u << sig);
    nr.nr_Flags = NRF_SEND_SIGNAL | NRF_NOTIFY_INITIAL;
    ASSERT_TRUE(StartNotify(&nr));
    EXPECT_EQ(IoErr(), 0);
    EXPECT_TRUE(exec::SetSignal(0, 1u << sig) & (1u << sig)) << "signalled as it starts";
    ASSERT_NE(nr.nr_FullName, nullptr);
    EXPECT_EQ(std::filesystem::path(nr.nr_FullName), std::filesystem::path(Host("data/watched")));
    EXPECT_FALSE(StartNotify(&nr));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    EndNotify(&nr);
    EXPECT_EQ(nr.nr_FullName, nullptr);

    nr.nr_Flags = NRF_SEND_SIGNAL;
    ASSERT_TRUE(StartNotify(&nr)) << "a request ended may start again";
    EXPECT_FALSE(exec::SetSignal(0, 1u << sig) & (1u << sig)) << "no signal unless asked for";
    EndNotify(&nr);
    exec::FreeSignal(sig);
}

// Requests on one drawer share its watch: ending one leaves the others
// signalled, and the one ended hears nothing more.
TEST_F(DosTree, EndingOneRequestKeepsTheOthersOnItsDrawer) {
    BYTE drawerSig = exec::AllocSignal(-1);
    BYTE fileSig = exec::AllocSignal(-1);
    ASSERT_GE(drawerSig, 0);
    ASSERT_GE(fileSig, 0);
    NotifyRequest drawer;
    drawer.nr_Name = "DH1:";
    drawer.nr_Flags = NRF_SEND_SIGNAL;
    drawer.nr_SignalNum = static_cast<UBYTE>(drawerSig);
    NotifyRequest file;
    file.nr_Name = "DH1:single";
    file.nr_Flags = NRF_SEND_SIGNAL;
    file.nr_SignalNum = static_cast<UBYTE>(fileSig);
    ASSERT_TRUE(StartNotify(&drawer));
    ASSERT_TRUE(StartNotify(&file));
    WriteHost("data/single", "1");
    EXPECT_TRUE(SignalArrives(fileSig));
    EXPECT_TRUE(SignalArrives(drawerSig));

    EndNotify(&file);
    EXPECT_EQ(file.nr_FullName, nullptr);
    exec::SetSignal(0, 1u << fileSig);  // the last ones before the end
    WriteHost("data/single", "22");
    EXPECT_TRUE(SignalArrives(drawerSig)) << "the drawer's request still holds the watch";
    WriteHost("data/later", "1");  // signalled after every event before it
    EXPECT_TRUE(SignalArrives(drawerSig));
    EXPECT_FALSE(exec::SetSignal(0, 1u << fileSig) & (1u << fileSig)) << "the ended request is not signalled";
    EndNotify(&drawer);
    EndNotify(&drawer);  // a second end changes nothing
    exec::FreeSignal(fileSig);
    exec::FreeSignal(drawerSig);
}
