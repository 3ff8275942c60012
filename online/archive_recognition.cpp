// Whether a file is an archive the unpacker knows, and whether the
// unpacker is there at all.
#include <strings.h>

#include <fstream>
#include <optional>
#include <string>

#include "online/archive_tools.h"
#include "online/online_services.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"
#include "support/command_runner.h"
#include "support/file_facts.h"
#include "support/version_strings.h"

BOOL CheckxadUnFileVersion() {
    const std::string path = XadunfilePath();
    if (path.empty() || !Vek_FileExists(path.c_str())) return FALSE;
    if (!Vek_GetVersion(path.c_str())) return FALSE;
    return Vek_GetVersionFull[0] != '\0';
}

namespace {

constexpr std::string_view kClientPrefix = "ClientName: ";
constexpr std::string_view kUnknown = ": filetype is unknown";

// The first line of the answer, with its line end; nothing when the file
// cannot be read or is empty.
std::optional<std::string> firstLine(const std::string& file) {
    std::string host;
    if (!dos::AmigaToHostPath(file.c_str(), host)) return std::nullopt;
    std::ifstream in(host, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    if (!in.eof()) line += '\n';
    return line;
}

}  // namespace

BOOL CheckIfKnownArchive(CONST_STRPTR path) {
    const std::string answerFile = KnownArchiveFile();
    dos::DeleteFile(answerFile.c_str());
    const LONG rc = Vek_SystemTags(XadunfileInfoCommand(path, answerFile.c_str(), false).c_str(), FALSE);
    const std::optional<std::string> line = rc == 0 ? firstLine(answerFile) : std::nullopt;
    dos::DeleteFile(answerFile.c_str());
    if (!line || strcasecmp(line->c_str(), std::string(kUnknown).c_str()) == 0) return FALSE;
    std::string client = *line;
    if (const size_t at = client.find(kClientPrefix); at != std::string::npos) client.erase(at, kClientPrefix.size());
    if (const size_t end = client.find('\n'); end != std::string::npos) client.erase(end, 1);
    IsLhAArchive = strcasecmp(client.c_str(), "LhA") == 0 ? TRUE : FALSE;
    return TRUE;
}
