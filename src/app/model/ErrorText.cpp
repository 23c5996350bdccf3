#include "app/model/ErrorText.h"

#include "core/net/APIError.h"

namespace qv::app {

std::string errorDescription(std::exception_ptr error, std::string fallback) {
    try {
        std::rethrow_exception(error);
    } catch (const APIError& failure) {
        return failure.errorDescription();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return fallback;
    }
}

std::string describeFailure(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& apiError) {
        return apiError.errorDescription();
    } catch (const TransportError& transport) {
        return std::string("The server didn't answer (") + transport.detail() + ").";
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
    }
    return "Something went wrong.";
}

}  // namespace qv::app
