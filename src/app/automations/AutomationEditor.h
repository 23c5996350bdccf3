#pragma once
// The sheet that creates or edits an automation: its car, name, trigger of
// six kinds, conditions, actions in run order and cooldown. It watches for
// unsaved changes (Cancel then asks before discarding) and sends the built
// record to the server.

#include <QPointer>
#include <map>
#include <optional>

#include "app/automations/AutomationsLook.h"
#include "app/automations/EditorDraft.h"
#include "app/model/Tasks.h"

class QVBoxLayout;

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

struct EditorInputs {
    std::optional<AutomationsResponse> data;
    FieldGroups groups;
    std::map<std::string, std::vector<std::string>> commandArgs;
    Automation automation;
    Automation::Object otherKeys;  // sent back with it as they came
};

class AutomationEditor : public design::Sheet {
    Q_OBJECT
public:
    AutomationEditor(AppModel& model, EditorInputs inputs, QWidget* parent = nullptr);

    const EditorState& state() const { return state_; }
    EditorState& editState() { return state_; }
    // Call after changing `editState()` from outside the form (tests).
    void stateEdited();
    bool changed() const;
    bool canSave() const;
    bool saving() const { return saving_.isRunning("save"); }
    Automation builtRecord() const;
    // The field groups of the car now chosen (after a change of car).
    void setFieldGroups(FieldGroups groups);
    const FieldGroups& fieldGroups() const { return inputs_.groups; }
    // Why the car's field catalogue is missing (empty: it is not), with
    // "Retry"; `loading` while it is asked for again.
    void setCatalogProblem(const QString& error, bool loading);
    QString catalogProblem() const;

    void save();
    QWidget* openConditionSheet(std::optional<std::size_t> index);
    QWidget* openActionSheet(std::optional<std::size_t> index);
    QStringList conditionRowTexts() const;
    QStringList actionRowTexts() const;
    QString saveError() const { return saveError_; }

signals:
    void saved();
    // A save got no answer in time: the server may still make it.
    void outcomeUnknown();
    void retryCatalogRequested();

private:
    RuleContext context() const;
    void buildCarAndName();
    void rebuildTrigger();
    void rebuildConditions();
    void rebuildActions();
    void sync();
    std::vector<int> actionRowEdges() const;
    void showDropLine(QPoint global);
    void dropAction(std::size_t from, QPoint global);
    void chooseCar(const std::string& vin);

    AppModel& model_;
    EditorInputs inputs_;
    std::string selectedVin_;
    EditorState state_;
    EditorState opened_;
    Draft initial_;
    bool switchedCar_ = false;
    QString saveError_;
    QWidget* catalogRow_ = nullptr;
    design::StyledLabel* catalogText_ = nullptr;
    design::QVBtn* catalogRetry_ = nullptr;
    QVBoxLayout* trigger_ = nullptr;
    QVBoxLayout* conditions_ = nullptr;
    QVBoxLayout* actions_ = nullptr;
    std::vector<QWidget*> actionRows_;
    QPointer<QWidget> dropLine_;
    // The save is an action of its own; the sheet stays until it ended.
    TaskGroup saving_{this};
};

}  // namespace qv::app::pages
