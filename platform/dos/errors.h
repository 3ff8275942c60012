// AmigaDOS error codes, IoErr and the English fault texts.
// The numbers are the ones users and scripts know; they must not change.
#pragma once

#include "platform/exec/types.h"

namespace dos {

constexpr LONG ERROR_NO_FREE_STORE = 103;
constexpr LONG ERROR_TASK_TABLE_FULL = 105;
constexpr LONG ERROR_BAD_TEMPLATE = 114;
constexpr LONG ERROR_BAD_NUMBER = 115;
constexpr LONG ERROR_REQUIRED_ARG_MISSING = 116;
constexpr LONG ERROR_KEY_NEEDS_ARG = 117;
constexpr LONG ERROR_TOO_MANY_ARGS = 118;
constexpr LONG ERROR_UNMATCHED_QUOTES = 119;
constexpr LONG ERROR_LINE_TOO_LONG = 120;
constexpr LONG ERROR_FILE_NOT_OBJECT = 121;
constexpr LONG ERROR_OBJECT_IN_USE = 202;
constexpr LONG ERROR_OBJECT_EXISTS = 203;
constexpr LONG ERROR_DIR_NOT_FOUND = 204;
constexpr LONG ERROR_OBJECT_NOT_FOUND = 205;
constexpr LONG ERROR_BAD_STREAM_NAME = 206;
constexpr LONG ERROR_OBJECT_TOO_LARGE = 207;
constexpr LONG ERROR_ACTION_NOT_KNOWN = 209;
constexpr LONG ERROR_INVALID_COMPONENT_NAME = 210;
constexpr LONG ERROR_INVALID_LOCK = 211;
constexpr LONG ERROR_OBJECT_WRONG_TYPE = 212;
constexpr LONG ERROR_DISK_NOT_VALIDATED = 213;
constexpr LONG ERROR_DISK_WRITE_PROTECTED = 214;
constexpr LONG ERROR_RENAME_ACROSS_DEVICES = 215;
constexpr LONG ERROR_DIRECTORY_NOT_EMPTY = 216;
constexpr LONG ERROR_TOO_MANY_LEVELS = 217;
constexpr LONG ERROR_DEVICE_NOT_MOUNTED = 218;
constexpr LONG ERROR_SEEK_ERROR = 219;
constexpr LONG ERROR_COMMENT_TOO_BIG = 220;
constexpr LONG ERROR_DISK_FULL = 221;
constexpr LONG ERROR_DELETE_PROTECTED = 222;
constexpr LONG ERROR_WRITE_PROTECTED = 223;
constexpr LONG ERROR_READ_PROTECTED = 224;
constexpr LONG ERROR_NOT_A_DOS_DISK = 225;
constexpr LONG ERROR_NO_DISK = 226;
constexpr LONG ERROR_NO_MORE_ENTRIES = 232;
constexpr LONG ERROR_IS_SOFT_LINK = 233;
constexpr LONG ERROR_OBJECT_LINKED = 234;
constexpr LONG ERROR_NOT_IMPLEMENTED = 236;
constexpr LONG ERROR_BUFFER_OVERFLOW = 303;
constexpr LONG ERROR_BREAK = 304;
constexpr LONG ERROR_NOT_EXECUTABLE = 305;
// Ours: a path longer than the program's 1024-byte paths is refused, never cut.
constexpr LONG ERROR_PATH_TOO_LONG = 260;
// Ours: a server turned the user name or password of a network drawer down.
constexpr LONG ERROR_LOGIN_REFUSED = 261;
// Ours: the server of a network drawer cannot be reached at all.
constexpr LONG ERROR_SERVER_UNREACHABLE = 262;
// Ours: the server of a network drawer stopped answering or went away.
constexpr LONG ERROR_CONNECTION_LOST = 263;

// The longest Amiga path the program handles, in bytes, without the NUL.
constexpr size_t MAX_PATH_BYTES = 1024;

// Return codes of commands and scripts.
constexpr LONG RETURN_OK = 0;
constexpr LONG RETURN_WARN = 5;
constexpr LONG RETURN_ERROR = 10;
constexpr LONG RETURN_FAIL = 20;

// The calling task's last DOS error (its pr_Result2).
LONG IoErr();
// Sets the calling task's error; returns the previous one.
LONG SetIoErr(LONG code);

// The AmigaDOS error for a host errno value.
LONG ErrorFromErrno(int err);
// Maps errno to an AmigaDOS error, sets IoErr to it and returns it.
LONG SetIoErrFromErrno(int err);

// The English text of a DOS error, or nullptr when the code has none.
const char* FaultText(LONG code);

// Writes "header: text" (or just the text without a header) into buffer,
// cut at a character boundary to fit len bytes with the NUL. Unknown codes
// read "Error code <n>". Returns the length written; 0 for code 0.
LONG Fault(LONG code, CONST_STRPTR header, STRPTR buffer, LONG len);
// Prints the fault line to the task's output; FALSE when code is 0.
BOOL PrintFault(LONG code, CONST_STRPTR header);

}  // namespace dos
