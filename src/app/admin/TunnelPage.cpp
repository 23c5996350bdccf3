#include "app/admin/TunnelPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "app/admin/TelemetryTexts.h"
#include "app/admin/TunnelTexts.h"
#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/OpenLink.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/Disclosure.h"
#include "app/kit/FormParts.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/OperationsServer.h"
#include "app/shared/FieldRules.h"
#include "app/shared/WebAddress.h"

namespace qv::app::pages {
namespace {

using design::type::kCaption;
using design::type::kFootnote;

// One action at a time, whichever visit to the page started it.
constexpr const char* kTunnelAction = "tunnel.action";
// The buttons that start an action, each spinning while its action runs.
constexpr const char* kDownload = "download";
constexpr const char* kLogin = "login";
constexpr const char* kCreate = "create";
constexpr const char* kStart = "start";
constexpr const char* kRestart = "restart";

QString text(const std::string& value) { return QString::fromStdString(value); }
bool isSet(const std::optional<bool>& flag) { return flag.value_or(false); }
bool filled(const std::optional<std::string>& value) { return value && !value->empty(); }

design::QVTone badgeTone(tunnel::StateInk ink) {
    switch (ink) {
        case tunnel::StateInk::running:
            return design::QVTone::Good;
        case tunnel::StateInk::starting:
            return design::QVTone::Info;
        case tunnel::StateInk::failed:
            return design::QVTone::Critical;
        case tunnel::StateInk::quiet:
            break;
    }
    return design::QVTone::Neutral;
}

design::StyledLabel* muted(const QString& value) {
    return ops::caption(value, [] { return design::idleGrey(); });
}

design::StyledLabel* labelled(const QString& title) {
    return ops::label(title, kFootnote, QFont::Normal, [] { return design::titleInk(); });
}

// A caption over a selectable value, a copy button, and a link when the
// value is a web address: the server's texts never reach a file: address or
// another scheme's handler.
QWidget* copyRow(const QString& caption, const QString& value, const QString& linkTitle) {
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ops::caption(caption, [] { return design::mutedInk(); }));
    auto* shown = ops::label(value, kFootnote, QFont::Normal, [] { return design::titleInk(); });
    shown->setWordWrap(false);  // an address breaks nowhere
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = new design::GhostButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"));
    QObject::connect(copy, &QAbstractButton::clicked, copy, [value] { QGuiApplication::clipboard()->setText(value); });
    column->addWidget(design::spreadRow(shown, copy));
    if (isWebAddress(value.toStdString())) {
        const QUrl url(value, QUrl::StrictMode);
        auto* open = new design::GhostButton(linkTitle);
        QObject::connect(open, &QAbstractButton::clicked, open, [url] { design::openLink(url); });
        column->addWidget(open, 0, Qt::AlignLeft);
    }
    return row;
}

design::QVBtn* button(const QString& title, std::function<void()> action) {
    auto* made = new design::QVBtn(title, design::QVBtnKind::plain, std::move(action));
    made->setSmall(true);
    return made;
}

}  // namespace

TunnelPage::TunnelPage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.tunnel"), kName, parent) {
    QVBoxLayout* column = nullptr;
    // Status
    cards()->addWidget(ops::card({}, std::nullopt, column));
    badge_ = new design::QVBadge(QStringLiteral("\u2026"), design::QVTone::Neutral, true);
    column->addWidget(design::spreadRow(labelled(QStringLiteral("State")), badge_));
    statusRows_ = new QVBoxLayout;
    statusRows_->setSpacing(6);
    column->addLayout(statusRows_);
    cards()->addWidget(ops::footer(QStringLiteral(
        "Publishes this dashboard on the internet without opening a router port. A named tunnel keeps the same "
        "address forever \u2014 what an OAuth redirect URI needs; a quick tunnel is zero-setup but random.")));
    // 1 · the client program
    cards()->addWidget(ops::card(QStringLiteral("1 \u00b7 cloudflared binary"), std::nullopt, column));
    clientRows_ = column;
    // 2 · the account
    cards()->addWidget(ops::card(QStringLiteral("2 \u00b7 Connect your Cloudflare account"), std::nullopt, column));
    accountRows_ = column;
    // 3 · the tunnel
    cards()->addWidget(ops::card(QStringLiteral("3 \u00b7 Create the tunnel"), std::nullopt, column));
    QWidget* well = nullptr;
    hostname_ = design::formTextField(QStringLiteral("Hostname (cars.example.com)"), &well);
    hostname_->setObjectName(QStringLiteral("qv.tunnel.hostname"));
    column->addWidget(well);
    hostNote_ = design::fieldNote();
    column->addWidget(hostNote_);
    connect(hostname_, &QLineEdit::textEdited, hostNote_, [this] { design::setFieldNote(hostNote_, {}); });
    name_ = design::formTextField(QStringLiteral("Tunnel name"), &well);
    name_->setObjectName(QStringLiteral("qv.tunnel.name"));
    column->addWidget(well);
    create_ = button(QStringLiteral("Create"), [this] { create(); });
    // Why "Create" waits, beside it: a disabled button alone says nothing.
    createNote_ = muted({});
    createNote_->setObjectName(QStringLiteral("qv.tunnel.createNote"));
    auto* createRow = new QWidget;
    auto* createLine = new QHBoxLayout(createRow);
    createLine->setContentsMargins(0, 0, 0, 0);
    createLine->setSpacing(10);
    createLine->addWidget(create_);
    createLine->addWidget(createNote_, 1);
    column->addWidget(createRow);
    createRows_ = new QVBoxLayout;
    column->addLayout(createRows_);
    connect(hostname_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    cards()->addWidget(
        ops::footer(QStringLiteral("Creates the tunnel, points DNS at it, and writes the config. The root domain "
                                   "must already be in this Cloudflare account.")));
    // Running
    cards()->addWidget(ops::card({}, std::nullopt, column));
    mode_ = new design::Segment(
        {{QStringLiteral("named"), QStringLiteral("Named")}, {QStringLiteral("quick"), QStringLiteral("Quick")}}, true);
    connect(mode_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { chooseMode(value.toString().toStdString()); });
    column->addWidget(design::spreadRow(labelled(QStringLiteral("Mode")), mode_));
    runRows_ = new QVBoxLayout;
    column->addLayout(runRows_);
    autostart_ = new design::QuorvelToggle(QStringLiteral("Start automatically"), true);
    connect(autostart_, &QAbstractButton::clicked, this, [this](bool on) { setAutostart(on); });
    column->addWidget(autostart_);
    cards()->addWidget(ops::footer(
        QStringLiteral("Stopping the tunnel cuts everyone off \u2014 including this app when you're away from home.")));
    // The client's log
    logCard_ = ops::card(QStringLiteral("cloudflared log"), std::nullopt, column);
    log_ = ops::label({}, design::type::kEyebrow, QFont::Normal, [] { return design::idleGrey(); });
    log_->setWordWrap(false);
    log_->setFont(design::systemFont(design::type::kEyebrow, QFont::Normal, design::FontDesign::Monospaced));
    log_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(log_);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card shows through: no fill of the scroll area's own.
    QPalette clear = scroller->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    scroller->setPalette(clear);
    scroller->viewport()->setPalette(clear);
    scroller->viewport()->setAutoFillBackground(false);
    column->addWidget(scroller);
    cards()->addWidget(logCard_);
    gate_ = new ActionGate(
        model_.actions(), kTunnelAction, [this](bool enabled) { content()->setEnabled(enabled); }, [this] { load(); },
        this);
    gate_->showsRunning(create_, kCreate);
    rebuild();
}

bool TunnelPage::busy() const { return gate_->busy(); }

QString TunnelPage::createNote() const { return createNote_->isHidden() ? QString() : createNote_->sourceText(); }

QString TunnelPage::hostNote() const { return hostNote_->isHidden() ? QString() : hostNote_->sourceText(); }

QString TunnelPage::logText() const { return logCard_->isHidden() ? QString() : log_->sourceText(); }

void TunnelPage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    // `done` waits for the run to settle: a load that replaces this one ends it too.
    loader_.start([] { return operations::fetchTunnelStatus(); }, [this](TunnelStatus status) { apply(status); },
                  [this](std::exception_ptr error) {
                      if (isNoAnswer(error)) loadWhenServerAnswers();
                      loadFailed(text(describeFailure(error)));
                  },
                  std::move(done));
}

void TunnelPage::loadFailed(const QString& reason) {
    showLoadFailure(QStringLiteral("Tunnel status unavailable: ") + reason,
                    QStringLiteral("Couldn't load the tunnel status"), reason, status_.has_value());
}

void TunnelPage::apply(const std::optional<TunnelStatus>& status) {
    if (!status) return;
    status_ = status;
    clearLoadFailure();
    if (noteUnanswered_) {  // the server answers after all
        note_.clear();
        noteUnanswered_ = false;
    }
    // Set from the server: the toggle's own signal is the member's click only.
    autostart_->setChecked(isSet(status->autostart));
    if (!hydrated_) {
        hostname_->setText(text(status->hostname.value_or("")));
        name_->setText(text(filled(status->name) ? *status->name : tunnel::kDefaultTunnelName));
        hydrated_ = true;
    }
    rebuild();
}

void TunnelPage::rebuild() {
    const auto& s = status_;
    const auto badge = tunnel::stateBadge(s);
    badge_->setText(text(badge.label));
    badge_->setTone(badgeTone(badge.ink));
    const bool running = tunnel::isRunning(s);

    // Rebuilt from inside a row's own click (an action starting).
    design::clearLayoutLater(statusRows_);
    if (running && s && filled(s->url))
        statusRows_->addWidget(copyRow(QStringLiteral("Public URL"), text(*s->url), QStringLiteral("Open in browser")));
    statusRows_->addWidget(design::spreadRow(labelled(QStringLiteral("Mode")), muted(text(tunnel::modeText(s)))));
    if (s && filled(s->error))
        statusRows_->addWidget(ops::caption(text(*s->error), [] { return design::paletteRed(); }));
    const auto noteAt = [this](Step::Place place, QVBoxLayout* rows) {
        if (note_.isEmpty() || notePlace_ != place) return;
        auto* line = muted(note_);
        line->setObjectName(QStringLiteral("qv.tunnel.note"));
        rows->addWidget(line);
    };
    noteAt(Step::Place::status, statusRows_);

    // Keeps the card's title: only the rows after it change.
    const auto clearRows = [](QVBoxLayout* rows) { design::clearLayoutLater(rows, 1); };
    const bool installed = s && isSet(s->installed);
    const bool portable = s && isSet(s->portable);
    const bool downloading = s && isSet(s->downloading);
    clearRows(clientRows_);
    if (installed) {
        clientRows_->addWidget(
            design::spreadRow(labelled(QStringLiteral("Version")), muted(text(tunnel::versionText(s->version)))));
        clientRows_->addWidget(muted(portable ? QStringLiteral("Local copy in ./bin \u2014 travels with the project.")
                                              : QStringLiteral("Using the system-wide copy on PATH. Download a local "
                                                               "one to keep the folder portable.")));
    } else {
        clientRows_->addWidget(
            muted(QStringLiteral("Downloads a single binary into ./bin. Nothing is installed system-wide.")));
    }
    if (!portable) {
        auto* get =
            button(downloading ? QStringLiteral("Downloading\u2026") : QStringLiteral("Download cloudflared locally"),
                   [this] { download(); });
        get->setActionEnabled(!downloading);
        gate_->showsRunning(get, kDownload);
        clientRows_->addWidget(get, 0, Qt::AlignLeft);
    }
    noteAt(Step::Place::client, clientRows_);

    const bool loggedIn = s && isSet(s->logged_in);
    const bool pending = s && isSet(s->login_pending);
    clearRows(accountRows_);
    if (loggedIn) {
        accountRows_->addWidget(
            ops::caption(QStringLiteral("\u2713 Connected \u2014 the certificate is saved in this project."),
                         [] { return design::paletteGreen(); }));
    } else {
        accountRows_->addWidget(muted(
            QStringLiteral("Opens a Cloudflare page where you pick the domain to authorise. No API key needed.")));
        auto* login = button(pending ? QStringLiteral("Waiting for approval\u2026") : QStringLiteral("Start login"),
                             [this] { startLogin(); });
        login->setActionEnabled(installed && !pending);
        gate_->showsRunning(login, kLogin);
        accountRows_->addWidget(login, 0, Qt::AlignLeft);
        if (s && filled(s->login_url)) {
            accountRows_->addWidget(copyRow(QStringLiteral("Open this link, then pick your domain"),
                                            text(*s->login_url), QStringLiteral("Open login page")));
            accountRows_->addWidget(
                ops::caption(QStringLiteral("Once approved, refresh this page."), [] { return design::mutedInk(); }));
        }
        if (pending) {
            auto* cancel = new design::GhostButton(QStringLiteral("Cancel login"), {}, design::paletteRed());
            connect(cancel, &QAbstractButton::clicked, this, [this] { cancelLogin(); });
            accountRows_->addWidget(cancel, 0, Qt::AlignLeft);
        }
    }
    noteAt(Step::Place::account, accountRows_);
    design::clearLayoutLater(createRows_);
    noteAt(Step::Place::create, createRows_);
    const bool named = !telemetry::trimSpacesAndTabs(hostname_->text().toStdString()).empty();
    create_->setActionEnabled(loggedIn && named);
    createNote_->setSourceText(!loggedIn ? QStringLiteral("Connect your Cloudflare account first (step 2).")
                               : !named  ? QStringLiteral("Enter the hostname the tunnel should answer on.")
                                         : QString());
    createNote_->setVisible(!createNote_->sourceText().isEmpty());

    mode_->setSelection(text(s && s->mode ? *s->mode : "named"));
    design::clearLayoutLater(runRows_);
    if (running) {
        auto* halt = new design::GhostButton(QStringLiteral("Stop"), {}, design::paletteRed());
        halt->setObjectName(QStringLiteral("qv.tunnel.stop"));
        connect(halt, &QAbstractButton::clicked, this, [this] { askStop(); });
        auto* again = button(QStringLiteral("Restart"), [this] { restart(); });
        gate_->showsRunning(again, kRestart);
        runRows_->addWidget(design::spreadRow(again, halt));
    } else {
        auto* begin = button(QStringLiteral("Start tunnel"), [this] { start(); });
        gate_->showsRunning(begin, kStart);
        runRows_->addWidget(begin, 0, Qt::AlignLeft);
    }
    noteAt(Step::Place::running, runRows_);

    const std::string tail = tunnel::logTail(s);
    log_->setSourceText(text(tail));
    logCard_->setVisible(s && s->log && !s->log->empty());
    content()->setEnabled(!busy());
}

void TunnelPage::run(const Step& step, std::function<std::optional<TunnelStatus>()> operation) {
    QPointer<TunnelPage> self(this);
    AppModel* model = &model_;
    const auto away = [self] { return !self || !self->isVisible(); };
    const QString busyText = step.busyText;
    const bool started = model_.actions().startOnce(
        kTunnelAction, std::move(operation),
        [self, model, away, done = step.doneText](std::optional<TunnelStatus> status) {
            if (away()) model->postNotice({Notice::Kind::info, done});
            if (!self) return;
            self->note_.clear();
            self->noteUnanswered_ = false;
            self->clearLoadFailure();
            self->apply(status);
            self->rebuild();
        },
        [self, model, away, failed = step.failedText](std::exception_ptr error) {
            const WriteOutcome outcome = WriteOutcome::of(error);
            const std::string reason = outcome.text.sentence;
            if (away())
                model->postNotice(outcome.unknown() ? Notice{Notice::Kind::info, reason}
                                                    : Notice{Notice::Kind::failure, failed, reason});
            if (!self) return;
            self->note_ = text(reason);
            self->noteUnanswered_ = isNoAnswer(error) || outcome.unknown();
            // The server may still carry it out, or the note says it gave no
            // answer: the status tells, once the server answers.
            if (self->noteUnanswered_) self->loadWhenServerAnswers();
            self->rebuild();
        },
        [self, busyText] {
            // No answer came (a session change dropped it): no busy text left behind.
            if (!self || busyText.isEmpty() || self->note_ != busyText) return;
            self->note_.clear();
            self->rebuild();
        });
    if (!started) return;
    gate_->startedHere(step.control);
    note_ = busyText;
    notePlace_ = step.place;
    noteUnanswered_ = false;
    rebuild();
}

void TunnelPage::download() {
    run({QStringLiteral("Downloading cloudflared\u2026"), "cloudflared is downloaded.",
         "Couldn\u2019t download cloudflared.", kDownload, Step::Place::client},
        [] { return operations::downloadTunnelClient(); });
}

void TunnelPage::startLogin() {
    run({QStringLiteral("Starting Cloudflare login\u2026"), "The Cloudflare login has started.",
         "Couldn\u2019t start the Cloudflare login.", kLogin, Step::Place::account},
        [] { return std::optional<TunnelStatus>(operations::startTunnelLogin()); });
}

void TunnelPage::cancelLogin() {
    run({{},
         "The Cloudflare login was cancelled.",
         "Couldn\u2019t cancel the Cloudflare login.",
         {},
         Step::Place::account},
        [] { return std::optional<TunnelStatus>(operations::cancelTunnelLogin()); });
}

void TunnelPage::create() {
    // A bad name is never sent: the server would write it into DNS and the
    // config, and show it back as the public address.
    const std::string problem = formrules::hostProblem(hostname_->text().toStdString());
    design::setFieldNote(hostNote_, problem);
    if (!problem.empty()) return;
    const auto host = telemetry::trimSpacesAndTabs(hostname_->text().toStdString());
    const auto name = telemetry::trimSpacesAndTabs(name_->text().toStdString());
    run({QStringLiteral("Creating tunnel\u2026"), "The tunnel is created.", "Couldn\u2019t create the tunnel.", kCreate,
         Step::Place::create},
        [host, name] { return operations::setupTunnel(host, name); });
}

void TunnelPage::chooseMode(const std::string& mode) {
    // The picker shows the server's mode until the answer brings the new one.
    mode_->setSelection(text(status_ && status_->mode ? *status_->mode : "named"));
    run({{},
         "The tunnel\u2019s mode is changed.",
         "Couldn\u2019t change the tunnel\u2019s mode.",
         {},
         Step::Place::running},
        [mode] { return std::optional<TunnelStatus>(operations::setTunnelMode(mode, std::nullopt)); });
}

void TunnelPage::setAutostart(bool on) {
    if (!hydrated_) {  // nothing is sent before the server's value arrived
        autostart_->setChecked(!on);
        return;
    }
    run({{},
         on ? "The tunnel now starts automatically." : "The tunnel no longer starts automatically.",
         "Couldn\u2019t change whether the tunnel starts automatically.",
         {},
         Step::Place::running},
        [on] { return std::optional<TunnelStatus>(operations::setTunnelMode(std::nullopt, on)); });
}

void TunnelPage::start() {
    run({QStringLiteral("Starting tunnel\u2026"), "The tunnel has started.", "Couldn\u2019t start the tunnel.", kStart,
         Step::Place::running},
        [] { return std::optional<TunnelStatus>(operations::tunnelCommand("start")); });
}

void TunnelPage::restart() {
    run({QStringLiteral("Restarting\u2026"), "The tunnel has restarted.", "Couldn\u2019t restart the tunnel.", kRestart,
         Step::Place::running},
        [] { return std::optional<TunnelStatus>(operations::tunnelCommand("restart")); });
}

void TunnelPage::askStop() {
    confirm_ = design::AlertSheet::open(
        this,
        {QStringLiteral("Stop the tunnel?"),
         QStringLiteral("Remote access ends for everyone \u2014 this app included when you're away from home. "
                        "Start it again from this page on the home network."),
         {},
         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
          {QStringLiteral("Stop tunnel"), design::AlertButton::Role::destructive}}},
        QStringLiteral("qv.tunnel.confirmStop"));
    connect(confirm_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) stop();
    });
}

void TunnelPage::stop() {
    run({{}, "The tunnel has stopped.", "Couldn\u2019t stop the tunnel.", {}, Step::Place::running},
        [] { return std::optional<TunnelStatus>(operations::tunnelCommand("stop")); });
}

}  // namespace qv::app::pages
