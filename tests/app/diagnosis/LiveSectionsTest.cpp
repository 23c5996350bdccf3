// The rows of the cards drawn from the live values.

#include <gtest/gtest.h>

#include "DiagnosisTestSupport.h"
#include "app/diagnosis/LiveSections.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {
namespace live_sections_test {

using design::QVTone;
using testing::liveValues;
using testing::metric;
using testing::record;

struct Fixture {
    explicit Fixture(const char* values, bool streaming = false)
        : latest(liveValues(values)),
          car(record<Vehicle>(streaming ? R"({"vin":"V","streaming":true})" : R"({"vin":"V"})")) {
        in.latest = &latest;
        in.car = &car;
        in.settings = metric();
        in.nowMs = 0;
    }
    testing::EnglishTexts english;
    Latest latest;
    Vehicle car;
    DiagnosisInputs in;
};

const DiagRowSpec& row(const DiagRows& rows, const std::string& label) {
    for (const auto& r : rows)
        if (r.label == label) return r;
    throw std::runtime_error("no row " + label);
}

TEST(LiveSections, MissingCellSignalsSayStreamingOnly) {
    for (bool streaming : {false, true}) {
        Fixture f("{}", streaming);
        const auto cells = batteryCellsRows(f.in);
        const std::string expected = streaming ? "\u2014" : "streaming only";
        for (const char* label : {"Cell brick spread", "Module temperature", "Isolation resistance"})
            EXPECT_EQ(row(cells, label).value, expected) << label;
        EXPECT_EQ(row(cells, "Strongest \u00b7 weakest brick").value, std::nullopt);
        EXPECT_EQ(row(packNowRows(f.in), "Pack voltage").value, expected);
        EXPECT_EQ(row(drivetrainRows(f.in), "Per-motor load").value,
                  streaming ? "waiting for data \u2014 appears while driving" : "streaming only");
    }
}

TEST(LiveSections, BatteryCells) {
    Fixture f(R"({"ModuleTempMax":31,"BMSState":"standby_mode","Hvil":"interlock_fault","BatteryHeaterOn":"true",
                 "NumBrickVoltageMin":12.0,"RatedRange":200,"EstBatteryRange":159})");
    const auto cells = batteryCellsRows(f.in);
    EXPECT_EQ(row(cells, "Module temperature"), (DiagRowSpec{"Module temperature", "\u2014 \u2013 31 \u00b0C",
                                                             std::nullopt, Verdict{QVTone::Good, "cool"}}));
    EXPECT_EQ(row(cells, "BMS state").value, "Standby mode");
    EXPECT_EQ(row(cells, "Weakest \u00b7 strongest brick").value, "#12 \u00b7 #?");
    EXPECT_EQ(row(cells, "HV interlock"),
              (DiagRowSpec{"HV interlock", "Interlock fault", std::nullopt, Verdict{QVTone::Critical, "fault"}}));
    EXPECT_EQ(row(cells, "Battery heater").value, "Off");
    EXPECT_EQ(row(cells, "Estimated vs rated range").note, "\u221221%");
    EXPECT_EQ(row(cells, "Estimated vs rated range").verdict->text, "driving heavy");
    EXPECT_EQ(cells.back().label, "Battery heater");  // the range row stands before it
}

TEST(LiveSections, InterlockAndRange) {
    struct Case {
        const char* values;
        std::optional<std::string> text;
        std::optional<std::string> verdict;
    };
    const Case cases[] = {
        {R"({"Hvil":"closed"})", "Closed", "closed"},
        {R"({"Hvil":true})", "True", "closed"},
        {R"({"Hvil":false})", std::nullopt, std::nullopt},
        {R"({"Hvil":""})", std::nullopt, "closed"},
    };
    for (const auto& c : cases) {
        Fixture f(c.values);
        EXPECT_EQ(interlockText(f.in), c.text) << c.values;
        const auto verdict = interlockVerdict(f.in);
        EXPECT_EQ(verdict ? std::optional(verdict->text) : std::nullopt, c.verdict) << c.values;
    }
    // The deviation is a figure in the member's form: a true minus, the
    // locale's grouping.
    struct RangeCase {
        double rated;
        double estimated;
        const char* note;
        const char* germanNote;
        const char* verdict;
    };
    const RangeCase ranges[] = {
        {200, 150, "\u221225%", "\u221225%", "driving heavy"},
        {200, 212, "+6%", "+6%", "efficient"},
        {200, 200, "+0%", "+0%", "as rated"},
        {200, 199.2, "+0%", "+0%", "as rated"},  // −0.4 % rounds to a zero with no minus
        {200, 160, "\u221220%", "\u221220%", "as rated"},
        {5, 2000, "+39,900%", "+39.900%", "efficient"},
    };
    for (const auto& c : ranges) {
        const std::string values = R"({"RatedRange":)" + fixedNumberText(c.rated, 6) + R"(,"EstBatteryRange":)" +
                                   fixedNumberText(c.estimated, 6) + "}";
        Fixture f(values.c_str());
        setDefaultFormatContextForTesting({"en_US", "UTC", {}});
        const auto range = rangeEstimateRow(f.in);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->note, c.note) << values;
        EXPECT_EQ(range->verdict->text, c.verdict) << values;
        setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
        EXPECT_EQ(rangeEstimateRow(f.in)->note, c.germanNote) << values;
        setDefaultFormatContextForTesting({});
    }
    Fixture small(R"({"RatedRange":4.9,"EstBatteryRange":5})");
    EXPECT_FALSE(rangeEstimateRow(small.in));
}

// The pack's current in a German member's form, with a true minus and no
// negative zero.
TEST(LiveSections, PackCurrentInTheMembersForm) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"PackVoltage":400,"PackCurrent":-12.34})", "\u221212,3 A"},
        {R"({"PackVoltage":400,"PackCurrent":-0.04})", "0 A"},
        {R"({"PackVoltage":400,"PackCurrent":7.25})", "7,2 A"},
    };
    for (const auto& [values, shown] : cases) {
        Fixture f(values);
        setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
        EXPECT_EQ(row(packNowRows(f.in), "Pack current").value, shown) << values;
    }
}

TEST(LiveSections, PackPowerAndDrain) {
    struct Case {
        const char* values;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {R"({"PackVoltage":100,"PackCurrent":-0.49})", "idle"},
        {R"({"PackVoltage":400,"PackCurrent":18.64})", "charging 7.46 kW"},
        {R"({"PackVoltage":400,"PackCurrent":-3})", "draining 1.2 kW"},
    };
    for (const auto& c : cases) {
        Fixture f(c.values);
        EXPECT_EQ(packPowerText(f.in), c.text) << c.values;
    }
    Fixture parked(R"({"PackVoltage":100,"PackCurrent":-3})");
    auto card = powerUseCard(parked.in);
    EXPECT_EQ(card.title, "Drain while parked");
    EXPECT_EQ(card.rows[0], (DiagRowSpec{"Drawing now", "0.3 kW", std::nullopt, std::nullopt}));
    EXPECT_EQ(card.rows[1].value, "none");
    EXPECT_TRUE(card.footnote);
    Fixture quiet(R"({"PackVoltage":100,"PackCurrent":-0.2})");
    EXPECT_FALSE(powerUseCard(quiet.in).footnote);

    Fixture consumers(R"({"ClimateOn":true,"CabinOverheatProtectionMode":"On","SentryMode":"ON"})");
    EXPECT_EQ(powerUseCard(consumers.in).rows.back().value, "Sentry \u00b7 Climate");
    Fixture lower(R"({"CabinOverheatProtectionMode":"on"})");
    EXPECT_EQ(powerUseCard(lower.in).rows.back().value, "none");
}

TEST(LiveSections, DrivetrainWhileDriving) {
    Fixture f(R"({"DiMotorCurrentF":80.4,"DiVBatF":153.55,"DiHeatsinkTF":45,"DiStatorTempF":70,
                 "DiMotorCurrentR":40,"DiVBatR":150,"PackVoltage":400,"PackCurrent":-50})");
    DrivingInfo driving;
    driving.driving = true;
    f.in.driving = &driving;
    const auto rows = drivetrainRows(f.in);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (DiagRowSpec{"Front motor", "12.3 kW \u00b7 80.4 A \u00b7 45 \u00b0C", "stator 70 \u00b0C",
                                    Verdict{QVTone::Good, "cool"}}));
    EXPECT_EQ(rows[2].label, "Everything else (aux)");
    EXPECT_EQ(rows[2].value, "1.65 kW");  // 20 − 12.35 − 6
}

TEST(LiveSections, ServiceAndLifetime) {
    Fixture f(R"({"ServiceMode":true,"SoftwareUpdateVersion":" 2025.20.1 ","LifetimeEnergyUsed":12345,
                 "LifetimeEnergyGainedRegen":1234.5})");
    Extras extras = record<Extras>(R"({"service":{"data":{"service_status":"scheduled_visit"}}})");
    f.in.extras = &extras;
    const auto rows = serviceLifetimeRows(f.in);
    EXPECT_EQ(rows[0], (DiagRowSpec{"Service mode", "ON", std::nullopt, Verdict{QVTone::Warning, "in service"}}));
    EXPECT_EQ(rows[1].value, "Scheduled visit");
    EXPECT_EQ(rows[2].value, "update 2025.20.1 waiting");
    EXPECT_EQ(rows[3].value, "12.35 MWh used");
    EXPECT_EQ(rows[4].value, "1,234 kWh \u00b7 10%");

    struct Case {
        const char* values;
        const char* lifetime;
        std::size_t rows;
    };
    const Case cases[] = {
        {R"({"LifetimeEnergyUsed":999.6})", "1000 kWh used", 4},
        {R"({"LifetimeEnergyUsed":20000})", "20 MWh used", 4},
        {R"({"LifetimeEnergyUsed":0,"LifetimeEnergyGainedRegen":5})", "0 kWh used", 4},
    };
    for (const auto& c : cases) {
        Fixture g(c.values);
        const auto built = serviceLifetimeRows(g.in);
        EXPECT_EQ(built.size(), c.rows) << c.values;
        EXPECT_EQ(built[3].value, c.lifetime);
        EXPECT_EQ(built[2].value, "up to date");
    }
}

}  // namespace live_sections_test
}  // namespace qv::app::pages
