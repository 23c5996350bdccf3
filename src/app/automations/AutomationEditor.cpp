#include "app/automations/AutomationEditor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTime>
#include <QVBoxLayout>

#include "app/automations/ActionPicker.h"
#include "app/automations/AutomationList.h"
#include "app/automations/AutomationSentence.h"
#include "app/automations/AutomationsLook.h"
#include "app/automations/ClockField.h"
#include "app/automations/ConditionEditor.h"
#include "app/automations/DayPicker.h"
#include "app/automations/EditorRows.h"
#include "app/automations/NotifyComposer.h"
#include "app/automations/RowDrag.h"
#include "app/automations/RuleLimits.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FieldPicker.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/AutomationsService.h"
#include "core/model/Account.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr QSize kAutomationEditorMinimumSize{760, 620};
// A rule's words past this are left out of its tooltip.
constexpr int kToolTipCharacters = 300;

const std::vector<std::pair<QString, QVariant>>& triggerKinds() {
    static const std::vector<std::pair<QString, QVariant>> kinds{
        {QStringLiteral("A value changes"), QStringLiteral("field")},
        {QStringLiteral("At a time of day"), QStringLiteral("time")},
        {QStringLiteral("Every N minutes"), QStringLiteral("interval")},
        {QStringLiteral("Something happens"), QStringLiteral("event")},
        {QStringLiteral("The car arrives or leaves"), QStringLiteral("location")},
        {QStringLiteral("Sunrise or sunset"), QStringLiteral("sun")}};
    return kinds;
}

QString wholeMinutes(double minutes) { return QString::number(static_cast<long long>(minutes)); }

// Where a dragged action would land: a line in the accent colour.
class DropLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::accent().resolved());
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

}  // namespace

AutomationEditor::AutomationEditor(AppModel& model, EditorInputs inputs, QWidget* parent)
    : design::Sheet(inputs.automation.id ? QStringLiteral("Edit automation") : QStringLiteral("New automation"),
                    QStringLiteral("Save"), kAutomationEditorMinimumSize, parent),
      model_(model),
      inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("qv.automations.editor"));
    if (const auto car = model_.selectedCar()) selectedVin_ = car->vin;
    state_ = readEditorState(inputs_.automation, selectedVin_, context());
    opened_ = state_;
    initial_ = draftOf(builtRecord());

    buildCarAndName();
    trigger_ = addSection(QStringLiteral("When"));
    rebuildTrigger();
    conditions_ = addSection(QStringLiteral("Only if (optional)"), QStringLiteral("Click a condition to change it."));
    rebuildConditions();
    actions_ = addSection(
        QStringLiteral("Then do"),
        QStringLiteral("Actions run in order \u2014 click one to change it. A sleeping car is woken automatically "
                       "before the first command, so \u201cWake the car\u201d is only for automations that want it "
                       "awake and nothing else."));
    rebuildActions();
    auto* safety =
        addSection(QStringLiteral("Safety"), QStringLiteral("Cooldown (minutes) \u2014 the least time between runs."));
    auto* cooldown = new design::Stepper(
        1, 1440, 5, [](double minutes) { return QStringLiteral("Cooldown: %1 min").arg(wholeMinutes(minutes)); });
    cooldown->setValue(state_.cooldown);
    connect(cooldown, &design::Stepper::valueChanged, this, [this](double minutes) {
        state_.cooldown = minutes;
        sync();
    });
    safety->addWidget(cooldown);

    // A running save keeps the sheet: its answer closes it or says why not.
    setCancelGuard([this] { return changed(); }, [this] { return saving(); });
    connect(this, &design::Sheet::confirmRequested, this, &AutomationEditor::save);
    sync();
}

RuleContext AutomationEditor::context() const {
    RuleContext made;
    made.groups = inputs_.groups;
    if (inputs_.data) {
        made.places = inputs_.data->places.value_or(std::vector<Place>{});
        made.rules = inputs_.data->rules.value_or(std::vector<RuleDef>{});
    }
    made.settings = model_.summary() ? model_.summary()->settings : std::nullopt;
    made.style = memberNumberStyle();
    const QTime now = QTime::currentTime();
    made.now = {now.hour(), now.minute()};
    return made;
}

void AutomationEditor::buildCarAndName() {
    auto* car = addSection(QStringLiteral("Car"));
    std::vector<std::pair<QString, QVariant>> cars;
    for (const auto& vehicle : model_.vehicles()) {
        if (vehicle.can_control.value_or(true) || vehicle.vin == state_.vin) {
            const auto name = vehicle.name.wrappedValue.value_or("");
            cars.push_back(
                {QString::fromStdString(name.empty() ? vehicle.vin : name), QString::fromStdString(vehicle.vin)});
        }
    }
    car->addWidget(
        design::formRow(QStringLiteral("Car"),
                        design::valuePicker(cars, QString::fromStdString(state_.vin),
                                            [this](const QVariant& vin) { chooseCar(vin.toString().toStdString()); })));
    auto* name = addSection(QStringLiteral("Name"));
    QWidget* well = nullptr;
    auto* edit = design::formTextField(QStringLiteral("Cool the cabin down"), &well);
    edit->setObjectName(QStringLiteral("qv.automations.name"));
    edit->setText(QString::fromStdString(state_.name));
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.name = text.toStdString();
        sync();
    });
    name->addWidget(well);

    catalogRow_ = new QWidget;
    auto* line = new QHBoxLayout(catalogRow_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kSmall);
    catalogText_ = autoLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::badInk(); }, catalogRow_);
    catalogText_->setObjectName(QStringLiteral("qv.automations.catalogProblem"));
    catalogText_->setWordWrap(true);
    line->addWidget(catalogText_, 1);
    catalogRetry_ = new design::QVBtn(
        QStringLiteral("Retry"), design::QVBtnKind::plain, [this] { emit retryCatalogRequested(); }, catalogRow_);
    catalogRetry_->setSmall(true);
    line->addWidget(catalogRetry_, 0, Qt::AlignTop);
    catalogRow_->hide();
    car->addWidget(catalogRow_);
}

void AutomationEditor::setCatalogProblem(const QString& error, bool loading) {
    catalogRow_->setVisible(!error.isEmpty() || loading);
    catalogText_->setSourceText(loading ? QStringLiteral("Loading the car\u2019s fields\u2026")
                                        : QStringLiteral("Couldn\u2019t load the car\u2019s fields: %1 The lists "
                                                         "show the values the car last reported.")
                                              .arg(error));
    catalogRetry_->setBusy(loading);
    catalogRetry_->setVisible(!error.isEmpty() || loading);
}

QString AutomationEditor::catalogProblem() const {
    return catalogRow_->isHidden() ? QString() : catalogText_->sourceText();
}

void AutomationEditor::chooseCar(const std::string& vin) {
    const auto before = state_.vin;
    state_.vin = vin;
    const auto selected = model_.selectedCar();
    if (!before.empty() && !vin.empty() && before != vin && (!selected || selected->vin != vin)) {
        switchedCar_ = true;
        model_.selectCar(vin);
    }
    sync();
}

void AutomationEditor::setFieldGroups(FieldGroups groups) {
    const bool moved = allFields(groups) != allFields(inputs_.groups);
    inputs_.groups = std::move(groups);
    if (!moved) return;
    if (switchedCar_ && !allFields(inputs_.groups).empty() && !groupsHold(inputs_.groups, state_.trigger.field))
        if (const auto first = firstField(inputs_.groups)) state_.trigger.field = *first;
    rebuildTrigger();
    sync();
}

void AutomationEditor::rebuildTrigger() {
    clearLayout(trigger_);
    auto& trigger = state_.trigger;
    auto edited = [this] { sync(); };
    trigger_->addWidget(design::formRow(
        QStringLiteral("Trigger"),
        design::valuePicker(triggerKinds(), QString::fromStdString(trigger.type), [this](const QVariant& kind) {
            state_.trigger.type = kind.toString().toStdString();
            rebuildTrigger();
            sync();
        })));
    const auto settings = context().settings;
    if (trigger.type == "field") {
        auto* picker = new design::FieldPicker(QStringLiteral("Field"), inputs_.groups);
        picker->setSelection(QString::fromStdString(trigger.field));
        connect(picker, &design::FieldPicker::selectionChanged, this, [this](const QString& key) {
            state_.trigger.field = key.toStdString();
            rebuildTrigger();
            sync();
        });
        trigger_->addWidget(picker);
        trigger_->addWidget(design::formRow(
            QStringLiteral("Comparison"),
            design::valuePicker(operatorItems(), QString::fromStdString(trigger.op), [this](const QVariant& op) {
                state_.trigger.op = op.toString().toStdString();
                rebuildTrigger();
                sync();
            })));
        if (opTakesValue(trigger.op))
            trigger_->addWidget(valueRow(
                QString::fromStdString(trigger.field), trigger.value, settings,
                [this] {
                    const auto& watched = state_.trigger;
                    return comparisonProblem(watched.field, watched.op, watched.value, context());
                },
                edited, this));
        auto* forMinutes = new design::Stepper(
            0, 1440, 5, [](double minutes) { return QStringLiteral("for %1 min").arg(wholeMinutes(minutes)); });
        forMinutes->setValue(trigger.forMinutes);
        connect(forMinutes, &design::Stepper::valueChanged, this, [this](double minutes) {
            state_.trigger.forMinutes = minutes;
            sync();
        });
        trigger_->addWidget(forMinutes);
    } else if (trigger.type == "time") {
        auto* at = new ClockField(trigger.at);
        connect(at, &ClockField::timeChanged, this, [this](ClockTime time) {
            state_.trigger.at = time;
            sync();
        });
        trigger_->addWidget(design::formRow(QStringLiteral("At"), at));
        auto* days = new DayPicker(trigger.days);
        connect(days, &DayPicker::daysChanged, this, [this](const std::set<int>& chosen) {
            state_.trigger.days = chosen;
            sync();
        });
        trigger_->addWidget(days);
    } else if (trigger.type == "interval") {
        auto* every = new design::Stepper(
            1, 1440, 5, [](double minutes) { return QStringLiteral("every %1 minutes").arg(wholeMinutes(minutes)); });
        every->setValue(trigger.everyMinutes);
        connect(every, &design::Stepper::valueChanged, this, [this](double minutes) {
            state_.trigger.everyMinutes = minutes;
            sync();
        });
        trigger_->addWidget(every);
    } else if (trigger.type == "event") {
        std::vector<std::pair<QString, QVariant>> rules;
        if (inputs_.data)
            for (const auto& rule : inputs_.data->rules.value_or(std::vector<RuleDef>{}))
                rules.push_back(
                    {QString::fromStdString(rule.label.value_or(rule.key)), QString::fromStdString(rule.key)});
        trigger_->addWidget(design::formRow(
            QStringLiteral("Alert"),
            design::valuePicker(rules, QString::fromStdString(trigger.eventRule), [this](const QVariant& key) {
                state_.trigger.eventRule = key.toString().toStdString();
                sync();
            })));
    } else if (trigger.type == "location") {
        trigger_->addWidget(
            design::formRow(QStringLiteral("The car"),
                            design::valuePicker({{QStringLiteral("arrives at"), QStringLiteral("enter")},
                                                 {QStringLiteral("leaves"), QStringLiteral("leave")}},
                                                QString::fromStdString(trigger.locationOn), [this](const QVariant& on) {
                                                    state_.trigger.locationOn = on.toString().toStdString();
                                                    sync();
                                                })));
        const auto places = context().places;
        if (places.empty()) {
            trigger_->addWidget(autoLabel(
                QStringLiteral("No places saved yet \u2014 add one under Places first."), design::type::kCaption,
                QFont::Normal, [] { return design::idleGrey(); }, this));
        } else {
            std::vector<std::pair<QString, QVariant>> items;
            for (const auto& place : places)
                items.push_back(
                    {QString::fromStdString(place.name.value_or("Place") + " \u00b7 " + radiusText(place.radius)),
                     QVariant::fromValue<qlonglong>(place.id)});
            trigger_->addWidget(design::formRow(
                QStringLiteral("Place"),
                design::valuePicker(items, QVariant::fromValue<qlonglong>(trigger.placeId), [this](const QVariant& id) {
                    state_.trigger.placeId = id.toLongLong();
                    sync();
                })));
        }
    } else {
        auto* offset = new design::Stepper(-720, 720, 15, [](double minutes) {
            if (minutes == 0) return QStringLiteral("exactly at");
            return QStringLiteral("%1 min %2")
                .arg(wholeMinutes(std::abs(minutes)), minutes < 0 ? QStringLiteral("before") : QStringLiteral("after"));
        });
        offset->setValue(trigger.sunOffset);
        connect(offset, &design::Stepper::valueChanged, this, [this](double minutes) {
            state_.trigger.sunOffset = minutes;
            sync();
        });
        trigger_->addWidget(offset);
        trigger_->addWidget(design::formRow(
            QStringLiteral("Event"),
            design::valuePicker({{QStringLiteral("sunrise"), QStringLiteral("sunrise")},
                                 {QStringLiteral("sunset"), QStringLiteral("sunset")}},
                                QString::fromStdString(trigger.sunEvent), [this](const QVariant& event) {
                                    state_.trigger.sunEvent = event.toString().toStdString();
                                    sync();
                                })));
    }
}

// A row of the conditions or actions: its words, a click edits it; the
// pills move or remove it.
static QWidget* ruleRow(const QString& words, std::optional<int> badge, std::function<void()> open,
                        std::function<void()> remove, std::function<void()> moveUp, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kSmall);
    if (badge)
        line->addWidget(autoLabel(
            QString::number(*badge) + QLatin1Char('.'), design::type::kFootnote, QFont::DemiBold,
            [] { return design::accent(); }, row));
    auto* text = new PillButton(
        words, [] { return design::subtitleInk(); }, row);
    text->setElides(true);
    text->setToolTip(design::plainToolTip(words.left(kToolTipCharacters)));
    QObject::connect(text, &QAbstractButton::clicked, row, std::move(open));
    line->addWidget(text, 1, Qt::AlignLeft);
    if (moveUp) {
        auto* up = new PillButton(
            QStringLiteral("\u2191"), [] { return design::subtitleInk(); }, row);
        up->setAccessibleName(QStringLiteral("Move up"));
        QObject::connect(up, &QAbstractButton::clicked, row, std::move(moveUp));
        line->addWidget(up);
    }
    auto* minus = new PillButton(
        QStringLiteral("\u2212"), [] { return design::badInk(); }, row);
    minus->setAccessibleName(QStringLiteral("Remove"));
    QObject::connect(minus, &QAbstractButton::clicked, row, std::move(remove));
    line->addWidget(minus);
    return row;
}

void AutomationEditor::rebuildConditions() {
    clearLayout(conditions_);
    const auto ctx = context();
    for (std::size_t i = 0; i < state_.conditions.size(); ++i) {
        const auto words =
            QString::fromStdString(segsPlainText(conditionSegs(state_.conditions[i], ctx.places, ctx.settings)));
        conditions_->addWidget(ruleRow(
            words, std::nullopt, [this, i] { openConditionSheet(i); },
            [this, i] {
                state_.conditions.erase(state_.conditions.begin() + std::ptrdiff_t(i));
                rebuildConditions();
                sync();
            },
            {}, this));
    }
    auto* add = new design::QVBtn(
        QStringLiteral("+ Add condition"), design::QVBtnKind::ghost, [this] { openConditionSheet(std::nullopt); },
        this);
    add->setSmall(true);
    conditions_->addWidget(add, 0, Qt::AlignLeft);
    conditions_->addWidget(
        design::formRow(QStringLiteral("Require"),
                        design::valuePicker({{QStringLiteral("all of these are true"), QStringLiteral("all")},
                                             {QStringLiteral("any of these is true"), QStringLiteral("any")}},
                                            QString::fromStdString(state_.matchMode), [this](const QVariant& mode) {
                                                state_.matchMode = mode.toString().toStdString();
                                                sync();
                                            })));
}

void AutomationEditor::rebuildActions() {
    clearLayout(actions_);
    actionRows_.clear();
    const auto ctx = context();
    const auto commands =
        inputs_.data ? inputs_.data->commands.value_or(std::vector<CommandSpec>{}) : std::vector<CommandSpec>{};
    for (std::size_t i = 0; i < state_.actions.size(); ++i) {
        const auto words = QString::fromStdString(segsPlainText(actionSegs(state_.actions[i], commands, ctx.settings)));
        std::function<void()> moveUp;
        if (i > 0)
            moveUp = [this, i] {
                moveRow(state_.actions, i, i - 1);
                rebuildActions();
                sync();
            };
        auto* row = ruleRow(
            words, actionBadgeNumber(i), [this, i] { openActionSheet(i); },
            [this, i] {
                state_.actions.erase(state_.actions.begin() + std::ptrdiff_t(i));
                rebuildActions();
                sync();
            },
            moveUp, this);
        if (state_.actions.size() > 1) {
            auto* grip = new RowDragGrip(row);
            static_cast<QHBoxLayout*>(row->layout())->insertWidget(0, grip);
            connect(grip, &RowDragGrip::dragMoved, this, [this](QPoint global) { showDropLine(global); });
            connect(grip, &RowDragGrip::dropped, this, [this, i](QPoint global) { dropAction(i, global); });
        }
        actions_->addWidget(row);
        actionRows_.push_back(row);
    }
    auto* add = new design::QVBtn(
        QStringLiteral("+ Add an action\u2026"), design::QVBtnKind::ghost, [this] { openActionSheet(std::nullopt); },
        this);
    add->setSmall(true);
    actions_->addWidget(add, 0, Qt::AlignLeft);
}

std::vector<int> AutomationEditor::actionRowEdges() const {
    std::vector<int> edges;
    for (const auto* row : actionRows_) edges.push_back(row->geometry().top());
    if (!actionRows_.empty()) edges.push_back(actionRows_.back()->geometry().bottom() + 1);
    return edges;
}

void AutomationEditor::showDropLine(QPoint global) {
    auto* holder = actions_->parentWidget();
    if (!dropLine_) dropLine_ = new DropLine(holder);
    const auto edges = actionRowEdges();
    if (edges.empty()) return;
    const int y = edges[dropSlot(edges, holder->mapFromGlobal(global).y())];
    const int left = actions_->contentsRect().left();
    dropLine_->setGeometry(left, y - 1, holder->width() - 2 * left, 3);
    dropLine_->show();
    dropLine_->raise();
}

void AutomationEditor::dropAction(std::size_t from, QPoint global) {
    if (dropLine_) dropLine_->hide();
    const auto edges = actionRowEdges();
    if (edges.empty()) return;
    const auto to = movedIndex(from, dropSlot(edges, actions_->parentWidget()->mapFromGlobal(global).y()));
    if (to == from) return;
    moveRow(state_.actions, from, to);
    rebuildActions();
    sync();
}

void AutomationEditor::stateEdited() {
    rebuildTrigger();
    rebuildConditions();
    rebuildActions();
    sync();
}

Automation AutomationEditor::builtRecord() const {
    return pages::builtRecord(inputs_.automation, state_, opened_, selectedVin_, context());
}

bool AutomationEditor::changed() const { return draftOf(builtRecord()) != initial_; }

bool AutomationEditor::canSave() const { return canSaveAutomation(state_, context()) && !saving(); }

void AutomationEditor::sync() {
    if (auto* confirm = confirmButton()) confirm->setActionEnabled(canSave());
    setNotice(QString::fromStdString(saveBlocker(state_, context())));
}

void AutomationEditor::save() {
    if (!canSave()) return;
    const auto record = builtRecord();
    confirmButton()->setBusy(true);
    saving_.startOnce(
        "save",
        [record, otherKeys = inputs_.otherKeys] {
            AutomationsService::save(record, otherKeys);
            return true;
        },
        [this](bool) {
            emit saved();
            closeSheet();
        },
        [this](std::exception_ptr error) {
            confirmButton()->setBusy(false);
            const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
            if (outcome.unknown()) emit outcomeUnknown();
            saveError_ = QString::fromStdString(outcome.line());
            sync();
            auto* alert =
                design::AlertSheet::open(this,
                                         {QString::fromStdString(outcome.title("Couldn\u2019t save the automation")),
                                          QString::fromStdString(outcome.reason()),
                                          {},
                                          {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                                         QStringLiteral("qv.automations.saveError"));
            connect(alert, &design::AlertSheet::finished, this, [this] { saveError_.clear(); });
        });
    sync();
}

QWidget* AutomationEditor::openConditionSheet(std::optional<std::size_t> index) {
    const auto ctx = context();
    std::optional<RuleObject> existing;
    if (index && *index < state_.conditions.size()) existing = state_.conditions[*index];
    auto* sheet = new ConditionEditor(ctx, existing);
    connect(sheet, &ConditionEditor::committed, this, [this, index](const RuleObject& condition) {
        commitRow(state_.conditions, index, condition);
        rebuildConditions();
        sync();
    });
    sheet->present(this);
    return sheet;
}

QWidget* AutomationEditor::openActionSheet(std::optional<std::size_t> index) {
    std::optional<RuleObject> existing;
    if (index && *index < state_.actions.size()) existing = state_.actions[*index];
    auto* sheet = new ActionPicker(
        model_, context(),
        inputs_.data ? inputs_.data->commands.value_or(std::vector<CommandSpec>{}) : std::vector<CommandSpec>{},
        inputs_.commandArgs, existing);
    connect(sheet, &ActionPicker::committed, this, [this, index](const RuleObject& action) {
        commitRow(state_.actions, index, action);
        rebuildActions();
        sync();
    });
    sheet->present(this);
    return sheet;
}

QStringList AutomationEditor::conditionRowTexts() const {
    QStringList texts;
    const auto ctx = context();
    for (const auto& condition : state_.conditions)
        texts << QString::fromStdString(segsPlainText(conditionSegs(condition, ctx.places, ctx.settings)));
    return texts;
}

QStringList AutomationEditor::actionRowTexts() const {
    QStringList texts;
    const auto commands =
        inputs_.data ? inputs_.data->commands.value_or(std::vector<CommandSpec>{}) : std::vector<CommandSpec>{};
    for (const auto& action : state_.actions)
        texts << QString::fromStdString(segsPlainText(actionSegs(action, commands, context().settings)));
    return texts;
}

}  // namespace qv::app::pages
