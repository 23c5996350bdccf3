#include "Faults.h"

#include <algorithm>

namespace qv::devserver {
namespace {

// A stall longer than this is a mistake in a test, not a scenario.
constexpr std::chrono::milliseconds kLongestStall{120'000};

std::optional<FaultMode> modeNamed(const std::string& name) {
    static const std::pair<const char*, FaultMode> kModes[] = {
        {"status", FaultMode::Status},
        {"stall", FaultMode::Stall},
        {"drop", FaultMode::Drop},
        {"garbage", FaultMode::Garbage},
        {"expired-cookie", FaultMode::ExpiredCookie},
        {"raw", FaultMode::Raw},
    };
    for (const auto& [text, mode] : kModes) {
        if (name == text) return mode;
    }
    return std::nullopt;
}

}  // namespace

bool Fault::matches(const std::string& requestMethod, const std::string& requestPath, const QueryLookup& param) const {
    if (!method.empty() && method != requestMethod) return false;
    for (const auto& [name, value] : query)
        if (!param || param(name) != value) return false;
    if (path.ends_with('*')) return requestPath.starts_with(std::string_view(path).substr(0, path.size() - 1));
    return requestPath == path;
}

std::variant<Fault, std::string> parseFault(const Json& spec) {
    if (!spec.is_object()) return std::string("a fault is a JSON object");
    Fault fault;
    const auto path = spec.find("path");
    if (path == spec.end() || !path->is_string() || !path->get<std::string>().starts_with('/'))
        return std::string("\"path\" must be a text starting with /");
    fault.path = path->get<std::string>();

    if (const auto method = spec.find("method"); method != spec.end() && !method->is_null()) {
        if (!method->is_string()) return std::string("\"method\" must be a text");
        fault.method = method->get<std::string>();
        std::transform(fault.method.begin(), fault.method.end(), fault.method.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    }

    if (const auto query = spec.find("query"); query != spec.end() && !query->is_null()) {
        if (!query->is_object()) return std::string("\"query\" must be an object of texts");
        for (const auto& [name, value] : query->items()) {
            if (!value.is_string()) return std::string("\"query\" must be an object of texts");
            fault.query[name] = value.get<std::string>();
        }
    }

    const auto mode = spec.find("mode");
    const auto parsedMode =
        mode != spec.end() && mode->is_string() ? modeNamed(mode->get<std::string>()) : std::nullopt;
    if (!parsedMode) return std::string("\"mode\" must be one of status, stall, drop, garbage, expired-cookie, raw");
    fault.mode = *parsedMode;

    if (const auto status = spec.find("status"); status != spec.end() && !status->is_null()) {
        // No 1xx: an interim status as the final answer leaves a client waiting for the real one.
        if (!status->is_number_integer() || status->get<std::int64_t>() < 200 || status->get<std::int64_t>() > 599)
            return std::string("\"status\" must be a whole number from 200 to 599");
        fault.status = status->get<int>();
    }

    if (const auto body = spec.find("body"); body != spec.end() && !body->is_null()) {
        // A body is normally given as text so that it can be anything; an object is taken as its JSON.
        fault.body = body->is_string() ? body->get<std::string>() : dumpJson(*body);
    }

    if (const auto ms = spec.find("ms"); ms != spec.end() && !ms->is_null()) {
        if (!ms->is_number_integer() || ms->get<std::int64_t>() < 0 || ms->get<std::int64_t>() > kLongestStall.count())
            return std::string("\"ms\" must be a whole number from 0 to 120000");
        fault.stall = std::chrono::milliseconds(ms->get<std::int64_t>());
    } else if (fault.mode == FaultMode::Stall) {
        return std::string("a stall needs \"ms\"");
    }

    if (const auto headers = spec.find("headers"); headers != spec.end() && !headers->is_null()) {
        // Pairs rather than an object: a name may repeat (several Set-Cookie fields).
        const auto isPair = [](const Json& pair) {
            return pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
        };
        if (!headers->is_array() || !std::all_of(headers->begin(), headers->end(), isPair))
            return std::string("\"headers\" must be a list of [name, value] texts");
        for (const auto& pair : *headers)
            fault.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }

    const bool raw = fault.mode == FaultMode::Raw;
    if (const auto gzip = spec.find("gzip"); gzip != spec.end() && !gzip->is_null()) {
        if (!gzip->is_boolean() || !raw) return std::string("\"gzip\" is true or false, for a raw answer");
        fault.gzip = gzip->get<bool>();
    }
    if (const auto cut = spec.find("cut"); cut != spec.end() && !cut->is_null()) {
        if (!cut->is_number_unsigned() || !raw) return std::string("\"cut\" is a number of bytes, for a raw answer");
        fault.cut = cut->get<std::size_t>();
    }
    if (const auto length = spec.find("length"); length != spec.end() && !length->is_null()) {
        if (!length->is_boolean() || !raw) return std::string("\"length\" is true or false, for a raw answer");
        fault.declareLength = length->get<bool>();
    }

    if (const auto count = spec.find("count"); count != spec.end() && !count->is_null()) {
        if (!count->is_number_integer() || count->get<std::int64_t>() < 1 || count->get<std::int64_t>() > 1'000'000)
            return std::string("\"count\" must be a whole number of at least 1");
        fault.remaining = count->get<int>();
    }
    return fault;
}

void Faults::add(Fault fault) {
    const std::scoped_lock lock(mutex_);
    faults_.push_back(std::move(fault));
}

void Faults::clear() {
    const std::scoped_lock lock(mutex_);
    faults_.clear();
}

std::optional<Fault> Faults::take(const std::string& method, const std::string& path, const Fault::QueryLookup& param) {
    const std::scoped_lock lock(mutex_);
    for (auto it = faults_.rbegin(); it != faults_.rend(); ++it) {
        if (!it->matches(method, path, param)) continue;
        Fault used = *it;
        if (it->remaining && --*it->remaining == 0) faults_.erase(std::next(it).base());
        return used;
    }
    return std::nullopt;
}

}  // namespace qv::devserver
