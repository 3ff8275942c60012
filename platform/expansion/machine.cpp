/*
 * Reports the processor, its extensions and the memory size through tags, and publishes the kernel
 * and system versions as global variables. The processor facts are parsed from a text file on the
 * first query and kept in gProcessor and gExtensions until SetMachineSources names other sources.
 * gLock guards these strings, the sources and gRead. The version texts are read afresh on each
 * call.
 */
#include "platform/expansion/machine.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/dos/vars.h"
#include "platform/exec/memory.h"

namespace expansion {

namespace {

// Processor flags worth naming, in the order they are shown.
struct Extension {
    const char* flag;  // as /proc/cpuinfo spells it
    const char* shown;
};
const Extension kExtensions[] = {
    {"mmx", "MMX"},         {"sse", "SSE"},   {"sse2", "SSE2"},       {"ssse3", "SSSE3"},
    {"sse4_1", "SSE4.1"},   {"sse4_2", "SSE4.2"}, {"avx", "AVX"},     {"avx2", "AVX2"},
    {"avx512f", "AVX-512"}, {"aes", "AES"},   {"neon", "NEON"},       {"asimd", "ASIMD"},
    {"altivec", "ALTIVEC"}, {"vsx", "VSX"},
};

std::mutex gLock;
MachineSources gSources;
std::string gProcessor, gExtensions;
bool gRead = false;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\"");
    size_t b = s.find_last_not_of(" \t\"\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The value of the first "key : value" line with one of the keys.
std::string cpuField(const std::string& text, std::initializer_list<const char*> keys) {
    std::istringstream in(text);
    std::string line;
    // The first matching line in the text wins, whatever the order of the keys; only its first
    // colon splits, so a value may contain more.
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = trim(line.substr(0, colon));
        for (const char* k : keys)
            if (key == k) return trim(line.substr(colon + 1));
    }
    return "";
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Under gLock.
void readFacts() {
    if (gRead) return;
    // Set before reading, so a failed read is not tried again until the sources are set anew.
    gRead = true;
    std::string cpuinfo = readAll(gSources.cpuinfo);
    gProcessor = cpuField(cpuinfo, {"model name", "cpu", "Model", "Hardware"});
    if (gProcessor.empty()) gProcessor = "Unknown";
    // Whole words are compared, so "sse2" alone does not count as "sse". Flags "avx fpu sse" give
    // "SSE AVX", in table order.
    std::set<std::string> flags;
    std::istringstream words(cpuField(cpuinfo, {"flags", "Features"}));
    for (std::string w; words >> w;) flags.insert(w);
    gExtensions.clear();
    for (const Extension& e : kExtensions)
        if (flags.count(e.flag)) gExtensions += (gExtensions.empty() ? "" : " ") + std::string(e.shown);
}

std::string osReleaseField(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    // The key must start the line, so "ID" does not match "VERSION_ID=".
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return trim(line.substr(key.size() + 1));
    return "";
}

}  // namespace

ULONG GetMachineInfoTagList(const utility::TagItem* tags) {
    std::lock_guard guard(gLock);
    readFacts();
    ULONG filled = 0;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        switch (t->ti_Tag) {
        case GMIT_Machine: *reinterpret_cast<ULONG*>(t->ti_Data) = MACHINETYPE_HOST; break;
        // The caller gets a pointer into gProcessor, good only until the facts are read again.
        case GMIT_MachineString: *reinterpret_cast<CONST_STRPTR*>(t->ti_Data) = gProcessor.c_str(); break;
        case GMIT_MemorySize: *reinterpret_cast<UQUAD*>(t->ti_Data) = exec::AvailMem(exec::MEMF_TOTAL); break;
        case GMIT_Extensions: *reinterpret_cast<CONST_STRPTR*>(t->ti_Data) = gExtensions.c_str(); break;
        // An unknown tag goes on to the next item without being counted.
        default: continue;
        }
        ++filled;
    }
    return filled;
}

BOOL SetSystemVersionVariables() {
    MachineSources sources;
    {
        std::lock_guard guard(gLock);
        // A copy lets the file reads and SetVar run without gLock.
        sources = gSources;
    }
    std::string kernel = trim(readAll(sources.kernelRelease));
    // "1.2.3-4-abc" becomes "1.2.3"; without a separator the whole string stays.
    kernel = kernel.substr(0, kernel.find_first_of("-+ "));
    std::string os = readAll(sources.osRelease);
    // The outer trim drops the space left over when one of the two fields is missing.
    std::string system = trim(osReleaseField(os, "ID") + " " + osReleaseField(os, "VERSION_ID"));
    if (kernel.empty()) kernel = "Unknown";
    if (system.empty()) system = "Unknown";
    // If the first SetVar fails, the second is not tried.
    return dos::SetVar("Kickstart", kernel.c_str(), -1, dos::GVF_GLOBAL_ONLY) &&
                   dos::SetVar("Workbench", system.c_str(), -1, dos::GVF_GLOBAL_ONLY)
               ? TRUE
               : FALSE;
}

void SetMachineSources(const MachineSources& sources) {
    std::lock_guard guard(gLock);
    gSources = sources;
    gRead = false;
}

}  // namespace expansion
