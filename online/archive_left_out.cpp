/*
 * Runs an extraction and collects the members the unpacker refused to write, then reports how the
 * whole command ended. For each run a LeftOutList object makes an empty file, passes its host path
 * through the environment, reads the names back and deletes the file. Callers gather the names
 * over several runs in one vector and pass it to FinishExtraction once at the end.
 */
#include "online/archive_left_out.h"

#include <cstdio>
#include <fstream>

#include "app/app_services.h"
#include "online/archive_messages.h"
#include "online/archive_runs.h"
#include "online/archive_tool_run.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"

namespace {

constexpr char kListVariable[] = "ORVANE_LEFT_OUT=";

// The file is made empty before the run, so that the unpacker adds to
// nothing older, and gone after it.
class LeftOutList {
public:
    // PortNumber keeps running copies apart: 2 gives "T:OV2_LeftOut". If the file cannot be made
    // or its path converted, host_ stays empty; the extraction then runs without the variable and
    // no members are listed.
    LeftOutList() {
        char name[64];
        std::snprintf(name, sizeof name, "T:OV%ld_LeftOut", long(PortNumber));
        name_ = name;
        const BPTR file = dos::Open(name, dos::MODE_NEWFILE);
        if (!file) return;
        dos::Close(file);
        if (!dos::AmigaToHostPath(name, host_)) host_.clear();
    }
    ~LeftOutList() { dos::DeleteFile(name_.c_str()); }
    LeftOutList(const LeftOutList&) = delete;
    LeftOutList& operator=(const LeftOutList&) = delete;

    std::string EnvironmentEntry() const { return host_.empty() ? std::string() : kListVariable + host_; }
    std::vector<std::string> Members() const {
        std::vector<std::string> members;
        if (host_.empty()) return members;
        std::ifstream in(host_);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) members.push_back(line);
        return members;
    }

private:
    std::string name_, host_;
};

}  // namespace

LONG RunExtraction(const std::string& command, const std::string& password, const std::string& archiveName,
                   std::vector<std::string>& leftOut) {
    // Must live until Members has been read, since its destructor deletes the file.
    const LeftOutList list;
    const LONG rc = RunArchiveTool(command, password, list.EnvironmentEntry());
    // Names are collected whatever the return code, so a failed run can still add some.
    for (const std::string& member : list.Members()) leftOut.push_back(archiveName + ": " + member);
    return rc;
}

void FinishExtraction(const std::vector<std::string>& failed, const std::vector<std::string>& leftOut,
                      bool extracted) {
    std::vector<std::string> named = failed;
    named.insert(named.end(), leftOut.begin(), leftOut.end());
    // With nothing named and nothing extracted, as after cancelling the first archive, the command
    // ends silently.
    if (!named.empty())
        ReportFailedItems(MSG_AR_EXTRACT_FAILED, named);
    else if (extracted)
        AnnounceDone(MSG_AR_EXTRACT_COMPLETE);
}
