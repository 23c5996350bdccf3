#pragma once
// The administrator's API cost rates: what the server's month of car-maker
// calls costs is estimated with five rates kept here (data calls, commands,
// wakes, streamed signals and the monthly credit). "Save rates" writes them
// and reads the month's report again; the usage page shows that report in
// full. The boxes are filled from each report the page loads, but not from
// the one a save brings nor while they hold unsaved typing, so what was typed
// stays as typed.

#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "core/model/ApiUsage.h"
#include "core/model/Lenient.h"

class QLineEdit;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages::settings {
struct SettingsCardContext;
}

namespace qv::app::pages {

struct ApiCostRate {
    const char* label;
    const char* placeholder;
    const char* key;  // the server setting
    double fallback;  // saved for an empty box
    double highest;   // the most the box takes
};
// The five boxes in their order on the card.
const std::array<ApiCostRate, 5>& apiCostRates();

// The boxes' texts from a report: each number in plain decimal form with at
// least one fraction digit ("2.0"), in the separator the boxes read ("2,0" in
// German); absent figures give their defaults, the signals' rate the server
// setting's before that.
std::array<std::string, 5> apiCostTexts(const ApiUsage& report, std::optional<double> signalsSetting,
                                        char decimalSeparator = '.');

// The patch of the five rates, or the label of the first box that holds no
// number (an empty box saves its default; a decimal comma reads as a point).
struct ApiCostPatch {
    std::map<std::string, JSONValue> patch;
    std::string refused;
    // Beside each box, in the card's order: why it refuses; empty: fine.
    std::array<std::string, 5> problems;
};
ApiCostPatch apiCostPatch(const std::array<std::string, 5>& texts);

class ApiCostCard : public QWidget {
    Q_OBJECT
public:
    ApiCostCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    void save();
    QLineEdit* box(int index) const { return boxes_[std::size_t(index)]; }
    // From a save's answer until the report it brings was read (or dropped).
    bool saving() const { return saving_; }

private:
    void fill();

    settings::SettingsCardContext& context_;
    std::array<QLineEdit*, 5> boxes_{};
    std::array<design::StyledLabel*, 5> notes_{};
    design::StyledLabel* month_ = nullptr;
    bool saving_ = false;  // the report a save brings does not fill the boxes
    bool edited_ = false;  // the member changed a box since it was filled or saved
};

}  // namespace qv::app::pages
