#pragma once
// The sheet that chooses one action of an automation: a car command of the
// server's catalogue or one of the server's own steps (notify, wait, wake),
// with an input for each of its arguments.

#include <QPointer>
#include <map>
#include <optional>

#include "app/automations/AutomationsLook.h"
#include "app/automations/NotifyComposer.h"
#include "app/automations/RuleForms.h"

class QVBoxLayout;

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class ActionPicker : public design::Sheet {
    Q_OBJECT
public:
    ActionPicker(AppModel& model, RuleContext context, std::vector<CommandSpec> commands,
                 std::map<std::string, std::vector<std::string>> commandArgs, const std::optional<RuleObject>& existing,
                 QWidget* parent = nullptr);

    const ActionState& state() const { return state_; }
    void choose(const std::string& commandName);
    void setArgText(const std::string& name, const std::string& text);
    RuleObject action() const;
    // Why the action cannot be added yet; empty when it can.
    std::string commitBlocker() const;
    void commit();
    QStringList argumentLabels() const { return argumentLabels_; }
    NotifyComposer* composer() const { return composer_; }

signals:
    void committed(const RuleObject& action);

private:
    void rebuildSelected();
    void rebuildCommands();
    QWidget* argumentInput(const std::string& name, QWidget* parent);
    void sync();

    AppModel& model_;
    RuleContext context_;
    std::vector<CommandSpec> commands_;
    std::map<std::string, std::vector<std::string>> commandArgs_;
    bool editing_;
    ActionState state_;
    QVBoxLayout* selected_;
    QWidget* selectedSection_;
    QVBoxLayout* groups_;
    QStringList argumentLabels_;
    QPointer<NotifyComposer> composer_;
    QPointer<design::QVBtn> commit_;
};

}  // namespace qv::app::pages
