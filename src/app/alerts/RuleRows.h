#pragma once
// The rows of the rules page: a plan with its mark, and a rule with its
// switch and, for a threshold, its figure and unit.

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "app/alerts/RuleEditing.h"

class QLineEdit;

namespace qv::design {
class QuorvelToggle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class PlanRow : public QAbstractButton {
    Q_OBJECT
public:
    PlanRow(const NotifyPlan& plan, QWidget* parent = nullptr);
    const NotifyPlan& plan() const { return plan_; }
    void setSelectedPlan(bool selected);
    bool selectedPlan() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotifyPlan plan_;
    bool selected_ = false;
};

// A rule's row. It edits the page's values in place and says so through
// `edited`; the figure is reformatted only when its field loses focus, so
// that a half-typed "0." stays as typed. A figure outside the rule's range
// is refused: the values keep the last good one, a message stands under the
// field, and Return says through `refused` why nothing was saved.
class RuleRow : public QWidget {
    Q_OBJECT
public:
    RuleRow(const RuleDef& def, RuleValues& values, const MemberUnits& units, QWidget* parent = nullptr);
    const RuleDef& def() const { return def_; }
    void sync();
    design::QuorvelToggle* toggle() const { return toggle_; }
    QLineEdit* field() const { return field_; }  // null for a switch rule
    // Why the field's text is not saved; empty when it is.
    QString problem() const;

signals:
    void edited();
    void refused(const QString& problem);

private:
    void typed(const QString& text);
    void showProblem(const std::string& problem);

    RuleDef def_;
    RuleValues& values_;
    const MemberUnits& units_;
    design::QuorvelToggle* toggle_;
    QLineEdit* field_ = nullptr;
    design::StyledLabel* problem_ = nullptr;
    std::optional<JSONValue> refusedOver_;  // the value kept while the text is refused
};

}  // namespace qv::app::pages
