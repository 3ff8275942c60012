// Regina's SAA interface: one command exit sends host commands to ARexx
// hosts, one external function answers SHOW. Only the shell's own
// environments are left to Regina.
#define INCL_REXXSAA
#include <rexxsaa.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/rexx/interpreter.h"
#include "platform/rexx/script_host.h"

namespace rexx {

namespace {

constexpr const char* kExitName = "ORVANE_HOSTS";
constexpr const char* kResultsFunction = "ORV_RESULTS";
constexpr long kRcHostMissing = 10;

// Set by the clause that MarkResultOptions plants, read by HostCommandExit and reset by
// RunRexxProgram, so it belongs to the one program that is running.
bool gResults = false;  // OPTIONS RESULTS in force

// An RXSTRING is counted, not zero-terminated; a null pointer, as for an omitted argument, reads
// as empty.
std::string Text(const RXSTRING& s) { return s.strptr ? std::string(s.strptr, s.strlength) : std::string(); }

// Only a is raised to upper case, so b must be given in upper case.
bool EqualsNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Writes `value` into an interpreter-owned return string.
void SetReturn(RXSTRING& ret, const std::string& value) {
    // A buffer the interpreter supplied is used when it is large enough. Otherwise a new one must
    // come from RexxAllocateMemory, because the interpreter releases it. The extra byte keeps the
    // request above zero for an empty value.
    if (!ret.strptr || ret.strlength < value.size()) {
        ret.strptr = static_cast<char*>(RexxAllocateMemory(static_cast<ULONG>(value.size() + 1)));
        if (!ret.strptr) {
            ret.strlength = 0;
            return;
        }
    }
    std::memcpy(ret.strptr, value.data(), value.size());
    ret.strlength = value.size();
}

// A null value drops the variable, which is not the same as setting it to "". RXSHV_SET takes the
// name as it stands, so it has to be in upper case. This works on the variables of the running
// program, hence from within an exit.
void SetVariable(const char* name, const std::string* value) {
    SHVBLOCK block {};
    block.shvname.strptr = const_cast<char*>(name);
    block.shvname.strlength = std::strlen(name);
    if (value) {
        block.shvvalue.strptr = const_cast<char*>(value->data());
        block.shvvalue.strlength = value->size();
        block.shvcode = RXSHV_SET;
    } else {
        block.shvcode = RXSHV_DROPV;
    }
    RexxVariablePool(&block);
}

// Called by the interpreter for a command clause. RXEXIT_NOT_HANDLED hands the command back to
// Regina; RXEXIT_HANDLED means that the return code has been filled in here.
LONG APIENTRY HostCommandExit(LONG function, LONG subfunction, PEXIT parameters) {
    if (function != RXCMD || subfunction != RXCMDHST) return RXEXIT_NOT_HANDLED;
    auto* p = reinterpret_cast<RXCMDHST_PARM*>(parameters);
    const std::string host(reinterpret_cast<const char*>(p->rxcmd_address), p->rxcmd_addressl);
    if (EqualsNoCase(host, "COMMAND") || EqualsNoCase(host, "SYSTEM")) return RXEXIT_NOT_HANDLED;

    const ScriptAnswer answer = SendFromScript(host, Text(p->rxcmd_command), gResults);
    long rc = answer.rc;
    // Both failures end in return code 10, whatever rc the answer holds; only the message tells
    // them apart.
    if (!answer.hostFound) {
        std::fprintf(stderr, "Host environment not found: %s\n", host.c_str());
        rc = kRcHostMissing;
    } else if (!answer.answered) {
        std::fprintf(stderr, "Host environment did not answer: %s\n", host.c_str());
        rc = kRcHostMissing;
    }
    // RESULT and RC2 exclude each other: rc 0 sets RESULT and drops RC2, while rc 10 drops RESULT
    // and sets RC2. The drop keeps a value of an earlier command from being taken for this one's.
    if (gResults) {
        const std::string rc2 = std::to_string(answer.rc2);
        SetVariable("RESULT", rc == 0 ? &answer.result : nullptr);
        SetVariable("RC2", rc == 0 ? nullptr : &rc2);
    }
    SetReturn(p->rxcmd_retc, std::to_string(rc));
    // rxfcerr raises the ERROR condition in the script, so SIGNAL ON ERROR works for host
    // commands.
    p->rxcmd_flags.rxfcerr = rc != 0;
    return RXEXIT_HANDLED;
}

// SHOW('P') lists the public ports, one blank between names; SHOW('P',
// name) answers 1 when a port of that exact name lives. Other lists are empty.
APIRET APIENTRY ShowFunction(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING ret) {
    if (argc < 1 || argc > 3) return 40;  // incorrect call
    const std::string kind = Text(argv[0]);
    // Only the first letter counts, in either case: 'p' and 'Ports' ask for the same list.
    const bool ports = !kind.empty() && std::toupper(static_cast<unsigned char>(kind[0])) == 'P';
    const std::vector<std::string> names = ports ? LivePortNames() : std::vector<std::string>();
    // An omitted second argument has a null pointer, so SHOW('P',,';') reaches the list below and
    // gives A;B for the ports A and B.
    if (argc >= 2 && argv[1].strptr) {
        const std::string wanted = Text(argv[1]);
        bool found = false;
        for (const auto& n : names) found = found || n == wanted;
        SetReturn(*ret, found ? "1" : "0");
        return 0;
    }
    const std::string separator = argc == 3 && argv[2].strptr ? Text(argv[2]) : " ";
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : separator) + n;
    SetReturn(*ret, list);
    return 0;
}

// GETENV(name): the variable of ENV:, "" when it is not set.
APIRET APIENTRY GetEnvFunction(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING ret) {
    if (argc != 1 || !argv[0].strptr) return 40;
    std::string value;
    // The script gets "" on failure, whatever the reader may have left in value.
    if (!ReadEnvVariable(Text(argv[0]), value)) value.clear();
    SetReturn(*ret, value);
    return 0;
}

APIRET APIENTRY ResultsFunction(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING ret) {
    // Exactly one argument "1" turns results on; anything else turns them off. The return value is
    // "1" because the planted IF needs a truth value.
    gResults = argc == 1 && Text(argv[0]) == "1";
    SetReturn(*ret, "1");
    return 0;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool IsSymbolChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }

}  // namespace

// Copies the program and adds a call of kResultsFunction after each OPTIONS that opens a clause:
// "options results" becomes "options results; if ORV_RESULTS(1) then nop". The addition stays on
// the same line, so the interpreter's line numbers still fit the source.
std::string MarkResultOptions(const std::string& source) {
    std::string out;
    size_t i = 0;
    int commentDepth = 0;
    bool clauseStart = true;
    while (i < source.size()) {
        const char c = source[i];
        // Comments nest, so a depth is counted. Quotes and semicolons inside are plain text, and
        // clauseStart is left alone, so an OPTIONS behind a comment still opens its clause.
        if (commentDepth > 0 || (c == '/' && i + 1 < source.size() && source[i + 1] == '*')) {
            if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
                ++commentDepth;
                out += "/*";
                i += 2;
            } else if (c == '*' && i + 1 < source.size() && source[i + 1] == '/') {
                --commentDepth;
                out += "*/";
                i += 2;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            // A string ends at its own quote or at the line end. A doubled quote, as in 'it''s',
            // is read as two strings side by side, which copies the same text.
            const size_t end = source.find_first_of(std::string(1, c) + "\n", i + 1);
            // The closing quote belongs to the string, but a newline is left for the next pass,
            // where it starts a new clause.
            const size_t stop = end == std::string::npos ? source.size() : end + (source[end] == c ? 1 : 0);
            out.append(source, i, stop - i);
            i = stop;
            clauseStart = false;
            continue;
        }
        if (c == ';' || c == '\n') {
            out += c;
            ++i;
            clauseStart = true;
            continue;
        }
        // Blanks do not end the clause start, so an indented OPTIONS is found.
        if (std::isspace(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        if (clauseStart && IsSymbolChar(c)) {
            size_t end = i;
            while (end < source.size() && IsSymbolChar(source[end])) ++end;
            std::string word = source.substr(i, end - i);
            for (auto& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (word == "OPTIONS") {
                size_t clauseEnd = source.find_first_of(";\n", end);
                if (clauseEnd == std::string::npos) clauseEnd = source.size();
                std::string rest = source.substr(end, clauseEnd - end);
                for (auto& ch : rest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                std::istringstream words(rest);
                // The last of the two words wins, and an OPTIONS clause with neither turns results
                // off.
                std::string w, state = "0";
                while (words >> w) {
                    if (w == "RESULTS") state = "1";
                    if (w == "NORESULTS") state = "0";
                }
                out.append(source, i, clauseEnd - i);
                // An expression, not CALL, which would overwrite RESULT.
                out += std::string("; if ") + kResultsFunction + "(" + state + ") then nop";
                // Stops in front of the semicolon or newline, which the next pass copies and takes
                // as the start of a clause.
                i = clauseEnd;
                clauseStart = false;
                continue;
            }
            // A first word other than OPTIONS is copied whole and ends the clause start, so "say
            // options" is left as it is.
            out.append(source, i, end - i);
            i = end;
            clauseStart = false;
            continue;
        }
        out += c;
        ++i;
        clauseStart = false;
    }
    return out;
}

namespace {

// Whether the program holds a clause at all: the interpreter fails on one
// made of comments and blanks alone, which does nothing.
bool HoldsAClause(const std::string& source) {
    // Like MarkResultOptions this counts nested comments; the extra ++i passes the second
    // character of each mark.
    int depth = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "/*") == 0) {
            ++depth, ++i;
        } else if (depth && source.compare(i, 2, "*/") == 0) {
            --depth, ++i;
        } else if (!depth && source.compare(i, 2, "--") == 0) {
            // A line comment runs to the newline; without one nothing follows, and the program is
            // empty.
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (!depth && !std::isspace(static_cast<unsigned char>(source[i])) && source[i] != ';') {
            return true;
        }
    }
    return false;
}

}  // namespace

// Runs source, or the file at path when source is empty. Returns the script's own code, 20 after a
// REXX error, 0 for a program without clauses, and -1 with error filled in when the program cannot
// be read or started.
int RunRexxProgram(const RexxProgram& program, const std::string& argument, std::string& error) {
    std::string source = program.source;
    if (source.empty() && !ReadFile(program.path, source)) {
        error = "cannot read " + program.path;
        return -1;
    }
    if (source.rfind("#!", 0) == 0) source.erase(0, source.find('\n'));  // keeps the line count
    if (!HoldsAClause(source)) return 0;
    source = MarkResultOptions(source);
    // Results asked for by an earlier program must not carry over to this one.
    gResults = false;

    // The handlers are registered by name before the start, since the exit list and the planted
    // clauses refer to them by those names.
    RexxRegisterExitExe(kExitName, reinterpret_cast<RexxExitHandler*>(HostCommandExit), nullptr);
    RexxRegisterFunctionExe("SHOW", reinterpret_cast<RexxFunctionHandler*>(ShowFunction));
    RexxRegisterFunctionExe("GETENV", reinterpret_cast<RexxFunctionHandler*>(GetEnvFunction));
    RexxRegisterFunctionExe(kResultsFunction, reinterpret_cast<RexxFunctionHandler*>(ResultsFunction));

    // The first entry lends the interpreter our text, so source must live and stay unchanged until
    // RexxStart returns. The second may come back with the interpreter's own image of the program,
    // which is released below.
    RXSTRING instore[2] {};
    instore[0].strptr = source.data();
    instore[0].strlength = source.size();
    RXSTRING arg {};
    arg.strptr = const_cast<char*>(argument.data());
    arg.strlength = argument.size();
    RXSYSEXIT exits[2] {};
    exits[0].sysexit_name = const_cast<char*>(kExitName);
    exits[0].sysexit_code = RXCMD;
    // RXENDLST ends the exit list, as no count is passed.
    exits[1].sysexit_code = RXENDLST;
    SHORT returnCode = 0;
    RXSTRING result {};
    const std::string name = program.path.empty() ? "rx" : program.path;
    // An empty argument is passed as no argument, so ARG() is 0 in the script instead of 1.
    const APIRET started = RexxStart(argument.empty() ? 0 : 1, &arg, name.c_str(), instore, "REXX", RXCOMMAND,
                                     exits, &returnCode, &result);
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    // A REXX error comes back negative (Regina has told it on standard error).
    if (static_cast<int>(started) < 0) return 20;
    if (started != 0) {
        error = "the interpreter could not start " + name;
        return -1;
    }
    return returnCode;
}

}  // namespace rexx
