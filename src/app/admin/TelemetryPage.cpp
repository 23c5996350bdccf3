#include "app/admin/TelemetryPage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/admin/TelemetryTexts.h"
#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Disclosure.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/OperationsServer.h"
#include "app/shared/FieldRules.h"
#include "core/text/CountText.h"

namespace qv::app::pages {
namespace {

using design::type::kCaption;
using design::type::kFootnote;

// One action at a time, whichever visit to the page started it.
constexpr const char* kTelemetryAction = "telemetry.action";
// Room for "65535" and the well's padding.
constexpr int kPortFieldWidth = 96;
// The longest the clock waits before it looks at the stream badges again: an
// age never waits longer, and a last message stamped far ahead (the server's
// clock off) would not fit a timer's interval.
constexpr double kLongestStreamWaitMs = 86'400'000;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A box's reason, under its well; typing in the box again clears it.
design::StyledLabel* fieldNoteBelow(QLineEdit* field, QVBoxLayout* column, QWidget* card) {
    auto* note = design::fieldNote(card);
    column->addWidget(note);
    QObject::connect(field, &QLineEdit::textEdited, note, [note] { design::setFieldNote(note, {}); });
    return note;
}

design::QVBtn* smallButton(const QString& title, std::function<void()> action, QWidget* parent = nullptr) {
    auto* button = new design::QVBtn(title, design::QVBtnKind::ghost, std::move(action), parent);
    button->setSmall(true);
    return button;
}

// The buttons that start an action, each spinning while its action runs.
constexpr const char* kSave = "save";
constexpr const char* kCheck = "check";
std::string enableControl(const std::string& vin) { return "enable " + vin; }
std::string disableControl(const std::string& vin) { return "disable " + vin; }

// One car: its name and the Enable or Disable button, its badges, the
// configuration's error and the maximum-configs note. `streamBadge` is the
// badge the clock keeps up to date.
QWidget* carRow(const TelemetryVin& car, double nowMs, TelemetryPage* page, ActionGate& gate,
                design::QVBadge*& streamBadge) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("qv.telemetry.car"));
    row->setProperty("vin", qs(car.vin));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);
    const bool present = telemetry::configPresent(car);
    auto* name =
        ops::label(qs(car.name.value_or(car.vin)), kFootnote, QFont::DemiBold, [] { return design::titleInk(); });
    const std::string vin = car.vin;
    auto* button = present ? smallButton(QStringLiteral("Disable"), [page, vin] { page->disableStreaming(vin); })
                           : smallButton(QStringLiteral("Enable"), [page, vin] { page->enableStreaming(vin); });
    gate.showsRunning(button, present ? disableControl(vin) : enableControl(vin));
    column->addWidget(design::spreadRow(name, button));
    auto* badges = new QWidget;
    auto* flow = new design::FlowLayout(badges, {6, 6, design::FlowAlignment::Top});
    if (const auto key = telemetry::keyBadge(car)) flow->addWidget(new design::QVBadge(qs(key->text), key->tone));
    const auto stream = telemetry::streamBadge(car, nowMs);
    streamBadge = new design::QVBadge(qs(stream.text), stream.tone);
    flow->addWidget(streamBadge);
    column->addWidget(badges);
    const auto* config = car.config && car.config->data ? &*car.config->data : nullptr;
    if (config && config->error && !config->error->empty())
        column->addWidget(
            ops::caption(qs(telemetry::configErrorText(*config->error)), [] { return design::idleGrey(); }));
    if (config && config->limit_reached.value_or(false))
        column->addWidget(ops::caption(QStringLiteral("Tesla is holding the maximum number of configs for this car."),
                                       [] { return design::idleGrey(); }));
    return row;
}

}  // namespace

TelemetryPage::TelemetryPage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.telemetry"), kName, parent) {
    // 1 · the receiver
    QVBoxLayout* column = nullptr;
    auto* receiverCard = ops::card({}, std::nullopt, column);
    // It switches streaming for every car: only the switch itself does, never a
    // click on its row's word.
    receiver_ = new design::QuorvelToggle(QStringLiteral("Receiver"), false, receiverCard);
    connect(receiver_, &QAbstractButton::clicked, this, [this](bool on) { setReceiver(on); });
    column->addWidget(design::spreadRow(
        ops::label(QStringLiteral("Receiver"), kFootnote, QFont::Normal, [] { return design::titleInk(); }),
        receiver_));
    badge_ = new design::QVBadge(QStringLiteral("off"), design::QVTone::Neutral);
    column->addWidget(design::spreadRow(
        ops::label(QStringLiteral("Status"), kFootnote, QFont::Normal, [] { return design::titleInk(); }), badge_));
    receiverRows_ = new QVBoxLayout;
    receiverRows_->setSpacing(6);
    column->addLayout(receiverRows_);
    cards()->addWidget(receiverCard);
    receiverFooter_ = ops::footer({});
    cards()->addWidget(receiverFooter_);

    // 2 · the streaming host name and public port
    auto* hostCard = ops::card(QStringLiteral("Streaming hostname"), QStringLiteral("public port"), column);
    // The port's field stands beside the host name's, at the trailing edge
    // under the header's "public port", so that the note names the field
    // right below it.
    auto* fields = new QHBoxLayout;
    fields->setSpacing(design::spacing::kSmall);
    QWidget* well = nullptr;
    hostname_ = design::formTextField(QStringLiteral("telemetry.example.com"), &well, hostCard);
    hostname_->setObjectName(QStringLiteral("qv.telemetry.hostname"));
    fields->addWidget(well, 1);
    port_ = design::formTextField(QStringLiteral("443"), &well, hostCard);
    port_->setObjectName(QStringLiteral("qv.telemetry.port"));
    port_->setText(QStringLiteral("443"));
    well->setFixedWidth(kPortFieldWidth);
    fields->addWidget(well);
    column->addLayout(fields);
    hostNote_ = fieldNoteBelow(hostname_, column, hostCard);
    portNote_ = fieldNoteBelow(port_, column, hostCard);
    auto* save = smallButton(QStringLiteral("Save"), [this] { saveHostname(); });
    column->addWidget(save, 0, Qt::AlignLeft);
    saveRows_ = new QVBoxLayout;
    column->addLayout(saveRows_);
    cards()->addWidget(hostCard);
    cards()->addWidget(ops::footer(
        QStringLiteral("Cars connect to this name. Leave it blank to derive telemetry.<apex> from the tunnel "
                       "hostname.")));

    // 3 · the cars
    carsCard_ = ops::card({}, std::nullopt, carsColumn_);  // its title carries the field count
    cards()->addWidget(carsCard_);
    skipFooter_ = ops::footer({});
    cards()->addWidget(skipFooter_);

    // 4 · the check with Tesla
    auto* checkCard = ops::card({}, std::nullopt, column);
    column->addWidget(smallButton(QStringLiteral("Check configs with Tesla"), [this] { askCheckWithTesla(); }), 0,
                      Qt::AlignLeft);
    checkRows_ = new QVBoxLayout;
    column->addLayout(checkRows_);
    cards()->addWidget(checkCard);
    cards()->addWidget(ops::footer(
        QStringLiteral("Asks Tesla which cars carry the streaming config \u2014 one billable call per car.")));

    connect(&model_, &AppModel::summaryChanged, this, [this] { rebuildCars(); });
    streamClock_.setSingleShot(true);
    connect(&streamClock_, &QTimer::timeout, this, [this] { showStreamAges(); });
    // Busy while an action runs, however it ends.
    gate_ = new ActionGate(
        model_.actions(), kTelemetryAction, [this](bool enabled) { content()->setEnabled(enabled); },
        [this] { load(); }, this);
    gate_->showsRunning(save, kSave);
    rebuild();
}

bool TelemetryPage::busy() const { return gate_->busy(); }

void TelemetryPage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    // `done` waits for the run to settle: a load that replaces this one ends it too.
    loader_.start([] { return operations::fetchTelemetryStatus(false); },
                  [this](TelemetryStatus status) { apply(status); },
                  [this](std::exception_ptr error) {
                      if (isNoAnswer(error)) loadWhenServerAnswers();
                      loadFailed(qs(describeFailure(error)));
                  },
                  std::move(done));
}

void TelemetryPage::loadFailed(const QString& reason) {
    showLoadFailure(QStringLiteral("Telemetry status unavailable: ") + reason,
                    QStringLiteral("Couldn't load the telemetry status"), reason, status_.has_value());
}

void TelemetryPage::apply(const TelemetryStatus& status) {
    status_ = status;
    clearLoadFailure();
    // A status came: a note that the server gave no answer is out of date.
    if (noteUnanswered_) setNote({}, false);
    if (!hydrated_) {
        hostname_->setText(qs(status.hostname.value_or("")));
        port_->setText(QString::number(status.public_port.value_or(telemetry::kDefaultPublicPort)));
        hydrated_ = true;
    }
    rebuild();
}

void TelemetryPage::rebuild() {
    const auto receiver = status_ ? status_->receiver : std::nullopt;
    receiver_->setChecked(receiver && receiver->enabled.value_or(false));
    const auto badge = telemetry::receiverBadge(receiver);
    badge_->setText(qs(badge.text));
    badge_->setTone(badge.tone);
    design::clearLayout(receiverRows_);
    if (receiver && receiver->running.value_or(false))
        receiverRows_->addWidget(
            ops::caption(qs(formatCount(receiver->connections.value_or(0), "car", "cars") + " connected"),
                         [] { return design::idleGrey(); }));
    if (receiver && receiver->last_error && !receiver->last_error->empty())
        receiverRows_->addWidget(ops::caption(qs(*receiver->last_error), [] { return design::paletteRed(); }));
    if (noteControl_.empty()) {
        if (auto* line = noteLine()) receiverRows_->addWidget(line);
    }
    design::clearLayout(saveRows_);
    if (noteControl_ == kSave)
        if (auto* line = noteLine()) saveRows_->addWidget(line);
    design::clearLayout(checkRows_);
    if (noteControl_ == kCheck)
        if (auto* line = noteLine()) checkRows_->addWidget(line);
    receiverFooter_->setSourceText(qs(telemetry::receiverFooter(status_)));
    rebuildCars();
    content()->setEnabled(!busy());
}

void TelemetryPage::rebuildCars() {
    design::clearLayout(carsColumn_);
    const auto fieldCount = status_ ? status_->field_count : std::nullopt;
    carsColumn_->addWidget(new design::QVCardTitle(
        QStringLiteral("Cars"),
        fieldCount ? std::optional<QString>(qs(formatCount(*fieldCount, "field", "fields"))) : std::nullopt));
    const double now = model_.now() * 1000;
    streamBadges_.clear();
    if (status_ && status_->vins && !status_->vins->empty()) {
        for (const auto& car : *status_->vins) {
            design::QVBadge* stream = nullptr;
            QWidget* row = carRow(car, now, this, *gate_, stream);
            streamBadges_.emplace_back(stream);
            // Enable turns into Disable (and back) when it went through.
            if (noteControl_ == enableControl(car.vin) || noteControl_ == disableControl(car.vin))
                if (auto* line = noteLine()) row->layout()->addWidget(line);
            carsColumn_->addWidget(row);
        }
    } else {
        carsColumn_->addWidget(ops::caption(QStringLiteral("No vehicles yet."), [] { return design::idleGrey(); }));
    }
    const int skipped = telemetry::streamingSkipCount(model_.summary());
    skipFooter_->setSourceText(qs(formatCount(skipped, "car was", "cars were") +
                                  " covered by streaming on the last poll cycle \u2014 no API calls spent on them."));
    skipFooter_->setVisible(skipped >= 1);
    showStreamAges();
}

void TelemetryPage::showStreamAges() {
    streamClock_.stop();
    if (!status_ || !status_->vins) return;
    const double now = model_.now() * 1000;
    std::optional<double> next;
    for (std::size_t i = 0; i < status_->vins->size() && i < streamBadges_.size(); ++i) {
        const auto& car = (*status_->vins)[i];
        if (auto* badge = streamBadges_[i].data()) {
            const auto shown = telemetry::streamBadge(car, now);
            if (badge->text() != qs(shown.text)) badge->setText(qs(shown.text));
            if (badge->tone() != shown.tone) badge->setTone(shown.tone);
        }
        if (const auto at = telemetry::streamBadgeChangesAt(car, now); at && (!next || *at < *next)) next = at;
    }
    if (!next) return;
    streamClock_.start(int(std::ceil(std::clamp(*next - now, 0.0, kLongestStreamWaitMs))));
}

void TelemetryPage::setNote(const QString& note, bool bad, bool unanswered, std::string control) {
    note_ = note;
    noteBad_ = bad;
    noteUnanswered_ = unanswered;
    noteControl_ = std::move(control);
}

design::StyledLabel* TelemetryPage::noteLine() const {
    if (note_.isEmpty()) return nullptr;
    auto* line = ops::caption(note_, [bad = noteBad_] { return ops::noteInk(bad); });
    line->setObjectName(QStringLiteral("qv.telemetry.note"));
    return line;
}

namespace {

// An action's note and the status read after it: one task, so that the page
// stays busy until the fresh status is known and no reload can outlast it.
struct ActionRun {
    TelemetryPage::ActionNote note;
    std::optional<TelemetryStatus> status;
    std::exception_ptr reloadError;
};

}  // namespace

void TelemetryPage::runThenReload(std::string failedText, std::function<ActionNote()> action, std::string doneText) {
    QPointer<TelemetryPage> self(this);
    AppModel* model = &model_;
    const std::string control = nextControl_;
    const bool started = model_.actions().startOnce(
        kTelemetryAction,
        [action = std::move(action)] {
            ActionRun run;
            try {
                run.note = action();
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                const std::exception_ptr failure = std::current_exception();
                run.note = {qs(describeFailure(failure)), true, failure};
            }
            // An action that got no answer: the status would get none either,
            // so the action ends with its note within the request's time-out
            // instead of waiting as long again for the status.
            if (isNoAnswer(run.note.failure) || outcomeUnknown(run.note.failure)) return run;
            try {
                run.status = operations::fetchTelemetryStatus(false);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                run.reloadError = std::current_exception();
            }
            return run;
        },
        [self, model, failedText, doneText, control](ActionRun run) {
            const WriteOutcome written = WriteOutcome::of(run.note.failure);
            const bool unanswered = isNoAnswer(run.note.failure) || written.unknown();
            const QString note = written.unknown() ? qs(written.text.sentence) : run.note.text;
            const bool bad = !written.unknown() && run.note.bad;
            if (!self || !self->isVisible())
                model->postNotice(written.unknown() ? Notice{Notice::Kind::info, note.toStdString()}
                                  : bad             ? Notice{Notice::Kind::failure, failedText, note.toStdString()}
                                        : Notice{Notice::Kind::info, doneText.empty() ? note.toStdString() : doneText});
            if (!self) return;
            self->setNote(note, bad, unanswered, control);
            // The server may still carry it out, or it says the server gave no
            // answer: the status tells, once the server answers.
            if (unanswered || isNoAnswer(run.reloadError)) self->loadWhenServerAnswers();
            if (run.status) return self->apply(*run.status);
            self->rebuild();
            if (run.reloadError) self->loadFailed(qs(describeFailure(run.reloadError)));
        });
    if (started) gate_->startedHere(std::exchange(nextControl_, {}));
}

void TelemetryPage::setReceiver(bool on) {
    nextControl_.clear();  // the switch's note stands in its own card
    runThenReload(on ? "Couldn\u2019t start the telemetry receiver." : "Couldn\u2019t stop the telemetry receiver.",
                  [on] {
                      operations::switchTelemetryReceiver(on);
                      return ActionNote{on ? QStringLiteral("Receiver started") : QStringLiteral("Receiver stopped")};
                  });
}

QString TelemetryPage::portNote() const { return portNote_->isHidden() ? QString() : portNote_->sourceText(); }

QString TelemetryPage::hostNote() const { return hostNote_->isHidden() ? QString() : hostNote_->sourceText(); }

void TelemetryPage::saveHostname() {
    // Never sent while either box refuses: a bad name or port would point
    // every car nowhere. Both reasons show at once.
    const auto port = telemetry::publicPortToSend(port_->text().toStdString());
    design::setFieldNote(portNote_, port ? std::string() : "Enter a port from 1 to 65535, or leave it empty for 443.");
    const std::string hostProblem = formrules::hostProblem(hostname_->text().toStdString());
    design::setFieldNote(hostNote_, hostProblem);
    if (!port || !hostProblem.empty()) return;
    const std::string host = telemetry::trimSpacesAndTabs(hostname_->text().toStdString());
    nextControl_ = kSave;
    runThenReload("Couldn\u2019t save the streaming hostname.", [host, port = *port] {
        operations::setTelemetryAddress(host, port);
        return ActionNote{QStringLiteral("Saved \u2014 takes effect on the next per-car Enable")};
    });
}

std::string TelemetryPage::carTitle(const std::string& vin) const {
    if (status_ && status_->vins)
        for (const auto& car : *status_->vins)
            if (car.vin == vin && car.name && !car.name->empty()) return *car.name;
    return vin;
}

void TelemetryPage::enableStreaming(const std::string& vin) {
    const std::string car = carTitle(vin);
    nextControl_ = enableControl(vin);
    runThenReload(
        "Couldn\u2019t enable streaming for " + car + ".",
        [vin] {
            std::exception_ptr failure;
            try {
                const auto result = operations::enableTelemetry(vin);
                if (result.ok.value_or(false))
                    return ActionNote{
                        QStringLiteral("Streaming config sent \u2014 the car adopts it when it next phones home")};
                return ActionNote{qs(telemetry::enableFailureText(result.error, result.message)), true};
            } catch (...) {
                failure = std::current_exception();
            }
            return ActionNote{qs(telemetry::enableFailureText(describeFailure(failure), std::nullopt)), true, failure};
        },
        "Streaming config sent to " + car + " \u2014 it adopts it when it next phones home");
}

void TelemetryPage::disableStreaming(const std::string& vin) {
    const std::string car = carTitle(vin);
    nextControl_ = disableControl(vin);
    runThenReload(
        "Couldn\u2019t disable streaming for " + car + ".",
        [vin] {
            std::exception_ptr failure;
            try {
                const auto result = operations::disableTelemetry(vin);
                if (result.ok.value_or(false)) return ActionNote{QStringLiteral("Streaming disabled for this car")};
                return ActionNote{qs(telemetry::disableFailureText(result.error)), true};
            } catch (...) {
                failure = std::current_exception();
            }
            return ActionNote{qs(telemetry::disableFailureText(describeFailure(failure))), true, failure};
        },
        "Streaming disabled for " + car);
}

void TelemetryPage::askCheckWithTesla() {
    confirm_ = design::AlertSheet::open(this,
                                        {QStringLiteral("Ask Tesla which cars carry the streaming config?"),
                                         QStringLiteral("One billable Tesla API call per car."),
                                         {},
                                         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                          {QStringLiteral("Check with Tesla"), design::AlertButton::Role::confirm}}},
                                        QStringLiteral("qv.telemetry.confirmCheck"));
    connect(confirm_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) checkWithTesla();
    });
}

void TelemetryPage::checkWithTesla() {
    const QString checking = QStringLiteral("Checking with Tesla\u2026");
    const QString checked = QStringLiteral("Checked with Tesla");
    const QString unreachable = QStringLiteral("Could not reach Tesla \u2014 try again shortly");
    QPointer<TelemetryPage> self(this);
    AppModel* model = &model_;
    const auto away = [self] { return !self || !self->isVisible(); };
    const bool started = model_.actions().startOnce(
        kTelemetryAction, [] { return operations::fetchTelemetryStatus(true); },
        [self, model, away, checked](TelemetryStatus status) {
            if (away()) model->postNotice({Notice::Kind::info, checked.toStdString()});
            if (!self) return;
            self->setNote(checked, false, false, kCheck);
            self->apply(status);
        },
        [self, model, away, unreachable](std::exception_ptr) {
            if (away()) model->postNotice({Notice::Kind::failure, unreachable.toStdString()});
            if (!self) return;
            self->setNote(unreachable, true, false, kCheck);
            self->rebuild();
        },
        [self, checking] {
            // Ended without an answer (the session went): no "Checking…" left behind.
            if (!self || self->note_ != checking) return;
            self->setNote({}, false);
            self->rebuild();
        });
    if (!started) return;
    gate_->startedHere();
    setNote(checking, false, false, kCheck);
    rebuild();
}

}  // namespace qv::app::pages
