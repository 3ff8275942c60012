/*
 * Defines the shared font pointer, nullptr until another one is set.
 */
#include "support/system_font.h"

graphics::TextAttr* Vek_SystemFont = nullptr;
