// The preview's tools and their start-up probes (declared in
// preview/tool_paths.h and preview/preview_services.h).
#include "preview/tool_paths.h"

#include "app/app_services.h"
#include "platform/dos/paths.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/file_facts.h"

// Joins ProgramDir, "Tools" and a tool's name in one buffer of 1100 bytes; the two checks below
// only ask whether a file exists at that path, not whether it runs.
std::string ToolPath(const char* name) {
    char path[1100];
    BoundedCopy(path, ProgramDir, sizeof path);
    dos::AddPart(path, "Tools", sizeof path);
    dos::AddPart(path, name, sizeof path);
    return path;
}

BOOL CheckForjhead() { return Vek_FileExists(ToolPath("jhead").c_str()); }
BOOL CheckForjpegtran() { return Vek_FileExists(ToolPath("jpegtran").c_str()); }
