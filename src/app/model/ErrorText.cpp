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

}  // namespace qv::app
