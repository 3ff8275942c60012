/*
 * Binds libcurl's functions at run time and hands them out as one table of function pointers. The
 * first call of Curl loads the library and looks up each function by name; later calls get the
 * same table. That table is either wholly real or wholly made of failing functions, so a caller
 * can call through any member without a null check and learns of a missing library from the
 * results.
 */
#include "platform/dos/curl_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace dos::detail {

namespace {

CURLcode NoSetopt(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }
CURLcode NoGetinfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }

// What a missing library gives: no handles, so no transfer ever starts.
CurlLibrary Missing() {
    CurlLibrary c{};
    c.globalInit = [](long) { return CURLE_FAILED_INIT; };
    c.easyInit = []() -> CURL* { return nullptr; };
    c.easyCleanup = [](CURL*) {};
    c.easyReset = [](CURL*) {};
    c.easySetopt = NoSetopt;
    c.easyGetinfo = NoGetinfo;
    c.easyEscape = [](CURL*, const char*, int) -> char* { return nullptr; };
    c.freeText = [](void*) {};
    // Gives back the list unchanged: one started from null stays null, which is how libcurl itself
    // reports a failed append.
    c.slistAppend = [](curl_slist* list, const char*) { return list; };
    c.slistFreeAll = [](curl_slist*) {};
    c.multiInit = []() -> CURLM* { return nullptr; };
    c.multiCleanup = [](CURLM*) { return CURLM_BAD_HANDLE; };
    c.multiAddHandle = [](CURLM*, CURL*) { return CURLM_BAD_HANDLE; };
    c.multiRemoveHandle = [](CURLM*, CURL*) { return CURLM_BAD_HANDLE; };
    c.multiPerform = [](CURLM*, int*) { return CURLM_BAD_HANDLE; };
    c.multiPoll = [](CURLM*, curl_waitfd*, unsigned int, int, int*) { return CURLM_BAD_HANDLE; };
    c.multiInfoRead = [](CURLM*, int*) -> CURLMsg* { return nullptr; };
    return c;
}

// The cast takes its type from the table member, so a member declared unlike the library's
// function is not caught here.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

CurlLibrary Load() {
    // RTLD_NOW binds the library's own symbols here, so an unresolved one fails the load rather
    // than a later call.
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "FTPMount: %s\n", ::dlerror());
        return Missing();
    }
    CurlLibrary c{};
    // The chain stops at the first name not found and leaves the members after it null, so a
    // partly filled table must not be returned.
    const bool all = Find(library, "curl_global_init", c.globalInit) && Find(library, "curl_easy_init", c.easyInit) &&
                     Find(library, "curl_easy_cleanup", c.easyCleanup) && Find(library, "curl_easy_reset", c.easyReset) &&
                     Find(library, "curl_easy_setopt", c.easySetopt) &&
                     Find(library, "curl_easy_getinfo", c.easyGetinfo) &&
                     Find(library, "curl_easy_escape", c.easyEscape) && Find(library, "curl_free", c.freeText) &&
                     Find(library, "curl_slist_append", c.slistAppend) &&
                     Find(library, "curl_slist_free_all", c.slistFreeAll) &&
                     Find(library, "curl_multi_init", c.multiInit) &&
                     Find(library, "curl_multi_cleanup", c.multiCleanup) &&
                     Find(library, "curl_multi_add_handle", c.multiAddHandle) &&
                     Find(library, "curl_multi_remove_handle", c.multiRemoveHandle) &&
                     Find(library, "curl_multi_perform", c.multiPerform) &&
                     Find(library, "curl_multi_poll", c.multiPoll) &&
                     Find(library, "curl_multi_info_read", c.multiInfoRead);
    if (all) return c;
    std::fprintf(stderr, "FTPMount: libcurl.so.4 lacks a function FTP needs\n");
    return Missing();  // the library stays loaded: harmless, and never unloaded under a caller
}

}  // namespace

const CurlLibrary& Curl() {
    // A failed load is kept too: it is not tried again in this process.
    static const CurlLibrary library = Load();
    return library;
}

}  // namespace dos::detail
