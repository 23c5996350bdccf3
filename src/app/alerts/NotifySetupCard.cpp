#include "app/alerts/NotifySetupCard.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/alerts/AlertsLook.h"
#include "app/alerts/EventTexts.h"
#include "app/alerts/NotifySettings.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Segmented.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/Units.h"
#include "core/model/Account.h"

namespace qv::app::pages {
namespace {

constexpr int kCardSpacing = design::spacing::kRoomy;
constexpr qreal kTitleSize = design::type::kHeadline;
constexpr qreal kLinkSize = design::type::kBody;
constexpr const char* kPlanField = "plan";
constexpr const char* kSeverityField = "notify_min_severity";
constexpr const char* kChannelField = "notify_channel";

std::vector<design::Segment::Option> options(const std::vector<SettingChoice>& choices) {
    std::vector<design::Segment::Option> made;
    for (const auto& choice : choices)
        made.push_back({QString::fromUtf8(choice.value), QString::fromUtf8(choice.label)});
    return made;
}

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

design::StyledLabel* greyNote(const QString& text, QWidget* parent) {
    auto* note = alertLabel(
        text, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, parent);
    note->setWordWrap(true);
    return note;
}

}  // namespace

NotifySetupCard::NotifySetupCard(AppModel& model, std::function<void()> openRules, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("qv.alerts.setup"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made apart and then placed, so that it keeps its padding.
    auto* card = new design::Card(true);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    column->setSpacing(kCardSpacing);

    auto* header = new QHBoxLayout;
    header->addWidget(alertLabel(
        QStringLiteral("Notifications"), kTitleSize, QFont::DemiBold, [] { return design::titleInk(); }, this));
    header->addStretch(1);
    auto* settingsLink =
        new design::TextLink(QStringLiteral("Notification settings \u203a"), kLinkSize, openRules, this);
    settingsLink->setObjectName(QStringLiteral("alerts-notification-settings"));
    header->addWidget(settingsLink);
    column->addLayout(header);

    auto* planSection = alertCardSection(QStringLiteral("Plan"), column, this);
    std::vector<design::Segment::Option> plans;
    for (const auto& plan : setupPlans()) plans.push_back({QString::fromUtf8(plan.key), QString::fromUtf8(plan.label)});
    plan_ = new design::Segment(plans, true, this);
    connect(plan_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { choosePlan(value.toString().toStdString()); });
    planSection->addWidget(plan_);
    customNote_ = greyNote(QStringLiteral("Custom mix: pick a plan to start over."), this);
    planSection->addWidget(customNote_);

    auto* carSection = alertCardSection(QStringLiteral("Car alerts"), column, this);
    carAlerts_ = new design::Segment(options(carAlertChoices()), true, this);
    connect(carAlerts_, &design::Segment::selectionWritten, this, [this](const QVariant& value) {
        const auto chosen = value.toString().toStdString();
        saveSetting(kSeverityField, chosen, carAlertsSavedText(chosen));
    });
    carSection->addWidget(carAlerts_);

    auto* channelSection = alertCardSection(QStringLiteral("Send to"), column, this);
    channel_ = new design::Segment(options(channelChoices()), true, this);
    connect(channel_, &design::Segment::selectionWritten, this, [this](const QVariant& value) {
        const auto chosen = value.toString().toStdString();
        saveSetting(kChannelField, chosen, channelSavedText(chosen));
    });
    channelSection->addWidget(channel_);

    snoozeRows_ = new QVBoxLayout;
    snoozeRows_->setSpacing(design::spacing::kSnug);
    column->addLayout(snoozeRows_);

    column->addWidget(greyNote(
        QStringLiteral("The plan picks which alerts you get; car alerts adds the warnings your car raises itself."),
        this));

    auto* footer = new QHBoxLayout;
    footer->addWidget(new design::TextLink(QStringLiteral("Fine-tune each alert \u203a"), kLinkSize, openRules, this));
    footer->addStretch(1);
    status_ = alertLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
    status_->setObjectName(QStringLiteral("qv.alerts.setup.status"));
    footer->addWidget(status_);
    column->addLayout(footer);

    connect(&model_, &AppModel::summaryChanged, this, &NotifySetupCard::sync);
    sync();
}

QString NotifySetupCard::status() const { return status_->sourceText(); }

QStringList NotifySetupCard::snoozeTexts() const {
    QStringList texts;
    for (auto* label : findChildren<design::StyledLabel*>(QStringLiteral("qv.alerts.snooze")))
        texts << label->sourceText();
    return texts;
}

// The pickers keep no choice of their own: they show the stored settings,
// or the choice still waiting to be sent.
void NotifySetupCard::sync() {
    const auto settings = accountSettings(model_);
    const auto chosen = [this](const char* field, std::string stored) {
        if (const auto found = waiting_.find(field); found != waiting_.end())
            return QString::fromStdString(found->second.value);
        const auto unanswered = unanswered_.find(field);
        return QString::fromStdString(unanswered == unanswered_.end() ? stored : unanswered->second);
    };
    const auto plan = currentPlan(settings);
    const QString shownPlan = chosen(kPlanField, plan);
    plan_->setSelection(shownPlan == QLatin1String("custom") ? QVariant() : QVariant(shownPlan));
    customNote_->setVisible(shownPlan == QLatin1String("custom"));
    carAlerts_->setSelection(chosen(kSeverityField, carAlertsValue(settings)));
    channel_->setSelection(chosen(kChannelField, channelValue(settings)));

    while (auto* item = snoozeRows_->takeAt(0)) {
        if (auto* layout = item->layout()) {
            while (auto* inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    const double now = nowMs();
    for (const auto& car : model_.vehicles()) {
        const auto until = snoozedUntil(settings, car.vin, now);
        if (!until) continue;
        auto* row = new QHBoxLayout;
        row->setSpacing(design::spacing::kSmall);
        row->addWidget(new design::SymbolView(
            QStringLiteral("moon.zzz"), design::type::kBody, [] { return QColor(design::accent().resolved()); }, this));
        auto* text = alertLabel(
            QString::fromStdString(carDisplayName(car) + " snoozed until " + snoozeEndText(*until)),
            design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this);
        text->setObjectName(QStringLiteral("qv.alerts.snooze"));
        row->addWidget(text, 1);
        row->addWidget(new design::TextLink(
            QStringLiteral("Resume"), design::type::kFootnote, [this, vin = car.vin] { resumeSnooze(vin); }, this));
        snoozeRows_->addLayout(row);
    }
}

void NotifySetupCard::choosePlan(const std::string& key) {
    const auto current = currentPlan(accountSettings(model_));
    if (key == current) return;
    if (current != "custom") {
        switchPlan(key);
        return;
    }
    sync();  // no segment is chosen until the member confirms
    const auto label = setupPlanLabel(key);
    confirmation_ = design::AlertSheet::open(
        this,
        {QString::fromStdString(planConfirmTitle(label)),
         QString::fromUtf8(kPlanConfirmMessage),
         QString(),
         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
          {QString::fromStdString(planConfirmButton(label, key)), design::AlertButton::Role::confirm}}},
        QStringLiteral("qv.alerts.setup.confirm"));
    connect(confirmation_, &design::AlertSheet::chosen, this, [this, key](int index) {
        if (index == 1) switchPlan(key);
    });
    connect(confirmation_, &design::AlertSheet::finished, this, [this] { confirmation_ = nullptr; });
}

void NotifySetupCard::switchPlan(const std::string& key) {
    if (underWay_.contains(kPlanField)) {
        waiting_[kPlanField] = {key, {}};
        sync();
        return;
    }
    underWay_.insert(kPlanField);
    model_.account().switchPlan(
        key, this,
        [this, key](const PlanSwitch&) {
            underWay_.erase(kPlanField);
            unanswered_.erase(kPlanField);
            showStatus(QString::fromStdString("Notifications: " + setupPlanLabel(key).value_or(key)));
            sendWaiting(kPlanField);
        },
        [this, key](std::exception_ptr error) {
            underWay_.erase(kPlanField);
            showWriteFailure(kPlanField, key, error);
            sendWaiting(kPlanField);
        });
}

void NotifySetupCard::saveSetting(const std::string& field, const std::string& value, const std::string& savedText) {
    if (underWay_.contains(field)) {
        waiting_[field] = {value, savedText};
        sync();  // the picker shows the choice that is to go
        return;
    }
    underWay_.insert(field);
    model_.account().save(
        {{field, JSONValue::string(value)}}, this,
        [this, field, savedText] {
            underWay_.erase(field);
            unanswered_.erase(field);
            sync();
            showStatus(QString::fromStdString(savedText));
            sendWaiting(field);
        },
        [this, field, value](std::exception_ptr error) {
            underWay_.erase(field);
            showWriteFailure(field, value, error);
            sendWaiting(field);
        });
}

void NotifySetupCard::sendWaiting(const std::string& field) {
    const auto found = waiting_.find(field);
    if (found == waiting_.end()) return;
    const WaitingSave next = found->second;
    waiting_.erase(found);
    if (field == kPlanField)
        switchPlan(next.value);
    else
        saveSetting(field, next.value, next.savedText);
}

void NotifySetupCard::resumeSnooze(const std::string& vin) {
    const bool started = model_.account().resumeSnooze(
        vin, this,
        [this, vin] {
            underWay_.erase("resume:" + vin);
            showStatus(QStringLiteral("Notifications resumed"));
        },
        [this, vin](std::exception_ptr error) {
            underWay_.erase("resume:" + vin);
            showStatus(QString::fromStdString(errorDescription(error, "Something went wrong.")));
        });
    if (started) underWay_.insert("resume:" + vin);
}

void NotifySetupCard::showWriteFailure(const std::string& field, const std::string& value, std::exception_ptr error) {
    const WriteOutcome outcome = WriteOutcome::of(error);
    if (outcome.unknown()) {
        unanswered_[field] = value;
        // The account's settings read themselves again once the server
        // answers; what that read brings settles every choice kept here.
        if (!settleOnRead_)
            settleOnRead_ = connect(&model_.account(), &AccountSettings::reloaded, this, [this] {
                disconnect(std::exchange(settleOnRead_, {}));
                unanswered_.clear();
                sync();
                if (status_->sourceText() == QString::fromUtf8(kOutcomeUnknownText)) status_->setSourceText({});
            });
    }
    sync();  // back to the stored choice, unless no answer came
    showStatus(QString::fromStdString(outcome.text.sentence), outcome.unknown());
}

void NotifySetupCard::showStatus(const QString& text, bool lasting) {
    status_->setSourceText(text);
    if (lasting) return;
    // Each text leaves 2.5 s after it was set, unless another replaced it.
    QTimer::singleShot(kStatusMs, this, [this, text] {
        if (status_->sourceText() == text) status_->setSourceText({});
    });
}

}  // namespace qv::app::pages
