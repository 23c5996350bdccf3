#pragma once
// The head of the Diagnosis page: its title and the car's badges — how its
// data arrive and its state, or that the server cannot be reached, and the
// battery's health. A new reading sets the badges' texts; a badge is made
// or removed only when it comes or goes.

#include <QWidget>
#include <optional>

#include "app/diagnosis/DiagnosisInputs.h"

namespace qv::design {
class FeedBadge;
class FlowLayout;
class QVBadge;
}  // namespace qv::design

namespace qv::app::pages {

class DiagnosisHeader : public QWidget {
    Q_OBJECT
public:
    explicit DiagnosisHeader(QWidget* parent = nullptr);
    void setContent(const DiagnosisInputs& in);

private:
    void arrange(bool reachable);

    QWidget* badges_;
    design::FlowLayout* flow_;
    std::optional<bool> reachable_;  // which badges stand now
    design::FeedBadge* feed_ = nullptr;
    design::QVBadge* state_ = nullptr;
    design::QVBadge* health_ = nullptr;
};

}  // namespace qv::app::pages
