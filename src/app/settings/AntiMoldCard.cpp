#include "app/settings/AntiMoldCard.h"

#include <QBoxLayout>
#include <QPointer>

#include "app/design/ClearLayout.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/Tokens.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/services/SettingsCarsServer.h"
#include "app/services/SettingsServer.h"
#include "app/services/commands/CommandRunner.h"
#include "app/settings/AntiMoldRows.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"

namespace qv::app::pages {

namespace {

constexpr double kAntiMoldToastSeconds = 3.5;

constexpr const char* kHowItWorks =
    "When the air conditioner runs, water condenses on its evaporator coil. Park with the coil wet and it stays wet "
    "for hours in the dark \u2014 that is where the musty \u201cwet sock\u201d smell comes from. Anti Mold does what "
    "factory afterblow systems do: once everyone has left, it wakes the car, raises the temperature target above the "
    "cabin to reduce cooling demand, and runs climate for a few minutes. Tesla still controls the compressor, so "
    "fan-only operation is not guaranteed. Your temperature settings come back and climate turns off when it is "
    "done. It only runs after a drive with climate on, never with someone inside, not below 8 \u00b0C outside or "
    "under 15% battery, and stands down when the car has already run its own after-drive fan. You get a "
    "notification when it starts and when it finishes (Notifications \u2192 Anti Mold).";

design::StyledLabel* antiMoldCaption(const QString& text, qreal size, design::StyledLabel::ColorSource ink,
                                     QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, QFont::Normal, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

// A picker of whole minutes; a stored value that is not a choice shows none.
design::PopUpButton* minutesPicker(const std::vector<int>& choices, int chosen, std::function<void(int)> picked,
                                   QWidget* parent) {
    std::vector<std::pair<QString, QVariant>> items;
    for (const int minutes : choices) items.emplace_back(QString::fromStdString(minutesLabel(minutes)), minutes);
    auto* picker = design::valuePicker(
        items, chosen, [picked = std::move(picked)](const QVariant& value) { picked(value.toInt()); }, parent);
    picker->setCurrentIndex(picker->findData(chosen));
    return picker;
}

QWidget* labelled(const QString& label, QWidget* control, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kTight);
    line->addWidget(design::plainTextLabel(
        label, design::type::kCaption, QFont::Medium, [] { return design::idleGrey(); }, holder));
    control->setParent(holder);
    line->addWidget(control);
    return holder;
}

}  // namespace

AntiMoldCard::AntiMoldCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("qv.settings.antimold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(design::spacing::kCompact);
    column->addLayout(rows_);

    auto* explanation = antiMoldCaption(
        QString::fromUtf8(kHowItWorks), design::type::kCaption, [] { return design::idleGrey(); }, this);
    explanation->hide();
    auto* how = new design::QVBtn(QStringLiteral("How it works"), design::QVBtnKind::ghost, {}, this);
    how->setSmall(true);
    how->setAction([explanation] { explanation->setVisible(!explanation->isVisible()); });
    column->addWidget(how, 0, Qt::AlignLeft);
    column->addWidget(explanation);

    connect(&context_.state, &settings::SettingsState::antiMoldChanged, this, [this] { rebuild(); });
    connect(&context_.state.model(), &AppModel::summaryChanged, this, [this] {
        if (context_.state.antiMold().empty()) rebuild();
    });
    rebuild();
}

void AntiMoldCard::rebuild() {
    design::clearLayout(rows_);
    const auto& cars = context_.state.antiMold();
    if (cars.empty()) {
        const bool hasCars = !context_.state.model().vehicles().empty();
        rows_->addWidget(antiMoldCaption(
            QString::fromStdString(antiMoldEmptyText(hasCars)), design::type::kFootnote,
            [] { return design::idleGrey(); }, this));
        return;
    }
    for (const auto& car : cars) rows_->addWidget(row(car));
}

QWidget* AntiMoldCard::row(const AntiMoldStatus& car) {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("qv.settings.antimold.row"));
    holder->setProperty("vin", QString::fromStdString(car.vin));
    const bool mayControl = car.can_control == true;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(design::spacing::kCompact);

    auto* header = new QHBoxLayout;
    header->setSpacing(design::spacing::kCompact);
    header->addWidget(design::plainTextLabel(
        QString::fromStdString(antiMoldTitle(car)), design::type::kFootnote, QFont::DemiBold,
        [] { return design::titleInk(); }, holder));
    if (const auto status = antiMoldStatusText(car))
        header->addWidget(design::plainTextLabel(
            QString::fromStdString(*status), design::type::kCaption, QFont::Normal, [] { return design::accent(); },
            holder));
    header->addStretch(1);
    auto* toggle = new design::QuorvelToggle(QString::fromStdString(antiMoldTitle(car)), false, holder);
    toggle->setObjectName(QStringLiteral("qv.settings.antimold.switch"));
    toggle->setChecked(car.enabled == true);
    toggle->setEnabled(mayControl);
    const std::string vin = car.vin;
    connect(toggle, &QAbstractButton::clicked, this, [this, toggle, vin](bool on) {
        toggle->setChecked(!on);  // the row shows what the server answers
        change(vin, antiMoldSwitchPatch(on));
    });
    header->addWidget(toggle);
    column->addLayout(header);

    if (car.enabled == true) {
        auto* choices = new QHBoxLayout;
        choices->setSpacing(design::spacing::kMedium);
        auto* wait = minutesPicker(
            antiMoldDelayChoices(), wholeMinutes(car.delayMinutes, kAntiMoldDefaultDelay),
            [this, vin](int minutes) { change(vin, antiMoldMinutesPatch("delayMinutes", minutes)); }, holder);
        auto* run = minutesPicker(
            antiMoldRunChoices(), wholeMinutes(car.minutes, kAntiMoldDefaultRun),
            [this, vin](int minutes) { change(vin, antiMoldMinutesPatch("minutes", minutes)); }, holder);
        std::vector<std::pair<QString, QVariant>> airs;
        for (const auto& air : kAntiMoldAirChoices) airs.emplace_back(QString::fromUtf8(air.label), air.value);
        const QString mode = QString::fromStdString(car.mode.value_or("fan"));
        auto* air = design::valuePicker(
            airs, mode,
            [this, vin](const QVariant& value) { change(vin, antiMoldModePatch(value.toString().toStdString())); },
            holder);
        air->setCurrentIndex(air->findData(mode));
        wait->setObjectName(QStringLiteral("qv.settings.antimold.wait"));
        run->setObjectName(QStringLiteral("qv.settings.antimold.run"));
        air->setObjectName(QStringLiteral("qv.settings.antimold.air"));
        for (auto* picker : {wait, run, air}) picker->setEnabled(mayControl);
        choices->addWidget(labelled(QStringLiteral("Wait"), wait, holder));
        choices->addWidget(labelled(QStringLiteral("Run"), run, holder));
        choices->addWidget(labelled(QStringLiteral("Air"), air, holder));
        choices->addStretch(1);
        column->addLayout(choices);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(design::spacing::kMedium);
    if (mayControl) {
        const bool running = car.running == true;
        auto* button = new design::QVBtn(
            running ? QStringLiteral("Stop") : QStringLiteral("Run now"), design::QVBtnKind::ghost,
            [this, vin, running] { runOrStop(vin, running); }, holder);
        button->setObjectName(QStringLiteral("qv.settings.antimold.runNow"));
        button->setSmall(true);
        actions->addWidget(button);
    }
    if (const auto lastRun = antiMoldLastRunText(car))
        actions->addWidget(design::plainTextLabel(
            QString::fromStdString(*lastRun), design::type::kCaption, QFont::Normal, [] { return design::mutedInk(); },
            holder));
    actions->addStretch(1);
    column->addLayout(actions);
    return holder;
}

void AntiMoldCard::change(const std::string& vin, std::map<std::string, JSONValue> patch) {
    settings::SettingsState* state = &context_.state;
    settings::SettingsSaver* saver = &context_.saver;
    // Tied to the page: an answer after it is gone changes nothing.
    state->tasks().start(
        [vin, patch = std::move(patch)] { return settingsserver::updateAntiMold(vin, patch); },
        [state, saver](const AntiMoldStatus& reply) {
            auto rows = state->antiMold();
            mergeAntiMoldReply(rows, reply);
            state->setAntiMold(std::move(rows));
            saver->toast(QString::fromUtf8(kAntiMoldSaved), false, kAntiMoldToastSeconds);
            state->model().refresh(0);
        },
        [saver](std::exception_ptr error) { saver->toastError(QString::fromUtf8(kAntiMoldSaveFailedPrefix), error); });
}

void AntiMoldCard::runOrStop(const std::string& vin, bool running) {
    auto& runner = commands::CommandRunner::of(context_.state.model());
    QPointer<AntiMoldCard> self(this);
    const auto started = runner.run(
        commands::antiMoldRunOrStop(vin, running), commands::CommandCaller::quiet, this,
        [self, running](const commands::CommandOutcome& outcome) {
            if (!self) return;
            auto& saver = self->context_.saver;
            if (!outcome.succeeded()) {
                if (outcome.kind == commands::CommandOutcome::Kind::failed)
                    saver.toast(
                        QString::fromUtf8(kAntiMoldRunFailedPrefix) + QString::fromStdString(outcome.error.sentence),
                        true, kAntiMoldToastSeconds);
                if (outcome.kind == commands::CommandOutcome::Kind::unknown)
                    saver.toast(QString::fromStdString(outcome.error.sentence), false, kAntiMoldToastSeconds);
                return;
            }
            saver.toast(QString::fromUtf8(running ? kAntiMoldStopped : kAntiMoldStarted), false, kAntiMoldToastSeconds);
            // The runner has the model reload the car; the card reloads its own list.
            self->reloadList();
        });
    if (started == commands::CommandRunner::Start::refused) {
        if (const auto refusal = runner.refusalFor(vin))
            context_.saver.toast(QString::fromUtf8(kAntiMoldRunFailedPrefix) +
                                     QString::fromStdString(commands::refusalSentence(*refusal)),
                                 true, kAntiMoldToastSeconds);
    }
}

void AntiMoldCard::reloadList() {
    settings::SettingsState* state = &context_.state;
    // A failed reload keeps the list as it was, without a word.
    state->tasks().start([] { return settingsserver::fetchAntiMold(); },
                         [state](std::vector<AntiMoldStatus> cars) { state->setAntiMold(std::move(cars)); });
}

}  // namespace qv::app::pages
