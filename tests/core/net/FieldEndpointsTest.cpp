// The field catalogue, history and snapshot calls against the local server:
// the requests as it received them (names and VINs percent-encoded) and the
// generated answers.

#include <gtest/gtest.h>

#include <cctype>

#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/FieldCalls.h"
#include "core/net/SessionCalls.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kFieldEndpointsTestCar = "5YJ3E7EB2NF000001";

class FieldEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(login(api_, *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }
    Json last() const { return server_.requests().back(); }

    test::TestHome home_;
    test::DevServer server_;
    API api_ = API::main();
};

TEST_F(FieldEndpointsTest, RequestsAsTheServerReceivedThem) {
    fetchFieldCatalog(api_, kFieldEndpointsTestCar);
    EXPECT_EQ(last()["path"], "/api/app/fields");
    EXPECT_EQ(last()["query"], std::string("vin=") + kFieldEndpointsTestCar);

    // A field name from data cannot add a parameter or reach another path.
    fetchFieldHistory(api_, {kFieldEndpointsTestCar, "Battery&res=1 /x", 1000.9, 2000.2, 240, 0});
    EXPECT_EQ(last()["path"], "/api/app/history");
    EXPECT_EQ(last()["query"], std::string("vin=") + kFieldEndpointsTestCar +
                                   "&field=Battery%26res%3D1%20/x&from=1000&to=2000&buckets=240");
    fetchFieldHistory(api_, {kFieldEndpointsTestCar, "BatteryLevel", 0, 3'600'000, 240, 60000});
    EXPECT_EQ(last()["query"], std::string("vin=") + kFieldEndpointsTestCar +
                                   "&field=BatteryLevel&from=0&to=3600000&buckets=240&res=60000");

    EXPECT_THROW(fetchFieldCatalog(api_, "../admin"), APIError) << "not a VIN: nothing is sent";
}

TEST_F(FieldEndpointsTest, GeneratedAnswers) {
    const auto catalog = fetchFieldCatalog(api_, kFieldEndpointsTestCar);
    ASSERT_TRUE(catalog.catalog);
    EXPECT_EQ(catalog.catalog->at("BatteryLevel").label, "Battery level");
    EXPECT_TRUE(catalog.catalog->contains("CruiseSetSpeed")) << "a field the car never reported";

    const double to = 1'800'000'000'000;
    const auto day = fetchFieldHistory(api_, {kFieldEndpointsTestCar, "BatteryLevel", to - 86'400'000, to, 240, 0});
    EXPECT_EQ(day.points->size(), 240u);
    const auto season =
        fetchFieldHistory(api_, {kFieldEndpointsTestCar, "BatteryLevel", to - 2160 * 3'600'000.0, to, 240, 60000});
    EXPECT_EQ(season.points->size(), 100'000u) << "ninety days by the minute, held at the longest range's count";
    EXPECT_TRUE(fetchFieldHistory(api_, {kFieldEndpointsTestCar, "Gear", to - 86'400'000, to, 240, 0}).points->empty())
        << "text fields have no numeric history";

    const auto raw = fetchLatestRaw(api_, kFieldEndpointsTestCar);
    EXPECT_TRUE(raw.vehicle_data);
}

// The name as code, cut into words at its capitals ("TpmsRcpFront" becomes
// "Tpms Rcp Front"): what a member would read if the server gave no label.
std::string codeWords(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            !std::isupper(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += name[i];
    }
    return out;
}

TEST_F(FieldEndpointsTest, EveryFieldACarReportsIsLabelledInWords) {
    struct Case {
        const char* vin;
        const char* field;
        const char* label;
    };
    for (const Case& c : {Case{"5YJ3E7EB2NF000001", "TpmsRcpFront", "Recommended front tyre pressure"},
                          Case{"7SAYGDEE9PF000002", "TpmsPressureFl", "Front left tyre pressure"},
                          Case{"5YJ3E7EB2NF000001", "Soc", "State of charge"},
                          Case{"7SAYGDEE9PF000002", "DiStatorTempR", "Rear motor stator temperature"},
                          Case{"5YJ3E7EB2NF000001", "BatteryLevel", "Battery level"}}) {
        SCOPED_TRACE(std::string(c.vin) + " " + c.field);
        const auto catalog = fetchFieldCatalog(api_, c.vin);
        ASSERT_TRUE(catalog.catalog && catalog.have);
        EXPECT_EQ(catalog.catalog->at(c.field).label.value_or(""), c.label);
        for (const auto& name : *catalog.have) {
            const auto& label = catalog.catalog->at(name).label;
            ASSERT_TRUE(label) << name;
            if (codeWords(name).find(' ') != std::string::npos) {
                EXPECT_NE(*label, codeWords(name)) << name;
            }
        }
    }
}

}  // namespace
}  // namespace qv
