#pragma once
// The bar under the drives list's header while the member picks drives: how
// many are picked, "All", "None", and "Merge" where trips may be changed.

#include <QWidget>
#include <functional>
#include <optional>

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class DrivesLink;

class DrivesPickBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> all;
        std::function<void()> none;
        std::function<void()> merge;
    };
    DrivesPickBar(Actions actions, QWidget* parent = nullptr);

    // `mergeLegs`: the drives a merge would join; none while the picks make no trip.
    void setPicks(std::size_t picked, bool editable, std::optional<std::size_t> mergeLegs, bool changeRunning);

private:
    design::StyledLabel* count_;
    DrivesLink* merge_;
};

}  // namespace qv::app::pages
