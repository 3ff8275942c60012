// Stream handlers: names like "CON:0/0/640/200/Title/AUTO" and "URL:link"
// that Open makes into a stream rather than a file. The handle reads and
// writes the stream, and a command given it through SystemTags uses it as
// its standard input and output.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace dos {

// Opens the stream for the text after the colon; answers a host descriptor
// that the handle then owns, or -1 with IoErr set.
using StreamOpener = int (*)(const std::string& rest, LONG mode);

struct StreamHandler {
    StreamOpener open = nullptr;
    // Line reads end at a CR as well as at an LF, the ending kept, as
    // network peers end their lines with either.
    bool linesEndAtCR = false;
};

// Adds (or replaces) the handler of a device name given without the colon.
// CON: (the console window), URL: (the desktop's opener) and TCP:host/port
// (a client connection) are built in.
void AddStreamHandler(const std::string& device, StreamHandler handler);

namespace detail {
// The handler of a name, with the text after the colon; no opener for a file name.
StreamHandler FindStreamHandler(const std::string& name, std::string& rest);
int OpenConsoleStream(const std::string& rest, LONG mode);
int OpenUrlStream(const std::string& rest, LONG mode);
int OpenTcpStream(const std::string& rest, LONG mode);
// Collects a started helper's exit in the background.
void ReapInBackground(int pid);
}  // namespace detail

}  // namespace dos
