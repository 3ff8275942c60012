// The window of a requester that shows its picture: the 64 by 64 picture at
// the left of a column of the caller's parts, the row of buttons under them
// at its natural height, and a margin all round.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "support/requester_window.h"

// The side of the square a requester's picture takes (text requesters' too).
constexpr LONG kRequesterPictureSide = 64;

// A layout group in the given orientation with the layout class's defaults.
intuition::Object* NewPlainLayout(LONG orientation);

struct PictureRequesterLook {
    LONG pictureSlot = -1;            // of ImgObjects; blank outside the table
    CONST_STRPTR heading = nullptr;   // a group frame with this label round picture and column; none when nullptr
    LONG gap = 0;                     // pixels between the picture and the column
    LONG columnMinWidth = 0;
    RequesterWindowLook window;
};

// The window object, its outermost layout into *root; nullptr when a part
// could not be made, and column and buttonRow are then disposed with the rest.
intuition::Object* NewPictureRequester(intuition::Object* column, intuition::Object* buttonRow,
                                       const PictureRequesterLook& look, intuition::Object** root = nullptr);
