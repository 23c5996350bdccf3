#pragma once
// The drives list's card: its header (the count and "Pick drives"), the bar
// shown while picking, the status block (waiting, a failure, an empty period),
// the rows and "Show more". The page decides what it says.

#include <QString>
#include <functional>
#include <vector>

#include "app/design/CardStyle.h"

class QVBoxLayout;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class DriveRow;
class DrivesLink;
class DrivesPickBar;
struct DrivesStatus;

class DrivesListCard : public design::Card {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> togglePickMode;
        std::function<void()> pickAll;
        std::function<void()> pickNone;
        std::function<void()> merge;
        std::function<void()> retry;
        std::function<void(const QString& preset)> offer;  // the wider period the empty list offers
        std::function<void()> showMore;
    };
    explicit DrivesListCard(Actions actions, QWidget* parent = nullptr);

    DrivesPickBar* pickBar() const { return pickBar_; }
    void setHeader(const QString& count, bool anyShown, bool selecting);
    void setStatus(bool waiting, const DrivesStatus& status);
    // `hidden`: the entries past the rows; "Show more" offers up to `step` of them.
    void setHidden(int hidden, int step);

    std::vector<DriveRow*> rows() const;
    // Rows go once the click that may have asked for this has been handled.
    void clearRows();
    void addRow(DriveRow* row);

    QString statusText() const;
    QString countText() const;
    QString showMoreText() const;
    bool spinnerShown() const;

private:
    design::StyledLabel* count_;
    DrivesLink* pickSwitch_;
    DrivesPickBar* pickBar_;
    QWidget* spinner_;
    design::StyledLabel* status_;
    QWidget* retry_;
    QWidget* emptyButton_;
    QString emptyOffer_;  // the preset the empty list's button shows
    QVBoxLayout* rows_;
    DrivesLink* showMore_;
};

}  // namespace qv::app::pages
