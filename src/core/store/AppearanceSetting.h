#pragma once
// The look of the whole interface, shared by every deliverable: "auto",
// "light", "dark", "art" or "space" (the default).

#include <string>
#include <string_view>

namespace qv::appearance {

inline constexpr std::string_view kDefault = "space";

bool isKnown(std::string_view value);

// The shared suite's text, else the application's own; unknown reads "space".
std::string value();

// Writes both suites; false (and nothing written) when the value is unchanged.
// An unknown text is stored as given and reads back as "space".
bool setValue(std::string_view value);

}  // namespace qv::appearance
