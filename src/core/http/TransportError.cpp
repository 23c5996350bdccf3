#include "core/http/TransportError.h"

#include <curl/curl.h>

namespace qv {

TransportError::TransportError(int code, std::string detail)
    : TransportError(code, sentenceFor(code), std::move(detail)) {}

TransportError::TransportError(int code, const std::string& sentence, std::string detail)
    : std::runtime_error(sentence), code_(code), detail_(std::move(detail)) {}

TransportError TransportError::timedOut(bool sent, std::string detail) {
    TransportError error(CURLE_OPERATION_TIMEDOUT, sent ? kStoppedAnswering : kUnreachable, std::move(detail));
    error.sentUnanswered_ = sent;
    return error;
}

bool TransportError::isTimeout() const { return code_ == CURLE_OPERATION_TIMEDOUT; }

std::string TransportError::sentenceFor(int code) {
    switch (CURLcode(code)) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return kUnreachable;
        case CURLE_OPERATION_TIMEDOUT:
            return kStoppedAnswering;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return kNotSecure;
        case CURLE_PARTIAL_FILE:
            return kCutOff;
        case CURLE_BAD_CONTENT_ENCODING:
            return kUndecodable;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return "The connection to the server broke.";
        case CURLE_WEIRD_SERVER_REPLY:
            return "The server's answer couldn't be read.";
        case CURLE_FILESIZE_EXCEEDED:
            return "The server's answer is too large.";
        case CURLE_TOO_MANY_REDIRECTS:
            return "The server passed the request on too many times.";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "The request was sent to an address that isn't a web address.";
        case CURLE_URL_MALFORMAT:
        case CURLE_BAD_FUNCTION_ARGUMENT:
        case CURLE_FAILED_INIT:
        case CURLE_OUT_OF_MEMORY:
            return "The request couldn't be sent.";
        default:
            return "The connection to the server failed.";
    }
}

}  // namespace qv
