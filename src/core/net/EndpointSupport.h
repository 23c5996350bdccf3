#pragma once
// Shared pieces of the endpoint families (the `*Calls.cpp` files); not for callers.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::endpoint {

// A period bound for a query: the fraction dropped (toward zero). A bound that
// is not finite or does not fit 64 bits throws `APIError` (status 0) before
// anything is sent.
std::int64_t wholeMilliseconds(double milliseconds);

// A VIN that goes into a query: checked as a path VIN is; throws `APIError`
// (status 0, "Not a valid car identifier.") otherwise.
std::string_view checkedVin(std::string_view vin);

}  // namespace qv::endpoint
