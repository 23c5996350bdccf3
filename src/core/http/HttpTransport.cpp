#include "core/http/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>

#include "core/BuildConfig.h"
#include "core/http/ContentDecoder.h"
#include "core/http/HttpStreaming.h"
#include "core/http/TransportError.h"
#include "core/task/Cancellation.h"
#include "core/text/Ascii.h"
#include "core/url/Url.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kInsecureRedirect = "The server sent the request on to an address that isn't secure.";

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return fold(x) == fold(y);
           });
}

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
        static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
        (void)initialised;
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

struct Transfer {
    HttpResponse response;
    CURL* easy = nullptr;
    std::stop_token token;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    bool inHeaders = false;
    // A connection stood (TLS included) and the request was about to go out:
    // a time-out after this is a server that stopped answering, not one that
    // could not be reached.
    bool connected = false;
    bool insecureRedirect = false;
    // The final answer's body decoder; none with `codingUnknown` (an encoding
    // the client never asked for).
    std::unique_ptr<ContentDecoder> decoder;
    bool codingUnknown = false;
    bool bodyUnreadable = false;
    std::string decoded;  // a streamed chunk after decoding
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastUploaded = 0;
    // An upload from a file: read as curl asks for it.
    std::FILE* bodyFile = nullptr;
    curl_off_t bodyFileSize = 0;
    const std::function<void(std::int64_t, std::int64_t)>* sendProgress = nullptr;

    // Streaming: the handlers get the head and the body instead of `response`.
    const StreamingHandlers* sink = nullptr;
    bool followRedirects = true;
    int headStatus = 0;  // of the answer whose header fields are being read
    bool headDelivered = false;
    bool stoppedBySink = false;
    std::size_t streamedBytes = 0;
    std::exception_ptr sinkError;  // never thrown through curl's C frames

    // Hands the head to the handlers once; false stops the transfer.
    bool deliverHead(int status) {
        headDelivered = true;
        return callSink([&] { return !sink->onHead || sink->onHead(status, response.headers); });
    }
    template <class Call>
    bool callSink(Call&& call) {
        try {
            if (call()) return true;
        } catch (...) {
            sinkError = std::current_exception();
        }
        stoppedBySink = true;
        return false;
    }
};

// A status line as a details text may show it.
std::string printable(std::string_view text) {
    constexpr std::size_t kLongest = 200;
    std::string out(text.substr(0, kLongest));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

const char* timeoutSentence(const Transfer& transfer) {
    return transfer.connected ? TransportError::kStoppedAnswering : TransportError::kUnreachable;
}

int statusOfStatusLine(std::string_view line) {
    // "HTTP/1.1 200 OK", "HTTP/2 200"
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    int status = 0;
    const char* begin = line.data() + space + 1;
    std::from_chars(begin, line.data() + line.size(), status);
    return status;
}

// Whether curl will go on to another answer after this one.
bool isInterim(const Transfer& transfer, int status) {
    if (status < 200) return true;
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    return redirect && transfer.followRedirects && headerValue(transfer.response.headers, "Location").has_value();
}

// Whether following a redirect to `location` would leave https for http: the
// request's header fields and body would then go out in clear text. A
// target that cannot be read might lead anywhere, so it counts as leaving.
bool leavesHttps(CURL* easy, const std::string& location) {
    char* current = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current) != CURLE_OK || !current) return false;
    // curl writes the scheme of the address it asked in lower case.
    if (!std::string_view(current).starts_with("https://")) return false;
    const auto from = Url::parse(current);
    const auto to = from ? from->resolve(location) : std::nullopt;
    return !to || to->scheme() != "https";
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::size_t bytes = size * count;
    transfer->lastActivity = Clock::now();
    // The body of an answer that curl follows past is nobody's business.
    if (isInterim(*transfer, transfer->headStatus)) return bytes;
    if (transfer->codingUnknown) {
        transfer->bodyUnreadable = true;
        return 0;
    }
    if (!transfer->decoder) transfer->decoder = std::make_unique<ContentDecoder>(ContentDecoder::Coding::identity);
    const std::string_view chunk(data, bytes);

    if (transfer->sink) {
        if (!transfer->headDelivered && !transfer->deliverHead(transfer->headStatus)) return 0;
        transfer->decoded.clear();
        if (!transfer->decoder->feed(chunk, transfer->decoded)) {
            transfer->bodyUnreadable = true;
            return 0;
        }
        transfer->streamedBytes += bytes;
        if (transfer->decoded.empty()) return bytes;
        const bool more =
            transfer->callSink([&] { return !transfer->sink->onBody || transfer->sink->onBody(transfer->decoded); });
        // A handler may wait for its reader; that time is not the server's silence.
        transfer->lastActivity = Clock::now();
        return more ? bytes : 0;
    }
    if (!transfer->decoder->feed(chunk, transfer->response.body)) {
        transfer->bodyUnreadable = true;
        return 0;
    }
    if (transfer->response.body.size() > transfer->maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0;
    }
    return bytes;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::size_t bytes = size * count;
    transfer->lastActivity = Clock::now();
    std::string_view line(data, bytes);
    auto& fields = transfer->response.headers;
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or an interim 1xx): only the
        // final answer's fields are kept.
        fields.clear();
        transfer->inHeaders = true;
        transfer->headStatus = statusOfStatusLine(line);
        transfer->response.statusLine = printable(asciiTrimmed(line));
        return bytes;
    }
    if (!transfer->inHeaders) return bytes;
    if (asciiTrimmed(line).empty()) {
        transfer->inHeaders = false;
        if (isInterim(*transfer, transfer->headStatus)) {
            const auto location = headerValue(fields, "Location");
            if (location && leavesHttps(transfer->easy, *location)) {
                transfer->insecureRedirect = true;
                return 0;
            }
            return bytes;
        }
        const auto coding = ContentDecoder::codingOf(headerValue(fields, "Content-Encoding"));
        transfer->codingUnknown = !coding;
        transfer->decoder = coding ? std::make_unique<ContentDecoder>(*coding) : nullptr;
        if (transfer->sink && !transfer->headDelivered && !transfer->deliverHead(transfer->headStatus)) return 0;
        return bytes;
    }
    if ((line.front() == ' ' || line.front() == '\t') && !fields.empty()) {
        // An obsolete folded line continues the previous field.
        fields.back().value += ' ';
        fields.back().value += asciiTrimmed(line);
        return bytes;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;  // not a field; ignored
    fields.push_back(
        {std::string(asciiTrimmed(line.substr(0, colon))), std::string(asciiTrimmed(line.substr(colon + 1)))});
    return bytes;
}

int onConnected(void* userdata, char*, char*, int, int) {
    static_cast<Transfer*>(userdata)->connected = true;
    return CURL_PREREQFUNC_OK;
}

int onProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
    auto* transfer = static_cast<Transfer*>(userdata);
    if (uploaded != transfer->lastUploaded) {
        transfer->lastUploaded = uploaded;
        transfer->lastActivity = Clock::now();
        if (transfer->sendProgress && *transfer->sendProgress)
            (*transfer->sendProgress)(std::int64_t(uploaded), std::int64_t(uploadTotal > 0 ? uploadTotal : -1));
    }
    return transfer->token.stop_requested() ? 1 : 0;  // non-zero aborts the transfer
}

std::size_t onReadBody(char* buffer, std::size_t size, std::size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::size_t read = std::fread(buffer, 1, size * count, transfer->bodyFile);
    if (read == 0 && std::ferror(transfer->bodyFile)) return CURL_READFUNC_ABORT;
    return read;
}

bool isFieldSafe(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool isMethodToken(std::string_view method) {
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void check(CURLcode code, const char* what) {
    if (code != CURLE_OK) throw TransportError(code, std::string(what) + ": " + curl_easy_strerror(code));
}

long seconds(milliseconds value) { return long((value.count() + 999) / 1000); }

void configure(CURL* easy, CURLSH* share, const HttpRequest& request, const SessionConfig& config, Transfer& transfer,
               curl_slist* headers, char* errorBuffer) {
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

    // "Accept-Encoding: gzip" goes out as a header field of ours and the body
    // is decoded by ContentDecoder, which notices a compressed body cut short.
    check(curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L), "decoding");
    // A stream's body is handed on, not kept: it has no size to limit.
    const curl_off_t sizeLimit = transfer.sink ? 0 : curl_off_t(config.maxBodyBytes);
    check(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, sizeLimit), "size limit");
    static const std::string userAgent = std::string("Quorvel/") + build::version;
    check(curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str()), "user agent");
    check(curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L), "proxy headers");

    if (transfer.bodyFile) {
        check(curl_easy_setopt(easy, CURLOPT_POST, 1L), "method");
        check(curl_easy_setopt(easy, CURLOPT_READFUNCTION, &onReadBody), "body reader");
        check(curl_easy_setopt(easy, CURLOPT_READDATA, &transfer), "body reader");
        check(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, transfer.bodyFileSize), "body size");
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

std::unique_ptr<curl_slist, SlistDeleter> buildHeaderList(const HttpRequest& request) {
    for (const auto& field : request.headers) {
        if (field.name.empty() || field.name.find(':') != std::string::npos || !isFieldSafe(field.name) ||
            !isFieldSafe(field.value))
            throw TransportError(CURLE_BAD_FUNCTION_ARGUMENT, "header field " + field.name + " is malformed");
    }
    std::unique_ptr<curl_slist, SlistDeleter> list;
    auto append = [&](const std::string& line) {
        curl_slist* next = curl_slist_append(list.get(), line.c_str());
        if (!next) throw TransportError(CURLE_OUT_OF_MEMORY, "header fields: out of memory");
        (void)list.release();  // `next` is the same list, one longer
        list.reset(next);
    };
    // "Name;" is curl's way to send a field with an empty value.
    for (const auto& field : request.headers)
        append(field.value.empty() ? field.name + ";" : field.name + ": " + field.value);
    // curl would otherwise add a form type to every POST and wait for
    // "100 Continue" before larger bodies.
    if (!request.header("Content-Type")) append("Content-Type:");
    if (!request.header("Expect")) append("Expect:");
    if (!request.header("Accept-Encoding")) append("Accept-Encoding: gzip");
    return list;
}

}  // namespace

std::optional<std::string> headerValue(const HeaderFields& fields, std::string_view name) {
    for (const auto& field : fields)
        if (equalsIgnoringCase(field.name, name)) return field.value;
    return std::nullopt;
}

void HttpRequest::setHeader(std::string_view name, std::string value) {
    removeHeader(name);
    headers.push_back({std::string(name), std::move(value)});
}

void HttpRequest::removeHeader(std::string_view name) {
    std::erase_if(headers, [&](const HeaderField& field) { return equalsIgnoringCase(field.name, name); });
}

std::vector<std::string> HttpResponse::headerValues(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& field : headers)
        if (equalsIgnoringCase(field.name, name)) out.push_back(field.value);
    return out;
}

const SessionConfig& SessionConfig::main() {
    static const SessionConfig config = [] {
        SessionConfig c;
        c.idleTimeout = milliseconds(75'000);
        return c;
    }();
    return config;
}

const SessionConfig& SessionConfig::quick() {
    static const SessionConfig config = [] {
        SessionConfig c;
        c.idleTimeout = milliseconds(12'000);
        c.totalTimeout = milliseconds(25'000);
        return c;
    }();
    return config;
}

const SessionConfig& SessionConfig::noRedirect() {
    static const SessionConfig config = [] {
        SessionConfig c = main();
        c.followRedirects = false;
        return c;
    }();
    return config;
}

void closePooledConnections() { Share::replace(); }

namespace {

// Runs one transfer to its end and fills in `transfer.response` (status, final
// address; header fields and body as the callbacks collected them).
void runTransfer(const HttpRequest& request, const SessionConfig& config, Transfer& transfer) {
    const std::stop_token token = currentStopToken();
    if (token.stop_requested()) throw Cancelled();
    if (!isMethodToken(request.method))
        throw TransportError(CURLE_BAD_FUNCTION_ARGUMENT, "method " + request.method + " is malformed");
    // Declared first so that it outlives the handles that use it.
    const std::shared_ptr<Share> share = Share::current();

    // The file stays open for the whole transfer; closed on every way out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bodyFile(nullptr, &std::fclose);
    if (request.bodyFile) {
        if (request.body) throw TransportError(CURLE_BAD_FUNCTION_ARGUMENT, "a request has one body");
        bodyFile.reset(std::fopen(request.bodyFile->c_str(), "rb"));
        std::error_code error;
        const auto size = bodyFile ? std::filesystem::file_size(*request.bodyFile, error) : 0;
        if (!bodyFile || error) throw TransportError(CURLE_READ_ERROR, "The file to send could not be read.");
        transfer.bodyFile = bodyFile.get();
        transfer.bodyFileSize = curl_off_t(size);
    }
    transfer.sendProgress = &request.onSendProgress;
    transfer.token = token;
    transfer.maxBodyBytes = config.maxBodyBytes;
    transfer.followRedirects = config.followRedirects;
    const milliseconds idle = std::min(config.idleTimeout, request.timeout);

    const auto headers = buildHeaderList(request);
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) throw TransportError(CURLE_FAILED_INIT, "could not start a transfer");
    char errorBuffer[CURL_ERROR_SIZE] = {};
    transfer.easy = easy.get();
    configure(easy.get(), share->handle(), request, config, transfer, headers.get(), errorBuffer);

    if (curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK)
        throw TransportError(CURLE_FAILED_INIT, "could not start a transfer");
    struct Detach {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle(multi, easy); }
    } detach{multi.get(), easy.get()};
    // A stop request wakes the wait below at once instead of at its next tick.
    CURLM* multiHandle = multi.get();
    std::stop_callback wake(token, [multiHandle] { curl_multi_wakeup(multiHandle); });

    transfer.lastActivity = Clock::now();
    for (;;) {
        int running = 0;
        CURLMcode code = curl_multi_perform(multi.get(), &running);
        if (code != CURLM_OK) throw TransportError(CURLE_RECV_ERROR, curl_multi_strerror(code));
        if (token.stop_requested()) throw Cancelled();
        if (running == 0) break;

        // No data for the idle time fails the request. curl's own low-speed
        // check counts whole seconds; this one is exact.
        const auto quiet = std::chrono::duration_cast<milliseconds>(Clock::now() - transfer.lastActivity);
        if (quiet >= idle) {
            throw TransportError(CURLE_OPERATION_TIMEDOUT, timeoutSentence(transfer),
                                 "Operation timed out after " + std::to_string(quiet.count()) + " milliseconds with " +
                                     std::to_string(transfer.response.body.size() + transfer.streamedBytes) +
                                     " bytes received");
        }
        long curlWait = -1;
        curl_multi_timeout(multi.get(), &curlWait);
        long wait = long((idle - quiet).count());
        if (curlWait >= 0) wait = std::min(wait, curlWait);
        wait = std::clamp(wait, 0L, 1000L);
        code = curl_multi_poll(multi.get(), nullptr, 0, int(wait), nullptr);
        if (code != CURLM_OK) throw TransportError(CURLE_RECV_ERROR, curl_multi_strerror(code));
    }

    CURLcode result = CURLE_OK;
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &pending))
        if (message->msg == CURLMSG_DONE) result = message->data.result;

    if (result == CURLE_ABORTED_BY_CALLBACK && token.stop_requested()) throw Cancelled();
    if (transfer.sinkError) std::rethrow_exception(transfer.sinkError);
    if (transfer.insecureRedirect)
        throw TransportError(CURLE_UNSUPPORTED_PROTOCOL, kInsecureRedirect, "refused a redirect from https to http");
    if (transfer.bodyUnreadable) {
        throw TransportError(CURLE_BAD_CONTENT_ENCODING, transfer.codingUnknown
                                                             ? "the body's Content-Encoding was never asked for"
                                                             : "the compressed body is damaged");
    }
    if (result == CURLE_WRITE_ERROR && transfer.bodyTooLarge)
        throw TransportError(CURLE_FILESIZE_EXCEEDED,
                             "The answer is larger than " + std::to_string(config.maxBodyBytes) + " bytes");
    if (result != CURLE_OK && !transfer.stoppedBySink) {
        std::string text = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        if (result == CURLE_OPERATION_TIMEDOUT) throw TransportError(result, timeoutSentence(transfer), text);
        throw TransportError(result, text);
    }
    // curl takes a compressed body that ends early for a short one.
    if (!transfer.stoppedBySink && transfer.decoder && !transfer.decoder->complete())
        throw TransportError(CURLE_PARTIAL_FILE, TransportError::kCutOff, "the compressed body ended before its end");

    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = int(status);
    char* finalUrl = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        transfer.response.url = finalUrl;
    else
        transfer.response.url = request.url;
}

}  // namespace

HttpResponse performRequest(const HttpRequest& request, const SessionConfig& config) {
    Transfer transfer;
    runTransfer(request, config, transfer);
    return std::move(transfer.response);
}

StreamingResult performStreamingRequest(const HttpRequest& request, const SessionConfig& config,
                                        const StreamingHandlers& handlers) {
    Transfer transfer;
    transfer.sink = &handlers;
    runTransfer(request, config, transfer);
    // An answer without a body still reports its head.
    if (!transfer.headDelivered && !transfer.stoppedBySink) {
        transfer.deliverHead(transfer.response.status);
        if (transfer.sinkError) std::rethrow_exception(transfer.sinkError);
    }
    return {transfer.response.status, transfer.stoppedBySink};
}

}  // namespace qv
