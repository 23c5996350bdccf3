#include "app/model/ErrorText.h"

#include "core/json/Json.h"
#include "core/net/APIError.h"

namespace qv::app {

namespace {

// The two error types of the server client, each as sentence and detail.
ErrorText fromTransport(const TransportError& failure) { return {failure.what(), failure.detail()}; }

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

std::optional<int> unwordedRefusalStatus(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& failure) {
        if (failure.kind() == APIError::Kind::http && failure.status() > 0 &&
            (!failure.message() || failure.message()->empty()))
            return failure.status();
    } catch (...) {
    }
    return std::nullopt;
}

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
