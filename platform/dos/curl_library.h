// libcurl, loaded when a site is first spoken to: rx and the commands, which
// link the FTP handler with the rest of dos but seldom speak FTP, start
// without its thirty-odd libraries.
#pragma once

#include <curl/curl.h>

namespace dos::detail {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL* easy);
    void (*easyReset)(CURL* easy);
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...);
    char* (*easyEscape)(CURL* easy, const char* text, int length);
    void (*freeText)(void* text);
    curl_slist* (*slistAppend)(curl_slist* list, const char* text);
    void (*slistFreeAll)(curl_slist* list);
    CURLM* (*multiInit)();
    CURLMcode (*multiCleanup)(CURLM* multi);
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*multiPerform)(CURLM* multi, int* running);
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready);
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left);
};

// The library's functions; where it cannot be loaded, functions that fail as
// an easy handle that could not be made does, so every call is an error.
const CurlLibrary& Curl();

}  // namespace dos::detail
