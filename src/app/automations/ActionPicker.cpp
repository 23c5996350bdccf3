#include "app/automations/ActionPicker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/automations/AutomationsLook.h"
#include "app/automations/NotifyComposer.h"
#include "app/automations/RuleLimits.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ReadableText.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Latest.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr QSize kMinimumSize{420, 520};

QString commandTitle(const CommandSpec& command) {
    return QString::fromStdString(command.label.value_or(command.name));
}

}  // namespace

ActionPicker::ActionPicker(AppModel& model, RuleContext context, std::vector<CommandSpec> commands,
                           std::map<std::string, std::vector<std::string>> commandArgs,
                           const std::optional<RuleObject>& existing, QWidget* parent)
    : design::Sheet(QStringLiteral("Action"), {}, kMinimumSize, parent),
      model_(model),
      context_(std::move(context)),
      commands_(std::move(commands)),
      commandArgs_(std::move(commandArgs)),
      editing_(existing.has_value()),
      state_(readAction(existing, commands_, context_)) {
    setObjectName(QStringLiteral("qv.automations.action"));
    selected_ = addSection({});
    selectedSection_ = selected_->parentWidget()->parentWidget();
    auto* list = new QWidget;
    groups_ = new QVBoxLayout(list);
    groups_->setContentsMargins(0, 0, 0, 0);
    groups_->setSpacing(design::spacing::kMedium);
    body()->insertWidget(body()->count() - 1, list);
    rebuildSelected();
    rebuildCommands();
}

void ActionPicker::choose(const std::string& commandName) {
    for (const auto& command : commands_) {
        if (command.name != commandName) continue;
        selectCommand(state_, command);
        rebuildSelected();
        rebuildCommands();
        return;
    }
}

void ActionPicker::setArgText(const std::string& name, const std::string& text) {
    state_.args[name].text = text;
    sync();
}

RuleObject ActionPicker::action() const { return writeAction(state_, commandArgs_, context_); }

std::string ActionPicker::commitBlocker() const {
    if (!state_.selected) return {};
    for (const auto& name : shownArgs(*state_.selected, commandArgs_)) {
        const auto found = state_.args.find(name);
        const std::string text = found == state_.args.end() ? std::string() : found->second.text;
        if (!argumentProblem(name, text, context_).empty())
            return "To add it, fill in each number within the range shown under it.";
    }
    return {};
}

void ActionPicker::sync() {
    const auto blocker = commitBlocker();
    if (commit_) commit_->setActionEnabled(blocker.empty());
    setNotice(QString::fromStdString(blocker));
}

void ActionPicker::commit() {
    if (!state_.selected || !commitBlocker().empty()) return;
    emit committed(action());
    closeSheet();
}

QWidget* ActionPicker::argumentInput(const std::string& name, QWidget* parent) {
    const QString label = QString::fromStdString(readableText(name));
    argumentLabels_ << label;
    auto& value = state_.args[name];
    if (name == "message" && state_.selected->name == "notify") {
        const auto latest = model_.latest();
        ValueLookup lookup = [latest](const std::string& field) -> std::optional<JSONValue> {
            if (!latest || !latest->data) return std::nullopt;
            const auto found = latest->data->find(field);
            if (found == latest->data->end()) return std::nullopt;
            return found->second.v.value_or(JSONValue());
        };
        auto* composer =
            new NotifyComposer(QString::fromStdString(value.text), context_.groups, lookup, context_.settings, parent);
        connect(composer, &NotifyComposer::textChanged, this,
                [this, name](const QString& text) { state_.args[name].text = text.toStdString(); });
        composer_ = composer;
        return composer;
    }
    if (isSwitchArg(name)) {
        auto* toggle = new design::QuorvelToggle(label, true, parent);
        toggle->setChecked(value.text == "true");
        connect(toggle, &QAbstractButton::toggled, this,
                [this, name](bool on) { state_.args[name].text = on ? "true" : "false"; });
        return toggle;
    }
    QWidget* well = nullptr;
    auto* edit = design::formTextField({}, &well, parent);
    edit->setObjectName(QString::fromStdString("qv.automations.arg." + name));
    edit->setText(QString::fromStdString(value.text));
    QString shown = name == "limit_mph" ? QStringLiteral("Limit (mph \u2014 Tesla takes mph only)") : label;
    auto* row = design::formRow(shown, well, parent);
    if (isTemperatureArg(name)) {
        const auto unit = fields::serverValueToUserUnits("InsideTemp", context_.settings, 0).unit;
        if (!unit.empty())
            static_cast<QHBoxLayout*>(row->layout())
                ->addWidget(autoLabel(
                    QString::fromStdString(unit), design::type::kCaption, QFont::Normal,
                    [] { return design::idleGrey(); }, row));
    }
    // A number out of the car's range is refused right under its field; an
    // empty one only keeps the action from being added.
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kTight);
    column->addWidget(row);
    auto* note = design::fieldNote(holder);
    note->setObjectName(QString::fromStdString("qv.automations.argNote." + name));
    column->addWidget(note);
    const auto check = [this, name, note](const std::string& text) {
        design::setFieldNote(note, text.empty() ? std::string() : argumentProblem(name, text, context_));
    };
    check(value.text);
    connect(edit, &QLineEdit::textEdited, this, [this, name, check](const QString& text) {
        state_.args[name].text = text.toStdString();
        check(state_.args[name].text);
        sync();
    });
    return holder;
}

void ActionPicker::rebuildSelected() {
    clearLayout(selected_);
    argumentLabels_.clear();
    commit_.clear();
    selectedSection_->setVisible(state_.selected.has_value());
    if (!state_.selected) {
        sync();
        return;
    }
    selected_->addWidget(autoLabel(commandTitle(*state_.selected), design::type::kRowTitle, QFont::DemiBold,
                                   [] { return design::titleInk(); }));
    for (const auto& name : shownArgs(*state_.selected, commandArgs_)) selected_->addWidget(argumentInput(name, this));
    auto* save = new design::QVBtn(
        editing_ ? QStringLiteral("Save this action") : QStringLiteral("Add this action"), design::QVBtnKind::primary,
        [this] { commit(); }, this);
    save->setObjectName(QStringLiteral("qv.automations.commitAction"));
    save->setSmall(true);
    selected_->addWidget(save, 0, Qt::AlignLeft);
    commit_ = save;
    sync();
}

void ActionPicker::rebuildCommands() {
    clearLayout(groups_);
    std::vector<std::string> order;
    std::map<std::string, std::vector<const CommandSpec*>> byGroup;
    for (const auto& command : commands_) {
        const auto group = command.group.value_or("Other");
        if (!byGroup.contains(group)) order.push_back(group);
        byGroup[group].push_back(&command);
    }
    for (const auto& group : order) {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(design::spacing::kTight);
        column->addWidget(new design::SectionLabel(QString::fromStdString(group), holder));
        auto* rows = new QWidget(holder);
        auto* flow = new QHBoxLayout(rows);
        flow->setContentsMargins(0, 0, 0, 0);
        auto* list = new QVBoxLayout;
        flow->addLayout(list);
        flow->addStretch(1);
        for (const auto* command : byGroup[group]) {
            const bool chosen = state_.selected && state_.selected->name == command->name;
            auto* row = new PillButton((chosen ? QStringLiteral("\u2713 ") : QString()) + commandTitle(*command),
                                       [chosen] { return chosen ? design::accent() : design::titleInk(); }, rows);
            connect(row, &QAbstractButton::clicked, this, [this, name = command->name] { choose(name); });
            list->addWidget(row, 0, Qt::AlignLeft);
        }
        column->addWidget(rows);
        groups_->addWidget(holder);
    }
}

}  // namespace qv::app::pages
