// The tree of the file operations' tests with the shown drawer data:Fix
// and answers queued for the requesters to come.
#pragma once

#include <cstring>

#include "browse/browse_services.h"
#include "fileops/fileops_fixture.h"
#include "platform/intuition/scripted.h"

class ShownDrawerTest : public FileopsTree {
protected:
    // Shows data:Fix with the named entries selected.
    void Show(std::initializer_list<const char*> names) {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows(names);
    }
    static void Answer(LONG number, const std::string& text = "") {
        intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{number, text});
    }
};
