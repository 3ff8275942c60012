// Whether the sound page offers Pause is decided once at start, from the
// sound datatype installed in CLASSES:DataTypes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/private_system_tree.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "preview/preview_services.h"
#include "preview/sound_datatype_probe.h"

namespace {

class SoundDatatypeAtStart : public PrivateSystemTree {
protected:
    SoundDatatypeAtStart() : PrivateSystemTree("sounddt-start") {}

    void SetUp() override {
        PrivateSystemTree::SetUp();
        FoundEnhancerSoundDatatype = FALSE;
        // The tree's SYS: has no Classes drawer: made here, CLASSES: is assigned to it as at start.
        drawer_ = tmp_ + "/root/System/Classes/DataTypes";
        std::filesystem::create_directories(drawer_);
        ASSERT_TRUE(dos::AssignLock("CLASSES", dos::Lock("SYS:Classes", dos::SHARED_LOCK)));
    }
    void TearDown() override {
        FoundEnhancerSoundDatatype = FALSE;
        PrivateSystemTree::TearDown();
    }
    void Install(const char* version) {
        std::ofstream(drawer_ + "/sound.datatype")
            << "$VER: sound.datatype " << version << " (15.12.2026) A-Eon Technology Limited\n";
    }

    std::string drawer_;
};

TEST_F(SoundDatatypeAtStart, OneThatPausesIsFound) {
    Install("54.6");
    CheckSoundDatatypeVersion();
    EXPECT_TRUE(FoundEnhancerSoundDatatype);
}

TEST_F(SoundDatatypeAtStart, AnOlderOneOrNoneLeavesStop) {
    CheckSoundDatatypeVersion();
    EXPECT_FALSE(FoundEnhancerSoundDatatype) << "no datatype installed";
    Install("54.5");
    CheckSoundDatatypeVersion();
    EXPECT_FALSE(FoundEnhancerSoundDatatype) << "54.5";
}

}  // namespace
