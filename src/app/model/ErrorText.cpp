#include "app/model/ErrorText.h"

#include <curl/curl.h>

#include "core/json/Json.h"
#include "core/net/APIError.h"

namespace qv::app {

namespace {

// The transport still reports only libcurl's result; until it words its own
// sentence, the window words one from the result code.
std::string transportSentence(int code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "The server stopped answering.";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return "The server can't be reached.";
        case CURLE_GOT_NOTHING:
            return "The server didn't answer.";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return "The connection to the server broke off.";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "The connection isn't secure.";
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "The server sent the app to an address it won't follow.";
        default:
            return "The server couldn't be reached.";
    }
}

// The two error types of the server client, each as sentence and detail.
ErrorText fromTransport(const TransportError& failure) { return {transportSentence(failure.code()), failure.what()}; }

// The server's own message is the sentence; the status says which answer it was.
ErrorText fromServer(const APIError& failure) {
    const bool ownWords = failure.kind() == APIError::Kind::http && failure.status() > 0 && failure.message();
    return {failure.errorDescription(), ownWords ? "HTTP " + std::to_string(failure.status()) : std::string()};
}

}  // namespace

ErrorText describeError(std::exception_ptr error, std::string fallback) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& failure) {
        return fromServer(failure);
    } catch (const TransportError& failure) {
        return fromTransport(failure);
    } catch (const DecodeError& failure) {
        return {"The server's answer couldn't be read.", failure.what()};
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        return {text.empty() ? fallback : text, {}};
    } catch (...) {
    }
    return {std::move(fallback), {}};
}

std::string errorDescription(std::exception_ptr error, std::string fallback) {
    return describeError(error, std::move(fallback)).sentence;
}

std::string describeFailure(std::exception_ptr error) { return describeError(error).sentence; }

bool isNoAnswer(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const TransportError&) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace qv::app
