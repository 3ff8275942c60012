// WBPattern: makes a picture the desktop's backdrop through the host
// command that ORVANE_BACKDROP_COMMAND names.
//   WBPattern [SAVE|USE] WBIMAGE <picture>
// The setting is split at blanks into the program and its words (no shell);
// a word %f becomes the picture's path, %u its file:// URL; with neither,
// the path is added as the last word. Example: "feh --bg-fill".
// Return codes: 0 set, 10 bad arguments, 20 no command set, no such
// picture, or the command failed.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"

namespace {

constexpr std::string_view kName = "WBPattern";

std::vector<std::string> backdropCommand(const std::string& setting, const std::string& picture) {
    std::vector<std::string> argv;
    std::istringstream words(setting);
    bool placed = false;
    for (std::string word; words >> word;) {
        if (word == "%f") {
            word = picture;
            placed = true;
        } else if (word == "%u") {
            word = "file://" + picture;
            placed = true;
        }
        argv.push_back(word);
    }
    if (!placed && !argv.empty())
        argv.push_back(picture);
    return argv;
}

}  // namespace

int main(int argc, char** argv) {
    std::string picture;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (cmd::KeywordIs(word, "SAVE") || cmd::KeywordIs(word, "USE") || cmd::KeywordIs(word, "WBIMAGE"))
            continue;
        if (!picture.empty()) {
            cmd::Complain(kName, std::string(word) + ": unknown argument");
            return cmd::kError;
        }
        picture = word;
    }
    if (picture.empty()) {
        cmd::Complain(kName, "required argument missing: the picture");
        return cmd::kError;
    }
    struct stat st;
    if (stat(picture.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cmd::Complain(kName, picture + ": object not found");
        return cmd::kFail;
    }
    const char* setting = std::getenv("ORVANE_BACKDROP_COMMAND");
    std::vector<std::string> command =
        backdropCommand(setting ? setting : "", std::filesystem::absolute(picture).string());
    if (command.empty()) {
        cmd::Complain(kName, "no backdrop command is set (ORVANE_BACKDROP_COMMAND)");
        return cmd::kFail;
    }
    if (cmd::RunAndWait(command) != 0) {
        cmd::Complain(kName, "the backdrop command failed");
        return cmd::kFail;
    }
    return cmd::kOk;
}
