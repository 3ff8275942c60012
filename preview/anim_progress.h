// The progress window of an animation whose frames are loading: the frame
// count, a gauge and Cancel; opened on the first frame, when the count is
// known, and closed a tenth of a second after the last.
#pragma once

#include "platform/exec/types.h"

class AnimLoadProgress {
public:
    // With shown FALSE nothing opens and no frame cancels.
    explicit AnimLoadProgress(BOOL shown) : shown_(shown) {}
    ~AnimLoadProgress();
    AnimLoadProgress(const AnimLoadProgress&) = delete;
    AnimLoadProgress& operator=(const AnimLoadProgress&) = delete;

    // After each frame: the gauge moves; FALSE once the user cancelled.
    bool FrameLoaded();

private:
    void Open();

    BOOL shown_;
    bool open_ = false;
};
