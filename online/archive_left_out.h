// The members an extraction left out as unsafe (device nodes, FIFOs,
// sockets, links leading out of the destination): the unpacker names them
// in a file of this copy in T:, which is read after each run, so that the
// requester ending the extraction can list them.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

// Runs an extraction command as RunArchiveTool does (password may be
// empty); the members it left out are added to leftOut as
// "<archiveName>: <member path>". Its return code.
LONG RunExtraction(const std::string& command, const std::string& password, const std::string& archiveName,
                   std::vector<std::string>& leftOut);

// What ends an extraction: the requester naming the archives that failed
// and then the members left out, else, when something was extracted, the
// notification.
void FinishExtraction(const std::vector<std::string>& failed, const std::vector<std::string>& leftOut,
                      bool extracted);
