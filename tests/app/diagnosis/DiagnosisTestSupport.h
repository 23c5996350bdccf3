#pragma once
// Live values, reports and histories for the Diagnosis builders' tests,
// written as plain JSON.

#include <QLocale>
#include <string>

#include "app/diagnosis/DiagnosisInputs.h"
#include "core/json/Json.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages::testing {

// {"BatteryLevel": 78} becomes a Latest whose "BatteryLevel" signal is 78.
inline Latest liveValues(const std::string& input) {
    Json data = Json::object();
    const Json values = parseJson(input);
    for (const auto& [name, value] : values.items()) data[name] = Json{{"v", value}};
    return fromJson<Latest>(Json{{"data", data}});
}

template <class T>
T record(const std::string& json) {
    return fromJson<T>(parseJson(json));
}

// English numbers and dates in UTC while it lives.
class EnglishTexts {
public:
    EnglishTexts() : before_(QLocale()) {
        setDefaultFormatContextForTesting({"en_US", "UTC", {}});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~EnglishTexts() {
        setDefaultFormatContextForTesting({});
        QLocale::setDefault(before_);
    }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
    QLocale before_;
};

inline ServerSettings metric() {
    return record<ServerSettings>(R"({"units_distance":"km","units_temp":"C","units_pressure":"bar"})");
}

}  // namespace qv::app::pages::testing
