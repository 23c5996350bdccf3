#pragma once
// The graphs page's stored choices, read with their types checked: a stored
// value of the wrong type reads as the default, never as a half-read value.
// "Graph this field" on the data page writes the same field list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/store/WriteResult.h"

namespace qv::app {

// A list of texts, else absent (nothing chosen yet).
std::optional<std::vector<std::string>> graphFieldsFrom(const Json& stored);
// A whole number, else absent.
std::optional<std::int64_t> graphResolutionFrom(const Json& stored);

struct GraphPreferences {
    static std::optional<std::vector<std::string>> fields();
    // A refused write of the fields is dropped (the caller reports it).
    static WriteResult setFields(const std::vector<std::string>& fields);
    // Adds a field for the graphs page, keeping the newest twelve.
    static WriteResult addField(const std::string& field);

    static std::string preset();
    static WriteResult setPreset(const std::string& preset);
    static bool combined();
    static WriteResult setCombined(bool combined);
    static bool linkedCursor();
    static WriteResult setLinkedCursor(bool linked);
    static std::int64_t resolutionMs();
    static WriteResult setResolutionMs(std::int64_t ms);
};

}  // namespace qv::app
