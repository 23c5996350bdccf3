#include <gtest/gtest.h>

#include "core/model/Car.h"
#include "core/model/Envelope.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

// The same record with its table written both ways: as the flat table and as
// a std::tuple, as a record written before the flat table existed has it.
struct FlatTableRecord {
    double t = 0;
    std::optional<std::string> label;
    std::optional<std::int64_t> count;

    bool operator==(const FlatTableRecord&) const = default;
    static constexpr std::string_view recordName = "R";
    static constexpr auto fields = FieldTable{
        field("t", &FlatTableRecord::t),
        field("label", &FlatTableRecord::label),
        field("count", &FlatTableRecord::count, FieldRule::lenient),
    };
};
struct TupleTableRecord {
    double t = 0;
    std::optional<std::string> label;
    std::optional<std::int64_t> count;

    bool operator==(const TupleTableRecord&) const = default;
    static constexpr std::string_view recordName = "R";
    static constexpr auto fields = std::tuple{
        field("t", &TupleTableRecord::t),
        field("label", &TupleTableRecord::label),
        field("count", &TupleTableRecord::count, FieldRule::lenient),
    };
};

template <class T>
std::string outcome(std::string_view text) {
    try {
        const T read = decode<T>(text);
        return "fast " + std::to_string(ondemand::tryRead<T>(text).has_value()) + " " + encode(read) + " " +
               encode(fromJson<T>(parseJson(text)));
    } catch (const DecodeError& error) {
        return error.what();
    }
}

TEST(Record, TablesWrittenAsTupleReadAndWriteAsFlatTables) {
    const char* texts[] = {
        R"({"t":1,"label":"a","count":3})",
        R"({"count":"three","t":2})",  // a lenient field out of order, forgiven
        R"({"label":"a"})",            // the required key missing
        R"({"t":1,"t":2})",            // a repeated key: the document reader judges
        R"({"t":"x"})",
    };
    for (const char* text : texts) EXPECT_EQ(outcome<TupleTableRecord>(text), outcome<FlatTableRecord>(text)) << text;
    EXPECT_EQ(outcome<FlatTableRecord>(R"({"count":"three","t":2})"), R"(fast 1 {"t":2.0} {"t":2.0})");
}

TEST(Record, OptionalFieldsReadAbsentAndWriteInTableOrder) {
    auto ok = decode<OkResponse>(R"({"message":"m","ok":true,"error":null,"extra":1})");
    EXPECT_EQ(ok.ok, true);
    EXPECT_EQ(ok.message, "m");
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(encode(ok), R"({"ok":true,"message":"m"})");
    EXPECT_EQ(encode(decode<OkResponse>("{}")), "{}");
}

TEST(Record, FailuresNameThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"ok":1})", "OkResponse.ok: expected a boolean, found a number"},
        {R"([])", "OkResponse: expected an object, found an array"},
        {R"({"name":"x"})", "Vehicle.vin: required key is missing"},
        {R"({"vin":"V","location":{"latitude":"north"}})",
         "Vehicle.location.latitude: expected a number, found a string"},
        {R"({"vin":"V","shared_users":1.5})", "Vehicle.shared_users: expected a whole number, found 1.5"},
    };
    for (const auto& c : cases) {
        try {
            if (std::string(c.message).starts_with("OkResponse"))
                decode<OkResponse>(c.json);
            else
                decode<Vehicle>(c.json);
            ADD_FAILURE() << c.json << " read";
        } catch (const DecodeError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
}

TEST(Record, ListFailsAsAWholeWithTheElementIndex) {
    try {
        decode<std::vector<Vehicle>>(R"([{"vin":"A"},{"vin":"B","battery":"80"}])");
        FAIL();
    } catch (const DecodeError& error) {
        EXPECT_STREQ(error.what(), "[1].battery: expected a number, found a string");
    }
}

TEST(Record, VehicleWithOnlyVinWritesLenientTextsAsNull) {
    auto vehicle = decode<Vehicle>(R"({"vin":"5YJ3"})");
    EXPECT_EQ(encode(vehicle), R"({"vin":"5YJ3","name":null,"firmware":null,"model":null})");
    EXPECT_EQ(decode<Vehicle>(encode(vehicle)), vehicle);
}

TEST(Record, VehicleLenientFields) {
    auto vehicle = decode<Vehicle>(R"({"vin":"V","name":3,"model":true,"firmware":{"a":1},"gear":"D"})");
    EXPECT_EQ(vehicle.name.wrappedValue, "3");
    EXPECT_EQ(vehicle.model.wrappedValue, "true");
    EXPECT_FALSE(vehicle.firmware.wrappedValue);
    ASSERT_TRUE(vehicle.gear);
    EXPECT_EQ(*vehicle.gear, JSONValue::string("D"));
    EXPECT_EQ(decode<Vehicle>(R"({"vin":"V","gear":4})").gear, JSONValue::number(4));
    EXPECT_THROW(decode<FleetFix>(R"({"gear":4})"), DecodeError);
}

TEST(Record, VehiclesDifferingInNestedFieldAreNotEqual) {
    auto a = decode<Vehicle>(R"({"vin":"V","antimold":{"ends_at":1}})");
    auto b = decode<Vehicle>(R"({"vin":"V","antimold":{"ends_at":2}})");
    EXPECT_NE(a, b);
    EXPECT_EQ(std::hash<Vehicle>{}(a), std::hash<Vehicle>{}(decode<Vehicle>(encode(a))));
}

TEST(Record, AntiMoldMinutesLeft) {
    const double now = 1'700'000'000;
    auto summary = [&](std::optional<bool> running, std::optional<double> endsInSeconds) {
        AntiMoldSummary s;
        s.running = running;
        if (endsInSeconds) s.ends_at = (now + *endsInSeconds) * 1000;
        return s.minutesLeft(now);
    };
    EXPECT_EQ(summary(true, 90), 2);
    EXPECT_EQ(summary(true, 30), 1);
    EXPECT_EQ(summary(true, -10), 0);
    EXPECT_EQ(summary(false, 90), std::nullopt);
    EXPECT_EQ(summary(std::nullopt, 90), std::nullopt);
    EXPECT_EQ(summary(true, std::nullopt), std::nullopt);
    AntiMoldSummary zero;
    zero.running = true;
    zero.ends_at = 0;
    EXPECT_EQ(zero.minutesLeft(now), std::nullopt);
}

TEST(Record, SparkPointGapRoundTrips) {
    auto point = decode<SparkPoint>(R"({"t":12.5,"v":null})");
    EXPECT_FALSE(point.v);
    EXPECT_EQ(encode(point), R"({"t":12.5})");
    EXPECT_THROW(decode<SparkPoint>(R"({"v":1})"), DecodeError);
}

}  // namespace
}  // namespace qv
