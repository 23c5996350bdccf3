// The transfer engine on libcurl: one process-wide share of connections, DNS
// answers and TLS sessions, and a blocking transfer that honours its stop
// token. Everything about a transfer is set here explicitly, not left at
// curl's defaults: http and https only, a small redirect limit, TLS 1.2 or
// newer, certificates always verified, no cookie engine, no decoding (the
// caller decodes, so that a body cut short is caught).

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>

#include "core/http/HttpEngine.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// ---- the process-wide share ------------------------------------------------

class Share {
public:
    Share() {
        handle_ = curl_share_init();
        if (!handle_) return;
        curl_share_setopt(handle_, CURLSHOPT_LOCKFUNC, &Share::lock);
        curl_share_setopt(handle_, CURLSHOPT_UNLOCKFUNC, &Share::unlock);
        curl_share_setopt(handle_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    // Closes the pooled connections; every transfer that used it has ended.
    ~Share() {
        if (handle_) curl_share_cleanup(handle_);
    }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    CURLSH* handle() const { return handle_; }

    // The share new transfers use; each transfer keeps its own reference.
    static std::shared_ptr<Share> current() {
        std::lock_guard guard(currentMutex());
        auto& slot = currentSlot();
        if (!slot) slot = std::make_shared<Share>();
        return slot;
    }
    static void replace() {
        std::shared_ptr<Share> old;
        std::lock_guard guard(currentMutex());
        old = std::exchange(currentSlot(), nullptr);
    }

private:
    static std::mutex& currentMutex() {
        static std::mutex mutex;
        return mutex;
    }
    // Kept for the life of the process: transfers on other threads may still
    // run while static objects are destroyed.
    static std::shared_ptr<Share>& currentSlot() {
        static auto* slot = new std::shared_ptr<Share>();
        return *slot;
    }

    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<Share*>(self)->locks_[index(data)].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<Share*>(self)->locks_[index(data)].unlock();
    }
    static std::size_t index(curl_lock_data data) {
        return std::min<std::size_t>(std::size_t(data), CURL_LOCK_DATA_LAST);
    }

    CURLSH* handle_ = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST + 1> locks_;
};

// ---- one transfer ----------------------------------------------------------

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A step of setting up that curl refused: the transfer ends with its code.
struct Refused {
    CURLcode code;
    std::string detail;
};

void check(CURLcode code, const char* what) {
    if (code != CURLE_OK) throw Refused{code, std::string(what) + ": " + curl_easy_strerror(code)};
}

struct Transfer {
    TransferEvents& events;
    CURL* easy = nullptr;
    std::stop_token stop;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastUploaded = 0;

    std::string_view currentUrl() const {
        char* url = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || !url) return {};
        return url;
    }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::size_t bytes = size * count;
    transfer->lastActivity = Clock::now();
    const bool more = transfer->events.bodyBytes(std::string_view(data, bytes));
    // A handler may wait for its reader; that time is not the server's silence.
    transfer->lastActivity = Clock::now();
    return more ? bytes : 0;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::size_t bytes = size * count;
    transfer->lastActivity = Clock::now();
    return transfer->events.headLine(std::string_view(data, bytes), transfer->currentUrl()) ? bytes : 0;
}

int onConnected(void* userdata, char*, char*, int, int) {
    static_cast<Transfer*>(userdata)->events.connected();
    return CURL_PREREQFUNC_OK;
}

int onProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
    auto* transfer = static_cast<Transfer*>(userdata);
    if (uploaded != transfer->lastUploaded) {
        transfer->lastUploaded = uploaded;
        transfer->lastActivity = Clock::now();
        transfer->events.sent(std::int64_t(uploaded), std::int64_t(uploadTotal > 0 ? uploadTotal : -1));
    }
    return transfer->stop.stop_requested() ? 1 : 0;  // non-zero aborts the transfer
}

std::size_t onReadBody(char* buffer, std::size_t size, std::size_t count, void* userdata) {
    const std::ptrdiff_t read = static_cast<Transfer*>(userdata)->events.readBody(buffer, size * count);
    return read < 0 ? CURL_READFUNC_ABORT : std::size_t(read);
}

long seconds(milliseconds value) { return long((value.count() + 999) / 1000); }

void configure(CURL* easy, CURLSH* share, const EngineRequest& engineRequest, Transfer& transfer, curl_slist* headers,
               char* errorBuffer) {
    const HttpRequest& request = engineRequest.request;
    const SessionConfig& config = engineRequest.config;
    const milliseconds idle = std::min(config.idleTimeout, request.timeout);

    if (share) check(curl_easy_setopt(easy, CURLOPT_SHARE, share), "share");
    check(curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()), "address");
    check(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer), "error buffer");
    check(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L), "signals");

    check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"), "protocols");
    check(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"), "redirect protocols");
    check(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, config.followRedirects ? 1L : 0L), "redirects");
    check(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, config.maxRedirects), "redirect limit");

    check(curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)), "TLS version");
    check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L), "peer verification");
    check(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L), "host verification");
    if (const auto& file = config.caFile) check(curl_easy_setopt(easy, CURLOPT_CAINFO, file->c_str()), "CA file");

    const milliseconds connect = std::min(config.connectTimeout, idle);
    check(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connect.count())), "connect time-out");
    check(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L), "idle limit");
    check(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds(idle)), "idle time");
    if (config.totalTimeout)
        check(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(config.totalTimeout->count())), "time-out");

    // The caller asks for gzip itself and decodes the body, noticing a
    // compressed body cut short.
    check(curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L), "decoding");
    const curl_off_t sizeLimit = engineRequest.streaming ? 0 : curl_off_t(config.maxBodyBytes);
    check(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, sizeLimit), "size limit");
    check(curl_easy_setopt(easy, CURLOPT_USERAGENT, engineRequest.userAgent.c_str()), "user agent");
    check(curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L), "proxy headers");

    if (engineRequest.bodyFileSize) {
        check(curl_easy_setopt(easy, CURLOPT_POST, 1L), "method");
        check(curl_easy_setopt(easy, CURLOPT_READFUNCTION, &onReadBody), "body reader");
        check(curl_easy_setopt(easy, CURLOPT_READDATA, &transfer), "body reader");
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(*engineRequest.bodyFileSize)),
              "body size");
        if (request.method != "POST")
            check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()), "method");
    } else if (request.body) {
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size())), "body size");
        check(curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body->c_str()), "body");
        if (request.method != "POST")
            check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()), "method");
    } else if (request.method == "GET") {
        check(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L), "method");
    } else if (request.method == "HEAD") {
        check(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L), "method");
    } else if (request.method == "POST") {
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0)), "body size");
        check(curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, ""), "body");
    } else {
        check(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()), "method");
    }
    check(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers), "header fields");

    check(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody), "body reader");
    check(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer), "body reader");
    check(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeader), "header reader");
    check(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer), "header reader");
    check(curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &onConnected), "connection");
    check(curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer), "connection");
    check(curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L), "progress");
    check(curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress), "progress");
    check(curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer), "progress");
}

std::unique_ptr<curl_slist, SlistDeleter> headerList(const std::vector<std::string>& lines) {
    std::unique_ptr<curl_slist, SlistDeleter> list;
    for (const std::string& line : lines) {
        curl_slist* next = curl_slist_append(list.get(), line.c_str());
        if (!next) throw Refused{CURLE_OUT_OF_MEMORY, "header fields: out of memory"};
        (void)list.release();  // `next` is the same list, one longer
        list.reset(next);
    }
    return list;
}

EngineOutcome runTransfer(const EngineRequest& request, TransferEvents& events) {
    EngineOutcome outcome;
    if (request.stop.stop_requested()) {
        outcome.end = EngineOutcome::End::cancelled;
        return outcome;
    }
    // Declared first so that it outlives the handles that use it.
    const std::shared_ptr<Share> share = Share::current();
    const milliseconds idle = std::min(request.config.idleTimeout, request.request.timeout);

    const auto headers = headerList(request.headerLines);
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) throw Refused{CURLE_FAILED_INIT, "could not start a transfer"};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer{events, easy.get(), request.stop};
    configure(easy.get(), share->handle(), request, transfer, headers.get(), errorBuffer);

    if (curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK)
        throw Refused{CURLE_FAILED_INIT, "could not start a transfer"};
    struct Detach {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle(multi, easy); }
    } detach{multi.get(), easy.get()};
    // A stop request wakes the wait below at once instead of at its next tick.
    CURLM* multiHandle = multi.get();
    std::stop_callback wake(request.stop, [multiHandle] { curl_multi_wakeup(multiHandle); });

    transfer.lastActivity = Clock::now();
    for (;;) {
        int running = 0;
        CURLMcode code = curl_multi_perform(multi.get(), &running);
        if (code != CURLM_OK) throw Refused{CURLE_RECV_ERROR, curl_multi_strerror(code)};
        if (request.stop.stop_requested()) {
            outcome.end = EngineOutcome::End::cancelled;
            return outcome;
        }
        if (running == 0) break;

        // No data for the idle time fails the request. curl's own low-speed
        // check counts whole seconds; this one is exact.
        const auto quiet = std::chrono::duration_cast<milliseconds>(Clock::now() - transfer.lastActivity);
        if (quiet >= idle) {
            outcome.end = EngineOutcome::End::idle;
            outcome.code = CURLE_OPERATION_TIMEDOUT;
            outcome.quiet = quiet;
            return outcome;
        }
        long curlWait = -1;
        curl_multi_timeout(multi.get(), &curlWait);
        long wait = long((idle - quiet).count());
        if (curlWait >= 0) wait = std::min(wait, curlWait);
        wait = std::clamp(wait, 0L, 1000L);
        code = curl_multi_poll(multi.get(), nullptr, 0, int(wait), nullptr);
        if (code != CURLM_OK) throw Refused{CURLE_RECV_ERROR, curl_multi_strerror(code)};
    }

    CURLcode result = CURLE_OK;
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &pending))
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    if (result == CURLE_ABORTED_BY_CALLBACK && request.stop.stop_requested()) {
        outcome.end = EngineOutcome::End::cancelled;
        return outcome;
    }
    outcome.code = result;
    if (result != CURLE_OK)
        outcome.detail = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));

    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    outcome.status = int(status);
    outcome.finalUrl = std::string(transfer.currentUrl());
    return outcome;
}

class CurlEngine final : public HttpEngine {
public:
    CurlEngine() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

    EngineOutcome transfer(const EngineRequest& request, TransferEvents& events) const override {
        try {
            if (!ready_) throw Refused{CURLE_FAILED_INIT, "libcurl could not be started"};
            return runTransfer(request, events);
        } catch (const Refused& refused) {
            EngineOutcome outcome;
            outcome.code = refused.code;
            outcome.detail = refused.detail;
            return outcome;
        } catch (const std::bad_alloc&) {
            EngineOutcome outcome;
            outcome.code = CURLE_OUT_OF_MEMORY;
            outcome.detail = "out of memory";
            return outcome;
        }
    }

    void closePooledConnections() const override { Share::replace(); }

private:
    bool ready_;
};

}  // namespace
}  // namespace qv

extern "C" __attribute__((visibility("default"))) const qv::HttpEngine* quorvel_http_engine() {
    // Never destroyed: transfers on other threads may still run at exit.
    static const auto* engine = new qv::CurlEngine();
    return engine;
}
