// libcurl is opened on its first use instead of being linked. With its TLS,
// Kerberos, LDAP, SSH and RTMP libraries it is some thirty shared objects, and
// mapping them all before `main` held the window's first frame back by about
// ten milliseconds; a start that only parses its stored address and draws
// from its cache should not pay for the network first.
//
// The functions below are the part of libcurl's interface the program calls
// (its URLs are read by uriparser), each forwarding to the library's own.
// When the library cannot be opened, each answers as libcurl does when it
// cannot start (no handle, a failed initialisation), so a request fails with
// a clear error and nothing crashes.

// The header's type-checking macros would rewrite the definitions below.
#define CURL_DISABLE_TYPECHECK
#include "core/http/CurlLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <optional>
#include <thread>

namespace qv {
namespace {

constexpr const char* kLibraryName = "libcurl.so.4";
constexpr const char* kMissingLibrary = "libcurl (libcurl.so.4) could not be opened";

struct Curl {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_share_init) shareInit = nullptr;
    decltype(&::curl_share_setopt) shareSetopt = nullptr;
    decltype(&::curl_share_cleanup) shareCleanup = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_timeout) multiTimeout = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_strerror) multiStrerror = nullptr;
    bool complete = false;
};

template <typename Function>
bool bind(void* library, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    return slot != nullptr;
}

Curl open() {
    Curl curl;
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) return curl;
    // All or nothing: a library without one of these is not the one we built for.
    const bool complete =
        bind(library, "curl_global_init", curl.globalInit) && bind(library, "curl_free", curl.free) &&
        bind(library, "curl_slist_append", curl.slistAppend) &&
        bind(library, "curl_slist_free_all", curl.slistFreeAll) && bind(library, "curl_easy_init", curl.easyInit) &&
        bind(library, "curl_easy_cleanup", curl.easyCleanup) && bind(library, "curl_easy_setopt", curl.easySetopt) &&
        bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
        bind(library, "curl_easy_strerror", curl.easyStrerror) && bind(library, "curl_share_init", curl.shareInit) &&
        bind(library, "curl_share_setopt", curl.shareSetopt) &&
        bind(library, "curl_share_cleanup", curl.shareCleanup) && bind(library, "curl_multi_init", curl.multiInit) &&
        bind(library, "curl_multi_cleanup", curl.multiCleanup) &&
        bind(library, "curl_multi_add_handle", curl.multiAddHandle) &&
        bind(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
        bind(library, "curl_multi_perform", curl.multiPerform) && bind(library, "curl_multi_poll", curl.multiPoll) &&
        bind(library, "curl_multi_wakeup", curl.multiWakeup) &&
        bind(library, "curl_multi_timeout", curl.multiTimeout) &&
        bind(library, "curl_multi_info_read", curl.multiInfoRead) &&
        bind(library, "curl_multi_strerror", curl.multiStrerror);
    if (!complete) {
        dlclose(library);
        return Curl{};
    }
    curl.complete = true;
    return curl;  // never closed: handles live until the process ends
}

struct Hold {
    std::mutex mutex;
    std::condition_variable released;
    std::optional<std::thread::id> holder;  // set while the opening is held
};

Hold& hold() {
    static Hold instance;
    return instance;
}

void waitWhileHeld() {
    auto& h = hold();
    std::unique_lock lock(h.mutex);
    if (!h.holder) return;
    if (*h.holder == std::this_thread::get_id()) {
        // The holder needs it now: nobody waits any longer.
        h.holder.reset();
        lock.unlock();
        h.released.notify_all();
        return;
    }
    h.released.wait_for(lock, kLongestCurlHold, [&h] { return !h.holder; });
}

std::atomic<bool> opened{false};

// The wait comes before the opening, so that the holder's own call never
// queues behind a worker that waits for it.
const Curl& curl() {
    if (!opened.load(std::memory_order_acquire)) waitWhileHeld();
    static const Curl library = open();
    opened.store(true, std::memory_order_release);
    return library;
}

}  // namespace

void holdCurlOpening() {
    auto& h = hold();
    std::lock_guard lock(h.mutex);
    h.holder = std::this_thread::get_id();
}

void releaseCurlOpening() {
    auto& h = hold();
    {
        std::lock_guard lock(h.mutex);
        h.holder.reset();
    }
    h.released.notify_all();
}

}  // namespace qv

using qv::curl;

extern "C" {

CURLcode curl_global_init(long flags) { return curl().complete ? curl().globalInit(flags) : CURLE_FAILED_INIT; }

void curl_free(void* pointer) {
    if (pointer && curl().complete) curl().free(pointer);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().complete ? curl().slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (list && curl().complete) curl().slistFreeAll(list);
}

CURL* curl_easy_init() { return curl().complete ? curl().easyInit() : nullptr; }

void curl_easy_cleanup(CURL* easy) {
    if (easy && curl().complete) curl().easyCleanup(easy);
}

// The value's type follows from the option's number, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    if (!curl().complete) return CURLE_FAILED_INIT;
    std::va_list values;
    va_start(values, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl().easySetopt(easy, option, va_arg(values, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT || option >= CURLOPTTYPE_BLOB)
        result = curl().easySetopt(easy, option, va_arg(values, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl().easySetopt(easy, option, va_arg(values, void (*)()));
    else
        result = curl().easySetopt(easy, option, va_arg(values, curl_off_t));
    va_end(values);
    return result;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    if (!curl().complete) return CURLE_FAILED_INIT;
    std::va_list values;
    va_start(values, info);
    const CURLcode result = curl().easyGetinfo(easy, info, va_arg(values, void*));
    va_end(values);
    return result;
}

const char* curl_easy_strerror(CURLcode code) {
    return curl().complete ? curl().easyStrerror(code) : qv::kMissingLibrary;
}

CURLSH* curl_share_init() { return curl().complete ? curl().shareInit() : nullptr; }

CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
    if (!curl().complete) return CURLSHE_NOT_BUILT_IN;
    std::va_list values;
    va_start(values, option);
    CURLSHcode result;
    switch (option) {
        case CURLSHOPT_SHARE:
        case CURLSHOPT_UNSHARE:
            result = curl().shareSetopt(share, option, va_arg(values, int));
            break;
        case CURLSHOPT_LOCKFUNC:
        case CURLSHOPT_UNLOCKFUNC:
            result = curl().shareSetopt(share, option, va_arg(values, void (*)()));
            break;
        default:
            result = curl().shareSetopt(share, option, va_arg(values, void*));
            break;
    }
    va_end(values);
    return result;
}

CURLSHcode curl_share_cleanup(CURLSH* share) { return curl().complete ? curl().shareCleanup(share) : CURLSHE_INVALID; }

CURLM* curl_multi_init() { return curl().complete ? curl().multiInit() : nullptr; }

CURLMcode curl_multi_cleanup(CURLM* multi) { return curl().complete ? curl().multiCleanup(multi) : CURLM_BAD_HANDLE; }

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    return curl().complete ? curl().multiAddHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    return curl().complete ? curl().multiRemoveHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return curl().complete ? curl().multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready) {
    return curl().complete ? curl().multiPoll(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) { return curl().complete ? curl().multiWakeup(multi) : CURLM_BAD_HANDLE; }

CURLMcode curl_multi_timeout(CURLM* multi, long* timeoutMs) {
    return curl().complete ? curl().multiTimeout(multi, timeoutMs) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return curl().complete ? curl().multiInfoRead(multi, left) : nullptr;
}

const char* curl_multi_strerror(CURLMcode code) {
    return curl().complete ? curl().multiStrerror(code) : qv::kMissingLibrary;
}

}  // extern "C"
