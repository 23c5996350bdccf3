#include "core/http/HttpTransport.h"

// Result codes only: the transfer itself is the engine's.
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <stop_token>

#include "core/BuildConfig.h"
#include "core/http/ContentDecoder.h"
#include "core/http/HttpEngine.h"
#include "core/http/HttpStreaming.h"
#include "core/http/TransportError.h"
#include "core/module/LateModule.h"
#include "core/task/Cancellation.h"
#include "core/text/Ascii.h"
#include "core/url/Url.h"

namespace qv {
namespace {

using std::chrono::milliseconds;

constexpr const char* kInsecureRedirect = "The server sent the request on to an address that isn't secure.";
constexpr const char* kEngineMissing = "Quorvel can\u2019t connect here: its part for connections is missing.";

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return fold(x) == fold(y);
           });
}

// ---- the engine -------------------------------------------------------------

// The engine the module gives, opened with the first transfer; null, with why
// in `why`, when the module does not open.
const HttpEngine* engine(std::string* why = nullptr) {
    struct Opened {
        const HttpEngine* engine = nullptr;
        std::string why;
    };
    static const Opened opened = [] {
        Opened o;
        if (auto entry = reinterpret_cast<HttpEngineEntry>(lateSymbol(kTransferModule, kTransferEntry, &o.why)))
            o.engine = entry();
        return o;
    }();
    if (why) *why = opened.why;
    return opened.engine;
}

// Whether a transfer opened the engine: before, there is nothing to close.
std::atomic<bool> engineOpened{false};

// ---- one transfer ----------------------------------------------------------

struct Transfer final : TransferEvents {
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    bool inHeaders = false;
    // A connection stood (TLS included) and the request was about to go out:
    // a time-out after this is a server that stopped answering, not one that
    // could not be reached.
    bool connected_ = false;
    bool insecureRedirect = false;
    // The final answer's body decoder; none with `codingUnknown` (an encoding
    // the client never asked for).
    std::unique_ptr<ContentDecoder> decoder;
    bool codingUnknown = false;
    bool bodyUnreadable = false;
    std::string decoded;  // a streamed chunk after decoding
    // An upload from a file: read as the engine asks for it.
    std::FILE* bodyFile = nullptr;
    const std::function<void(std::int64_t, std::int64_t)>* sendProgress = nullptr;

    // Streaming: the handlers get the head and the body instead of `response`.
    const StreamingHandlers* sink = nullptr;
    bool followRedirects = true;
    int headStatus = 0;  // of the answer whose header fields are being read
    bool headDelivered = false;
    bool stoppedBySink = false;
    std::size_t streamedBytes = 0;
    std::exception_ptr sinkError;  // never thrown through the engine's C frames

    bool headLine(std::string_view line, std::string_view url) override;
    bool bodyBytes(std::string_view bytes) override;
    void connected() override { connected_ = true; }
    void sent(std::int64_t bytes, std::int64_t total) override {
        if (!sendProgress || !*sendProgress) return;
        try {
            (*sendProgress)(bytes, total);
        } catch (...) {
            if (!sinkError) sinkError = std::current_exception();
        }
    }
    std::ptrdiff_t readBody(char* buffer, std::size_t size) override {
        const std::size_t read = std::fread(buffer, 1, size, bodyFile);
        return read == 0 && std::ferror(bodyFile) ? -1 : std::ptrdiff_t(read);
    }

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
bool leavesHttps(std::string_view current, const std::string& location) {
    // The engine writes the scheme of the address it asked in lower case.
    if (!current.starts_with("https://")) return false;
    const auto from = Url::parse(std::string(current));
    const auto to = from ? from->resolve(location) : std::nullopt;
    return !to || to->scheme() != "https";
}

bool Transfer::bodyBytes(std::string_view chunk) {
    // The body of an answer that the engine follows past is nobody's business.
    if (isInterim(*this, headStatus)) return true;
    if (codingUnknown) {
        bodyUnreadable = true;
        return false;
    }
    if (!decoder) decoder = std::make_unique<ContentDecoder>(ContentDecoder::Coding::identity);

    if (sink) {
        if (!headDelivered && !deliverHead(headStatus)) return false;
        decoded.clear();
        if (!decoder->feed(chunk, decoded)) {
            bodyUnreadable = true;
            return false;
        }
        streamedBytes += chunk.size();
        if (decoded.empty()) return true;
        return callSink([&] { return !sink->onBody || sink->onBody(decoded); });
    }
    // Decoded only up to the limit: a small answer that inflates past it is
    // refused without ever holding more.
    if (!decoder->feed(chunk, response.body, maxBodyBytes)) {
        (decoder->overLimit() ? bodyTooLarge : bodyUnreadable) = true;
        return false;
    }
    return true;
}

bool Transfer::headLine(std::string_view line, std::string_view url) {
    auto& fields = response.headers;
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or an interim 1xx): only the
        // final answer's fields are kept.
        fields.clear();
        inHeaders = true;
        headStatus = statusOfStatusLine(line);
        response.statusLine = printable(asciiTrimmed(line));
        return true;
    }
    if (!inHeaders) return true;
    if (asciiTrimmed(line).empty()) {
        inHeaders = false;
        if (isInterim(*this, headStatus)) {
            const auto location = headerValue(fields, "Location");
            if (location && leavesHttps(url, *location)) {
                insecureRedirect = true;
                return false;
            }
            return true;
        }
        const auto coding = ContentDecoder::codingOf(headerValue(fields, "Content-Encoding"));
        codingUnknown = !coding;
        decoder = coding ? std::make_unique<ContentDecoder>(*coding) : nullptr;
        return !sink || headDelivered || deliverHead(headStatus);
    }
    if ((line.front() == ' ' || line.front() == '\t') && !fields.empty()) {
        // An obsolete folded line continues the previous field.
        fields.back().value += ' ';
        fields.back().value += asciiTrimmed(line);
        return true;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return true;  // not a field; ignored
    fields.push_back(
        {std::string(asciiTrimmed(line.substr(0, colon))), std::string(asciiTrimmed(line.substr(colon + 1)))});
    return true;
}

bool isFieldSafe(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool isMethodToken(std::string_view method) {
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::vector<std::string> headerLines(const HttpRequest& request) {
    for (const auto& field : request.headers) {
        if (field.name.empty() || field.name.find(':') != std::string::npos || !isFieldSafe(field.name) ||
            !isFieldSafe(field.value))
            throw TransportError(CURLE_BAD_FUNCTION_ARGUMENT, "header field " + field.name + " is malformed");
    }
    std::vector<std::string> lines;
    // "Name;" is curl's way to send a field with an empty value.
    for (const auto& field : request.headers)
        lines.push_back(field.value.empty() ? field.name + ";" : field.name + ": " + field.value);
    // curl would otherwise add a form type to every POST and wait for
    // "100 Continue" before larger bodies.
    if (!request.header("Content-Type")) lines.emplace_back("Content-Type:");
    if (!request.header("Expect")) lines.emplace_back("Expect:");
    if (!request.header("Accept-Encoding")) lines.emplace_back("Accept-Encoding: gzip");
    return lines;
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
        c.idleTimeout = kStreamKeepAlive;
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

void closePooledConnections() {
    if (engineOpened.load()) engine()->closePooledConnections();
}

namespace {

// Runs one transfer to its end and fills in `transfer.response` (status, final
// address; header fields and body as the events collected them).
void runTransfer(const HttpRequest& request, const SessionConfig& config, Transfer& transfer) {
    const std::stop_token token = currentStopToken();
    if (token.stop_requested()) throw Cancelled();
    if (!isMethodToken(request.method))
        throw TransportError(CURLE_BAD_FUNCTION_ARGUMENT, "method " + request.method + " is malformed");
    static const std::string userAgent = std::string("Quorvel/") + build::version;
    EngineRequest engineRequest{request, config, headerLines(request), userAgent};
    engineRequest.streaming = transfer.sink != nullptr;
    engineRequest.stop = token;

    // The file stays open for the whole transfer; closed on every way out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bodyFile(nullptr, &std::fclose);
    if (request.bodyFile) {
        if (request.body) throw TransportError(CURLE_BAD_FUNCTION_ARGUMENT, "a request has one body");
        bodyFile.reset(std::fopen(request.bodyFile->c_str(), "rb"));
        std::error_code error;
        const auto size = bodyFile ? std::filesystem::file_size(*request.bodyFile, error) : 0;
        if (!bodyFile || error) throw TransportError(CURLE_READ_ERROR, "The file to send could not be read.");
        transfer.bodyFile = bodyFile.get();
        engineRequest.bodyFileSize = std::int64_t(size);
    }
    transfer.sendProgress = &request.onSendProgress;
    transfer.maxBodyBytes = config.maxBodyBytes;
    transfer.followRedirects = config.followRedirects;

    std::string why;
    const HttpEngine* transport = engine(&why);
    if (!transport) throw TransportError(CURLE_FAILED_INIT, kEngineMissing, why);
    engineOpened = true;
    const EngineOutcome outcome = transport->transfer(engineRequest, transfer);

    if (outcome.end == EngineOutcome::End::cancelled) throw Cancelled();
    if (transfer.sinkError) std::rethrow_exception(transfer.sinkError);
    if (outcome.end == EngineOutcome::End::idle) {
        throw TransportError::timedOut(
            transfer.connected_,
            "Operation timed out after " + std::to_string(outcome.quiet.count()) + " milliseconds with " +
                std::to_string(transfer.response.body.size() + transfer.streamedBytes) + " bytes received");
    }
    if (transfer.insecureRedirect)
        throw TransportError(CURLE_UNSUPPORTED_PROTOCOL, kInsecureRedirect, "refused a redirect from https to http");
    if (transfer.bodyUnreadable) {
        throw TransportError(CURLE_BAD_CONTENT_ENCODING, TransportError::kUndecodable,
                             transfer.codingUnknown ? "the body's Content-Encoding was never asked for"
                                                    : "the compressed body is damaged");
    }
    if (outcome.code == CURLE_WRITE_ERROR && transfer.bodyTooLarge)
        throw TransportError(CURLE_FILESIZE_EXCEEDED,
                             "The answer is larger than " + std::to_string(config.maxBodyBytes) + " bytes");
    if (outcome.code != CURLE_OK && !transfer.stoppedBySink) {
        if (outcome.code == CURLE_OPERATION_TIMEDOUT)
            throw TransportError::timedOut(transfer.connected_, outcome.detail);
        throw TransportError(outcome.code, outcome.detail);
    }
    // curl takes a compressed body that ends early for a short one.
    if (!transfer.stoppedBySink && transfer.decoder && !transfer.decoder->complete())
        throw TransportError(CURLE_PARTIAL_FILE, TransportError::kCutOff, "the compressed body ended before its end");

    transfer.response.status = outcome.status;
    transfer.response.url = outcome.finalUrl.empty() ? request.url : outcome.finalUrl;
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
