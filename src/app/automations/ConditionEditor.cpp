#include "app/automations/ConditionEditor.h"

#include <QVBoxLayout>

#include "app/automations/AutomationSentence.h"
#include "app/automations/ClockField.h"
#include "app/automations/DayPicker.h"
#include "app/automations/EditorRows.h"
#include "app/automations/RuleLimits.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FieldPicker.h"
#include "app/kit/PushButton.h"

namespace qv::app::pages {
namespace {

constexpr QSize kMinimumSize{460, 380};

}  // namespace

ConditionEditor::ConditionEditor(RuleContext context, const std::optional<RuleObject>& existing, QWidget* parent)
    : design::Sheet(existing ? QStringLiteral("Edit condition") : QStringLiteral("Add a condition"),
                    existing ? QStringLiteral("Save") : QStringLiteral("Add"), kMinimumSize, parent),
      context_(std::move(context)),
      state_(readCondition(existing, context_)) {
    setObjectName(QStringLiteral("qv.automations.condition"));
    auto* kind = addSection({});
    kind->addWidget(
        design::formRow(QStringLiteral("Kind"),
                        design::valuePicker({{QStringLiteral("a value"), QStringLiteral("field")},
                                             {QStringLiteral("where the car is"), QStringLiteral("location")},
                                             {QStringLiteral("time of day"), QStringLiteral("time")},
                                             {QStringLiteral("day of week"), QStringLiteral("day")}},
                                            QString::fromStdString(state_.kind), [this](const QVariant& chosen) {
                                                state_.kind = chosen.toString().toStdString();
                                                rebuildInputs();
                                                sync();
                                            })));
    inputs_ = addSection({}, QStringLiteral(" "));
    rebuildInputs();
    connect(this, &design::Sheet::confirmRequested, this, &ConditionEditor::commit);
    sync();
}

void ConditionEditor::rebuildInputs() {
    while (auto* item = inputs_->takeAt(0)) {
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (state_.kind == "location") {
        if (context_.places.empty()) {
            inputs_->addWidget(autoLabel(
                QStringLiteral("Add a place first."), design::type::kFootnote, QFont::Normal,
                [] { return design::idleGrey(); }, this));
            return;
        }
        inputs_->addWidget(design::formRow(
            QStringLiteral("The car"),
            design::valuePicker({{QStringLiteral("is at"), true}, {QStringLiteral("is away from"), false}},
                                state_.inside, [this](const QVariant& inside) {
                                    state_.inside = inside.toBool();
                                    sync();
                                })));
        std::vector<std::pair<QString, QVariant>> places;
        for (const auto& place : context_.places)
            places.push_back(
                {QString::fromStdString(place.name.value_or("Place")), QVariant::fromValue<qlonglong>(place.id)});
        inputs_->addWidget(design::formRow(
            QStringLiteral("Place"),
            design::valuePicker(places, QVariant::fromValue<qlonglong>(state_.placeId), [this](const QVariant& id) {
                state_.placeId = id.toLongLong();
                sync();
            })));
    } else if (state_.kind == "time") {
        auto* from = new ClockField(state_.from);
        connect(from, &ClockField::timeChanged, this, [this](ClockTime time) {
            state_.from = time;
            sync();
        });
        auto* to = new ClockField(state_.to);
        connect(to, &ClockField::timeChanged, this, [this](ClockTime time) {
            state_.to = time;
            sync();
        });
        inputs_->addWidget(design::formRow(QStringLiteral("Between"), from));
        inputs_->addWidget(design::formRow(QStringLiteral("And"), to));
    } else if (state_.kind == "day") {
        auto* days = new DayPicker(state_.days);
        connect(days, &DayPicker::daysChanged, this, [this](const std::set<int>& chosen) {
            state_.days = chosen;
            sync();
        });
        inputs_->addWidget(days);
    } else {
        auto* picker = new design::FieldPicker(QStringLiteral("Field"), context_.groups);
        picker->setSelection(QString::fromStdString(state_.field));
        connect(picker, &design::FieldPicker::selectionChanged, this, [this](const QString& key) {
            state_.field = key.toStdString();
            rebuildInputs();
            sync();
        });
        inputs_->addWidget(picker);
        inputs_->addWidget(design::formRow(
            QStringLiteral("Comparison"),
            design::valuePicker(operatorItems(), QString::fromStdString(state_.op), [this](const QVariant& op) {
                state_.op = op.toString().toStdString();
                rebuildInputs();
                sync();
            })));
        if (opTakesValue(state_.op))
            inputs_->addWidget(valueRow(
                QString::fromStdString(state_.field), state_.value, context_.settings,
                [this] { return valueProblem(); }, [this] { sync(); }, this));
    }
}

void ConditionEditor::stateEdited() {
    rebuildInputs();
    sync();
}

std::string ConditionEditor::valueProblem() const {
    // Every other kind is written as a compared value.
    if (state_.kind == "location" || state_.kind == "time" || state_.kind == "day") return {};
    return comparisonProblem(state_.field, state_.op, state_.value, context_);
}

bool ConditionEditor::valid() const { return conditionValid(state_, context_.places) && valueProblem().empty(); }

RuleObject ConditionEditor::condition() const { return writeCondition(state_, context_); }

QString ConditionEditor::preview() const {
    return QString::fromStdString(
        segsPlainText(shownSegs(conditionSegs(condition(), context_.places, context_.settings))));
}

void ConditionEditor::sync() {
    confirmButton()->setActionEnabled(valid());
    const bool placeMissing = !conditionValid(state_, context_.places);
    setNotice(valid()        ? QString()
              : placeMissing ? QStringLiteral("To add it, choose a saved place.")
                             : QStringLiteral("To add it, enter a value its field can take."));
    if (auto* footer = sectionFooter(1)) footer->setSourceText(preview());
}

void ConditionEditor::commit() {
    if (!valid()) return;
    emit committed(condition());
    closeSheet();
}

}  // namespace qv::app::pages
