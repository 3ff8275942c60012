// The ARexx command handlers and what they share. Every handler is named
// rexx_ followed by the handler column of app/arexx_command_table.h (for
// example rexx_ChangePath for CHANGEPATH) and follows the same rules:
//  - it starts with RC 0 and the empty result (ARexxAnswerEmpty, or
//    ARexxWindowIsOpen for a command that acts only on the open window);
//  - with no main window, or a required argument missing, it does nothing
//    and still answers RC 0 with the empty result;
//  - RC2 stays 0;
//  - work that must not run inside the ARexx step goes to the main loop
//    through DeferARexxCommand (app/arexx_deferred.h);
//  - a text answer is formatted whole into ARexxReply (ARexxAnswerText,
//    ARexxAnswerNumber); the class copies it before the next command runs.
#pragma once

#include <cstdint>

#include "app/arexx_command_table.h"
#include "platform/gadgets/arexx.h"

#define ORV_DECLARE_AREXX_HANDLER(word, handler, id, argTemplate) \
    void rexx_##handler(gadgets::ARexxCmd* cmd, gadgets::RexxMsg* msg);
ORV_AREXX_COMMANDS(ORV_DECLARE_AREXX_HANDLER)
#undef ORV_DECLARE_AREXX_HANDLER

// The result buffer every command shares.
constexpr size_t AREXX_REPLY_SIZE = 1024;
extern char ARexxReply[AREXX_REPLY_SIZE];

// RC 0 and the constant empty result.
void ARexxAnswerEmpty(gadgets::ARexxCmd* cmd);
// RC 0 and the empty result; TRUE when the main window is open, i.e. when a
// command whose row says "window" may act.
bool ARexxWindowIsOpen(gadgets::ARexxCmd* cmd);
// Copies text into ARexxReply (at most 1023 characters) and answers it with RC 0.
void ARexxAnswerText(gadgets::ARexxCmd* cmd, const char* text);
// Answers an unsigned number, every digit, with RC 0.
void ARexxAnswerNumber(gadgets::ARexxCmd* cmd, uint64_t number);
// RC 10 and the empty result: the answer of a query that needs the window.
void ARexxAnswerNoWindow(gadgets::ARexxCmd* cmd);

// The arguments as the class filled them, by their position in the template;
// an argument that was not given is nullptr (or false for a switch).
const char* ARexxArgText(const gadgets::ARexxCmd* cmd, int slot);        // /K
const LONG* ARexxArgNumber(const gadgets::ARexxCmd* cmd, int slot);      // /N
bool ARexxArgSwitch(const gadgets::ARexxCmd* cmd, int slot);              // /S
const char* const* ARexxArgList(const gadgets::ARexxCmd* cmd, int slot);  // /M: nullptr-terminated
