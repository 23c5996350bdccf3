#pragma once
// The sheet that adds one condition to an automation or changes one: a
// value compared, where the car is, a time window or days of the week. Its
// footer reads the condition as the sentence will.

#include <optional>

#include "app/automations/AutomationsLook.h"
#include "app/automations/RuleForms.h"

class QVBoxLayout;

namespace qv::app::pages {

class ConditionEditor : public design::Sheet {
    Q_OBJECT
public:
    ConditionEditor(RuleContext context, const std::optional<RuleObject>& existing, QWidget* parent = nullptr);

    ConditionState& editState() { return state_; }
    void stateEdited();
    bool valid() const;
    // What is wrong with the compared value; empty when nothing is.
    std::string valueProblem() const;
    RuleObject condition() const;
    QString preview() const;
    void commit();

signals:
    void committed(const RuleObject& condition);

private:
    void rebuildInputs();
    void sync();

    RuleContext context_;
    ConditionState state_;
    QVBoxLayout* inputs_;
};

}  // namespace qv::app::pages
