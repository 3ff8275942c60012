// Vek_ProgressBar: a private image class that draws a bar filled to a
// percentage inside a recessed frame, optionally with the percentage as text.
// Whoever holds the image draws it (DrawImageState).
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

constexpr utility::Tag PROGRESSBAR_Screen = 0x84002001;   // intuition::Screen*, IS
constexpr utility::Tag PROGRESSBAR_Percent = 0x84002002;  // LONG, IS: 0 to 100
constexpr utility::Tag PROGRESSBAR_ShowText = 0x84002003; // BOOL (16 bits kept), IS

extern intuition::Class* Vek_ProgressBarClass;  // nullptr until Vek_ProgressBar_Init

// Makes the class (superclass "imageclass"); FALSE when it cannot be made.
BOOL Vek_ProgressBar_Init();
void Vek_ProgressBar_ShutDown();
