/*
 * Builds the text of the command lines for LhA, the unpacker and the other archive tools; nothing
 * is run here. Both extraction builders take the same job and pick the tool by useLhA, one for
 * runs without questions and one that adds the requester's choices. Paths and patterns go through
 * q, while the user's own words are put in unquoted so that they stay separate arguments.
 */
#include "online/archive_command_lines.h"

#include "online/archive_tools.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/patterns.h"

namespace {

std::string q(std::string_view text) { return dos::QuoteArgument(text); }

// Words the user typed, with the blank that separates them from the next.
std::string words(const std::string& text) { return text.empty() ? std::string() : text + " "; }

// A drawer becomes a pattern for what lies below it: "Docs/Guide" gives "Docs/Guide/#?". The
// suffix is added after escaping, or it would be matched as plain text.
std::string memberPattern(const ExtractJob& job) {
    std::string pattern = dos::EscapePattern(job.memberPath);
    if (job.drawerMember) pattern += "/#?";
    return pattern;
}

std::string lhaExtract(const ExtractJob& job) {
    std::string line = q("APPDIR:LhA") + " " + words(job.options);
    if (job.memberPath.empty()) return line + "x " + q(job.archive) + " " + q(job.destination);
    // -x1 keeps the members' paths and -x2 drops them, so a drawer keeps its tree and a single
    // file lands directly in the destination.
    line += job.drawerMember ? "-x1 e " : "-x2 e ";
    return line + q(job.archive) + " " + q(memberPattern(job)) + " " + q(job.destination);
}

// A file member is picked by its whole path (its name alone would pick
// every file of that name in the archive) and written without its drawers.
std::string xadExtract(const ExtractJob& job) {
    std::string line = q(XadunfilePath()) + " from " + q(job.archive) + " dest " + q(job.destination);
    if (!job.memberPath.empty()) line += " file " + q(memberPattern(job));
    // Without a console nobody can answer a question, so overwriting is settled on the command
    // line.
    if (!job.console) line += " quiet overwrite";
    if (!job.memberPath.empty() && !job.drawerMember) line += " notree";
    if (!job.options.empty()) line += " " + job.options;
    return line;
}

std::string lhaAsked(const ExtractJob& job, const ExtractChoices& choices) {
    std::string line = q("APPDIR:LhA") + " " + words(job.options);
    if (!job.drawerMember && !job.console) line += "-q ";
    if (choices.overwrite) line += "-T ";
    line += choices.keepPaths ? "-x1 e " : "-x2 e ";
    line += q(job.archive) + " ";
    if (!job.memberPath.empty()) line += q(memberPattern(job)) + " ";
    return line + q(job.destination);
}

// LhA archives have no passwords; the unpacker's password never stands
// on its command line.
std::string xadAsked(const ExtractJob& job, const ExtractChoices& choices) {
    std::string line = q(XadunfilePath()) + " from " + q(job.archive) + " dest " + q(job.destination);
    if (!job.memberPath.empty()) line += " file " + q(memberPattern(job));
    else if (!job.console) line += " quiet";
    if (choices.password) line += " passwordenv";
    if (choices.overwrite) line += " overwrite";
    // A selected drawer keeps its tree here even when paths are to be dropped.
    if (!choices.keepPaths && !job.drawerMember) line += " notree";
    if (!job.options.empty()) line += " " + job.options;
    return line;
}

}  // namespace

std::string ExtractAskedCommand(const ExtractJob& job, const ExtractChoices& choices) {
    return job.useLhA ? lhaAsked(job, choices) : xadAsked(job, choices);
}

std::string ExtractCommand(const ExtractJob& job) { return job.useLhA ? lhaExtract(job) : xadExtract(job); }

std::string ExtractDestination(std::string_view drawer) {
    std::string out(drawer);
    // "Work:Out" and "Work:Out/" both give "Work:Out/", so results can be compared as text; "RAM:"
    // and an empty text stay as they are.
    if (!out.empty() && out.back() == '/') out.pop_back();
    if (!out.empty() && out.back() != ':') out += '/';
    return out;
}

std::string TestArchiveCommand(CONST_STRPTR archive) { return "APPDIR:LhA t " + q(archive); }

std::string OpenArchiveCommand(CONST_STRPTR manager, CONST_STRPTR archive) {
    return "WBRun " + q(manager) + " " + q(archive);
}

std::string ConvertArchiveCommand(CONST_STRPTR archive) { return "C:xad2lha " + q(archive) + " quiet"; }

std::string ArchiveItemCommand(CONST_STRPTR options, CONST_STRPTR archive, CONST_STRPTR item, bool drawer) {
    return std::string("APPDIR:LhA ") + (drawer ? "-r " : "") + words(options) + "a " + q(archive) + " " + q(item);
}

// updateMode must be 0 to 3 and compressionLevel 0 to 2, since they index the tables directly.
// Mode 2 with level 1 and no parameters gives "APPDIR:LhA -q u -2", then "-r" for a drawer, the
// archive and the item.
std::string AddToArchiveCommand(CONST_STRPTR parameters, LONG updateMode, LONG compressionLevel, CONST_STRPTR archive,
                                CONST_STRPTR item, bool drawer) {
    const std::string head = "APPDIR:LhA -q " + words(parameters) + kLhaUpdateModes[updateMode].word + " " +
                             kLhaCompressionLevels[compressionLevel].word;
    return head + (drawer ? " -r " : " ") + q(archive) + " " + q(item);
}
