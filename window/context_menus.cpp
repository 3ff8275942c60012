#include "window/context_menus.h"

#define ORV_DEFINE_CONTEXT_MENU(name) intuition::Object* name = nullptr;
ORV_CONTEXT_MENUS(ORV_DEFINE_CONTEXT_MENU)
