// The raw snapshot's text: sorted, indented JSON with the values of secret
// members hidden until the member asks for them.

#include <gtest/gtest.h>

#include "core/fields/RawJson.h"
#include "core/json/Json.h"

namespace qv::fields {
namespace {

JSONValue parsed(const char* json) { return JSONValue::fromJson(parseJson(json)); }

TEST(RawJson, SortsKeysAtEveryLevelAndEscapesSlashes) {
    EXPECT_EQ(prettyJsonText(std::nullopt), "null");
    EXPECT_EQ(
        prettyJsonText(parsed(R"({"b": {"z": 1, "a": [true, null]}, "a": "x/y"})")),
        "{\n  \"a\" : \"x\\/y\",\n  \"b\" : {\n    \"a\" : [\n      true,\n      null\n    ],\n    \"z\" : 1\n  }\n}");
    // A colon, quote or backslash inside a string is text, not structure.
    EXPECT_EQ(prettyJsonText(parsed(R"({"k:\"\\": "v: \"w\" \\"})")), "{\n  \"k:\\\"\\\\\" : \"v: \\\"w\\\" \\\\\"\n}");
}

TEST(RawJson, SecretMemberNames) {
    struct Case {
        const char* name;
        bool secret;
    };
    const Case cases[] = {
        {"access_token", true}, {"refreshToken", true}, {"client_secret", true}, {"Password", true},
        {"wifi_passwd", true},  {"vin", false},         {"tokenless", true},     {"odometer", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSecretMemberName(c.name), c.secret) << c.name;
}

TEST(RawJson, MasksSecretValuesAtAnyDepthUntilShown) {
    const auto snapshot = parsed(R"({"vin": "V1", "nested": [{"api_token": {"a": 1}}], "password": "hunter2"})");
    ASSERT_TRUE(holdsSecrets(snapshot));
    const auto masked = prettyJsonText(snapshot, true);
    EXPECT_EQ(masked.find("hunter2"), std::string::npos);
    EXPECT_EQ(masked.find("\"a\""), std::string::npos) << "a secret object is hidden whole";
    EXPECT_NE(masked.find("\"api_token\" : \"" + std::string(kMaskedValue) + "\""), std::string::npos);
    EXPECT_NE(masked.find("\"V1\""), std::string::npos);
    EXPECT_NE(prettyJsonText(snapshot, false).find("hunter2"), std::string::npos);
    EXPECT_FALSE(holdsSecrets(parsed(R"({"vin": "V1", "list": [1, {"b": 2}]})")));
}

}  // namespace
}  // namespace qv::fields
