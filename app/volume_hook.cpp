// The live hook of the sound preview's volume slider.
#include "app/hooks.h"
#include "platform/gadgets/slider.h"

IPTR VolumeSliderHookFunc(utility::Hook*, APTR, APTR tagList) {
    return utility::GetTagData(gadgets::SLIDER_Level, 0, static_cast<const utility::TagItem*>(tagList));
}
