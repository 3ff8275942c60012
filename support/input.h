// input.device, held open so that the program can read the qualifier keys
// held at the moment (devices::PeekQualifier through IInput).
#pragma once

#include "platform/exec/io.h"
#include "platform/intuition/inputevent.h"

extern exec::MsgPort* Vek_InputMP;
extern exec::IOStdReq* Vek_InputIO;
extern BOOL Vek_InputDeviceOpen;
extern exec::Device* InputBase;
extern exec::Interface* IInput;
extern intuition::InputEvent* Vek_InputEvent;

BOOL Vek_OpenInputDevice();
void Vek_CloseInputDevice();
