#include "app/settings/AssistantProviderCard.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QHideEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>

#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/Tokens.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FormParts.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"
#include "app/kit/TextWell.h"
#include "app/model/DelayClock.h"
#include "app/model/WriteOutcome.h"
#include "app/services/SettingsAssistantServer.h"
#include "app/services/assistant/AssistantRules.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/SubscriptionCodeSheet.h"
#include "app/settings/SubscriptionSignIn.h"
#include "app/shared/UsageTable.h"
#include "core/model/ServerSettings.h"
#include "core/text/Format.h"

namespace qv::app::pages::settings {

namespace {

constexpr double kNoteSeconds = 2.5;
constexpr int kLimitBoxWidth = 80;
constexpr int kRowSpacing = 10;
constexpr int kKeyWellWidth = 220;
constexpr int kLineEditInset = 12;  // the line edit's own margins around its text

using namespace assistantcard;

struct LimitRow {
    const char* name;
    const char* label;
    const char* placeholder;
    std::int64_t emptyMeans;  // what the placeholder shows
};
constexpr LimitRow kLimitRows[] = {
    {"qv.settings.ai.limitUser", "Questions per account / day", "40", 40},
    {"qv.settings.ai.limitDemo", "Demo visitors / day (shared)", "10", 10},
    {"qv.settings.ai.limitLink", "Each share link / day", "10", 10},
};

QString text(const std::string& value) { return QString::fromStdString(value); }

design::StyledLabel* caption(const QString& words, design::StyledLabel::ColorSource ink, QWidget* parent) {
    auto* label = design::plainTextLabel(words, design::type::kCaption, QFont::Normal, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

std::int64_t* limitOf(CardFields& fields, int index) {
    return index == 0 ? &fields.limitUser : index == 1 ? &fields.limitDemo : &fields.limitLink;
}

// The sign-in's server calls answer exactly once: a call whose run ended
// without an answer (the session changed under it) answers as cancelled, so
// that "Waiting for approval…" never waits for it.
template <class Work, class Answer>
void startAnswered(TaskGroup& group, Work work, std::function<void(Answer)> done,
                   std::function<void(std::exception_ptr)> failed) {
    auto answered = std::make_shared<bool>(false);
    group.start(
        std::move(work),
        [answered, done](Answer answer) {
            *answered = true;
            done(std::move(answer));
        },
        [answered, failed](std::exception_ptr error) {
            *answered = true;
            failed(error);
        },
        [answered, failed] {
            if (!*answered) failed(std::make_exception_ptr(Cancelled()));
        });
}

}  // namespace

AssistantProviderCard::AssistantProviderCard(SettingsCardContext& context, QWidget* parent, DelayClock* clock,
                                             std::optional<SubscriptionSignIn::Server> signInServer)
    : QWidget(parent),
      context_(context),
      ownClock_(clock ? nullptr : std::make_unique<TimerDelayClock>(this)),
      clock_(clock ? *clock : *ownClock_),
      actions_(this) {
    setObjectName(QStringLiteral("qv.settings.ai"));
    SubscriptionSignIn::Server server;
    server.connect = [this](const std::string& provider, auto done, auto failed) {
        startAnswered(
            actions_, [provider] { return settingsassistant::connect(provider); }, std::move(done), std::move(failed));
    };
    server.poll = [this](const std::string& provider, const std::optional<std::string>& login, auto done, auto failed) {
        startAnswered(
            actions_, [provider, login] { return settingsassistant::poll(provider, login); }, std::move(done),
            std::move(failed));
    };
    server.cancel = [this](const std::string& login) {
        actions_.start([login] { settingsassistant::cancelSignIn(login); }, [] {});
    };
    if (signInServer) server = std::move(*signInServer);
    signIn_ = new SubscriptionSignIn({.server = std::move(server),
                                      .clock = &clock_,
                                      .now = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; },
                                      .open = [](const QUrl& url) { design::openLink(url); }},
                                     this);
    connect(signIn_, &SubscriptionSignIn::changed, this, [this] {
        sync();
        syncSheet();
    });
    connect(signIn_, &SubscriptionSignIn::approved, this, &AssistantProviderCard::approved);
    // The status tells whether the server connected it, once the server answers.
    connect(signIn_, &SubscriptionSignIn::answerNeverCame, this,
            [this] { rereadWhenServerAnswers(context_.state.model(), this, [this] { afterReload([] {}); }); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);

    status_ = caption(
        {}, [] { return design::idleGrey(); }, this);
    column->addWidget(status_);

    std::vector<std::pair<QString, QVariant>> providers;
    for (const auto& [id, name] : providerOptions()) providers.emplace_back(text(name), text(id));
    providerPicker_ = design::valuePicker(
        providers, QString(), [this](const QVariant& value) { chooseProvider(value.toString().toStdString()); }, this);
    providerPicker_->setObjectName(QStringLiteral("qv.settings.ai.provider"));
    column->addWidget(design::formRow(QStringLiteral("Provider"), providerPicker_, this));

    buildSubscriptionRow(this);
    column->addWidget(subscriptionRow_);

    QWidget* keyWell = nullptr;
    key_ = design::formTextField({}, &keyWell, this);
    key_->setObjectName(QStringLiteral("qv.settings.ai.key"));
    key_->setEchoMode(QLineEdit::Password);
    connect(key_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        fields_.key = typed.toStdString();
        sync();
    });
    keyWell_ = keyWell;
    keyRow_ = design::formRow(QStringLiteral("API key"), keyWell, this);
    column->addWidget(keyRow_);

    fetch_ = new design::QVBtn(
        QStringLiteral("Fetch models"), design::QVBtnKind::plain, [this] { fetchModels(); }, this);
    fetch_->setObjectName(QStringLiteral("qv.settings.ai.fetch"));
    column->addWidget(fetch_, 0, Qt::AlignLeft);

    modelPicker_ = design::valuePicker(
        {}, QVariant(),
        [this](const QVariant& value) {
            if (!filling_) fields_.model = value.toString().toStdString();
        },
        this);
    modelPicker_->setObjectName(QStringLiteral("qv.settings.ai.model"));
    column->addWidget(design::formRow(QStringLiteral("Model"), modelPicker_, this));

    research_ = new design::QuorvelToggle(QStringLiteral("May research online"), true, this);
    research_->setCheckable(true);
    connect(research_, &QAbstractButton::toggled, this, [this](bool on) {
        if (!filling_) fields_.research = on;
    });
    column->addWidget(research_);

    for (int i = 0; i < 3; ++i) {
        QWidget* well = nullptr;
        limits_[i] = design::formTextField(QString::fromLatin1(kLimitRows[i].placeholder), &well, this);
        limits_[i]->setObjectName(QString::fromLatin1(kLimitRows[i].name));
        limits_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        well->setMaximumWidth(kLimitBoxWidth);
        connect(limits_[i], &QLineEdit::textEdited, this, [this, i] { takeLimit(i); });
        column->addWidget(design::formRow(QString::fromLatin1(kLimitRows[i].label), well, this));
        limitNotes_[i] = adminFieldNote(limits_[i], column, this);
        // Under its box, at the row's far end, however wide the card.
        limitNotes_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->setAlignment(limitNotes_[i], Qt::AlignRight);
    }
    column->addWidget(caption(
        QStringLiteral("0 = no limit · admins are never limited · resets midnight UTC"),
        [] { return design::idleGrey(); }, this));

    usageHolder_ = new QWidget(this);
    usageHolder_->setObjectName(QStringLiteral("qv.settings.ai.usage"));
    auto* usageColumn = new QVBoxLayout(usageHolder_);
    usageColumn->setContentsMargins(0, design::spacing::kCompact, 0, design::spacing::kCompact);
    usageHolder_->hide();
    column->addWidget(usageHolder_);

    save_ = new design::QVBtn(
        QStringLiteral("Save"), design::QVBtnKind::primary, [this] { save(); }, this);
    save_->setObjectName(QStringLiteral("qv.settings.ai.save"));
    column->addWidget(save_, 0, Qt::AlignLeft);
    const auto destructive = [this, column](const QString& title, std::function<void()> action) {
        auto* button = new design::QVBtn(title, design::QVBtnKind::plain, std::move(action), this);
        column->addWidget(button, 0, Qt::AlignLeft);
        return button;
    };
    disconnectGrok_ = destructive(QStringLiteral("Disconnect SuperGrok"), [this] { askDisconnect("xai"); });
    disconnectChatGpt_ = destructive(QStringLiteral("Disconnect ChatGPT"), [this] { askDisconnect("chatgpt"); });
    removeKey_ = destructive(QStringLiteral("Remove API key"), [this] { askRemoveKey(); });

    problemLabel_ = caption(
        {}, [] { return design::badInk(); }, this);
    problemLabel_->setObjectName(QStringLiteral("qv.settings.ai.problem"));
    column->addWidget(problemLabel_);
    noteLabel_ = caption(
        {}, [] { return design::goodInk(); }, this);
    noteLabel_->setObjectName(QStringLiteral("qv.settings.ai.note"));
    column->addWidget(noteLabel_);

    const auto followStatus = [this] {
        followUsage();
        const std::string signature = statusSignature(status());
        if (signature_ == signature) return;
        signature_ = signature;
        hydrate();
    };
    connect(&context_.state, &SettingsState::filled, this, followStatus);
    followStatus();
}

AssistantProviderCard::~AssistantProviderCard() {
    if (sheet_) sheet_->close();
}

std::optional<AIStatus> AssistantProviderCard::status() const {
    const auto& settings = context_.state.settings();
    return settings ? settings->ai : std::nullopt;
}

void AssistantProviderCard::followUsage() {
    const auto current = status();
    std::optional<AIUsage> usage = current ? current->usage : std::nullopt;
    if (usage == shownUsage_) return;
    shownUsage_ = std::move(usage);
    auto* column = usageHolder_->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (shownUsage_) column->addWidget(app::usage::aiUsageTable(*shownUsage_));
    usageHolder_->setVisible(shownUsage_.has_value());
}

void AssistantProviderCard::buildSubscriptionRow(QWidget* parent) {
    subscriptionRow_ = new QWidget(parent);
    auto* stack = new QVBoxLayout(subscriptionRow_);
    stack->setContentsMargins(0, 0, 0, 0);
    signedIn_ = caption(
        {}, [] { return design::goodInk(); }, subscriptionRow_);
    stack->addWidget(signedIn_);

    waiting_ = new QWidget(subscriptionRow_);
    auto* line = new QHBoxLayout(waiting_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kRowSpacing);
    auto* spinner = new design::QVBtn(QStringLiteral("Waiting"), design::QVBtnKind::ghost, {}, waiting_);
    spinner->setSmall(true);
    spinner->setBusy(true);
    spinner->setSymbolOnly(QStringLiteral("hourglass"));  // the spinner alone: the words are beside it
    line->addWidget(spinner);
    line->addWidget(design::plainTextLabel(
        QStringLiteral("Waiting for approval…"), design::type::kCaption, QFont::Normal,
        [] { return design::subtitleInk(); }, waiting_));
    line->addStretch(1);
    auto* show = new design::QVBtn(
        QStringLiteral("Show code"), design::QVBtnKind::ghost, [this] { signIn_->showSheet(); }, waiting_);
    show->setSmall(true);
    line->addWidget(show);
    auto* cancel = new design::QVBtn(
        QStringLiteral("Cancel"), design::QVBtnKind::ghost, [this] { signIn_->cancel(); }, waiting_);
    cancel->setSmall(true);
    line->addWidget(cancel);
    stack->addWidget(waiting_);

    signInOffer_ = new QWidget(subscriptionRow_);
    auto* offer = new QVBoxLayout(signInOffer_);
    offer->setContentsMargins(0, 0, 0, 0);
    signInButton_ = new design::QVBtn(
        {}, design::QVBtnKind::plain,
        [this] {
            problem_.reset();
            signIn_->start(fields_.provider);
        },
        signInOffer_);
    signInButton_->setObjectName(QStringLiteral("qv.settings.ai.signIn"));
    offer->addWidget(signInButton_, 0, Qt::AlignLeft);
    signInCaption_ = caption(
        {}, [] { return design::idleGrey(); }, signInOffer_);
    offer->addWidget(signInCaption_);
    stack->addWidget(signInOffer_);
}

std::string AssistantProviderCard::takeLimit(int index) {
    const auto read = readWholeNumberBox(limits_[index], 0, kHighestDailyLimit);
    if (read.value)
        *limitOf(fields_, index) = *read.value;
    else if (read.problem.empty())
        *limitOf(fields_, index) = kLimitRows[index].emptyMeans;
    return read.problem;  // a refused text leaves the value alone
}

void AssistantProviderCard::hydrate() {
    fields_ = hydrated(status(), fields_.models);
    // The server's limits replace whatever the boxes held, refused text too.
    for (int i = 0; i < 3; ++i) {
        limits_[i]->setText(QString::fromStdString(formatGroupedInteger(double(*limitOf(fields_, i)))));
        showFieldProblem(limitNotes_[i], {});
    }
    if (fields_.provider != signIn_->provider() && signIn_->connecting()) signIn_->cancel();
    sync();
}

void AssistantProviderCard::chooseProvider(const std::string& provider) {
    if (filling_) return;
    if (SubscriptionSignIn::subscriptionOf(provider) != signIn_->provider() || provider.empty() ||
        (provider != "xai" && provider != "chatgpt"))
        if (signIn_->connecting() || signIn_->sheetShown()) signIn_->cancel();
    providerChanged(status(), fields_, provider);
    sync();
}

void AssistantProviderCard::sync() {
    const auto current = status();
    filling_ = true;
    status_->setSourceText(text(statusText(current, fields_.provider)));
    status_->setColorSource(statusIsOn(current) ? design::StyledLabel::ColorSource([] { return design::goodInk(); })
                                                : design::StyledLabel::ColorSource([] { return design::idleGrey(); }));
    providerPicker_->setCurrentIndex(std::max(0, providerPicker_->findData(text(fields_.provider))));

    const bool subscription = fields_.provider == "xai" || fields_.provider == "chatgpt";
    const std::string label = SubscriptionSignIn::labelOf(fields_.provider);
    subscriptionRow_->setVisible(subscription);
    const bool connected = subscriptionConnected(current, fields_.provider);
    signedIn_->setSourceText(text("✓ Signed in with " + label));
    signedIn_->setVisible(connected && !signIn_->connecting());
    waiting_->setVisible(signIn_->connecting());
    signInOffer_->setVisible(!connected && !signIn_->connecting());
    signInButton_->setText(text("Sign in with " + label));
    signInCaption_->setSourceText(
        fields_.provider == "chatgpt"
            ? QStringLiteral("Uses the Codex access included in your ChatGPT plan. Requires the Codex runtime on your "
                             "Quorvel server. Experimental; your plan's limits apply.")
            : QStringLiteral("Sign in with your eligible Grok / SuperGrok account. Your subscription's access and "
                             "limits apply."));

    keyRow_->setVisible(fields_.provider != "chatgpt");
    key_->setPlaceholderText(text(keyPlaceholder(current, fields_.provider)));
    // The well grows to show its whole placeholder.
    keyWell_->setMinimumWidth(std::max(kKeyWellWidth, key_->fontMetrics().horizontalAdvance(key_->placeholderText()) +
                                                          2 * design::TextWell::kPadding + kLineEditInset));
    if (key_->text().toStdString() != fields_.key) key_->setText(text(fields_.key));

    const bool fetching = fetchesRunning_ > 0;
    fetch_->setText(fetching ? QStringLiteral("Fetching…") : QStringLiteral("Fetch models"));
    fetch_->setActionEnabled(canFetchModels(current, fields_) && !fetching && !signIn_->connecting());

    const auto options = modelOptions(fields_);
    std::vector<design::PopUpItem> items;
    if (options.empty()) items.push_back({QStringLiteral("— fetch models first —"), QString()});
    for (const auto& option : options) items.push_back({text(option), text(option)});
    modelPicker_->setItems(items);
    modelPicker_->setCurrentIndex(std::max(0, modelPicker_->findData(text(fields_.model))));
    modelPicker_->setEnabled(!options.empty());

    research_->setChecked(fields_.research);
    for (int i = 0; i < 3; ++i) {
        const QString shown = QString::fromStdString(formatGroupedInteger(double(*limitOf(fields_, i))));
        // A refused text stays in its box beside its reason until the member mends it.
        if (!limits_[i]->hasFocus() && limits_[i]->text() != shown &&
            readWholeNumberBox(limits_[i], 0, kHighestDailyLimit).problem.empty())
            limits_[i]->setText(shown);
    }

    save_->setText(saving_ ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    save_->setActionEnabled(!saving_ && !signIn_->connecting());
    disconnectGrok_->setVisible(current && current->has_oauth.value_or(false));
    disconnectChatGpt_->setVisible(current && current->has_chatgpt.value_or(false));
    removeKey_->setVisible(current && current->has_key.value_or(false));

    // A sign-in that failed after its code sheet was closed says why here.
    const auto problem = problem_ ? problem_ : (signIn_->sheetShown() ? std::nullopt : signIn_->problem());
    problemLabel_->setSourceText(text(problem.value_or("")));
    problemLabel_->setVisible(problem.has_value());
    noteLabel_->setSourceText(text("✓ " + note_.value_or("")));
    noteLabel_->setVisible(note_.has_value());
    filling_ = false;
}

void AssistantProviderCard::syncSheet() {
    if (signIn_->sheetShown() && !sheet_) {
        auto* panel = new SubscriptionCodeSheet(
            *signIn_, [card = QPointer<AssistantProviderCard>(this)] { return card ? card->note_ : std::nullopt; });
        connect(panel, &SubscriptionCodeSheet::copied, this, [this] { showNote("Code copied"); });
        sheet_ = design::presentSheet(this, panel);
        // Dismissed by hand: the sign-in goes on and "Show code" opens it again.
        connect(sheet_, &design::SheetLayer::closed, this, [this] { signIn_->hideSheet(); });
    } else if (!signIn_->sheetShown() && sheet_) {
        sheet_->close();
    }
}

void AssistantProviderCard::failedWith(std::exception_ptr error) {
    problem_ = assistant::errorText(error);
    sync();
}

void AssistantProviderCard::fetchModels() {
    if (fields_.provider.empty()) return;
    ++fetchesRunning_;
    problem_.reset();
    sync();
    actions_.start(
        [provider = fields_.provider, key = fields_.key] { return settingsassistant::fetchModels(provider, key); },
        [this](std::vector<std::string> models) {
            const std::size_t count = models.size();
            modelsFetched(fields_, std::move(models));
            showNote(modelCountNote(count));
        },
        [this](std::exception_ptr error) { failedWith(error); },
        [this] {
            // However the fetch ended, also without an answer: "Fetching…" never stays.
            --fetchesRunning_;
            sync();
        });
}

void AssistantProviderCard::save() {
    // Each box says why beside it; nothing is sent while one refuses: -5
    // saved as 0 would mean no limit at all.
    bool refused = false;
    for (int i = 0; i < 3; ++i) refused |= showFieldProblem(limitNotes_[i], takeLimit(i));
    if (refused) return;
    saving_ = true;
    problem_.reset();
    sync();
    SettingsSaver::Words words;
    words.success = QString();  // the card says it itself
    // Busy through the save and the read after it, however either ends.
    const auto free = [this] {
        saving_ = false;
        sync();
    };
    auto reading = std::make_shared<bool>(false);
    context_.saver.savePatch(
        savePatch(fields_), words,
        [this, free, reading] {
            *reading = true;
            fields_.key.clear();
            sync();
            afterReload([this] { showNote("AI settings saved"); }, free);
        },
        [this](const QString& error) { problem_ = error.toStdString(); },
        [free, reading] {
            if (!*reading) free();
        });
}

void AssistantProviderCard::askRemoveKey() {
    auto* alert = design::AlertSheet::open(
        this,
        {.title = QStringLiteral("Remove the API key?"),
         .message = QStringLiteral("The saved API key will be removed. Connected subscriptions stay connected."),
         .buttons = {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                     {QStringLiteral("Remove"), design::AlertButton::Role::destructive}}},
        QStringLiteral("qv.settings.ai.removeKey"));
    connect(alert, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) removeKey();
    });
}

void AssistantProviderCard::removeKey() {
    const KeyRemoval removal = removeKeyPatch(status());
    SettingsSaver::Words words;
    words.success = QString();
    context_.saver.savePatch(
        removal.patch, words,
        [this, off = removal.switchesOff] {
            if (off) fields_.models.clear();
            afterReload([this] { showNote("API key removed"); });
        },
        [this](const QString& error) {
            problem_ = error.toStdString();
            sync();
        });
}

void AssistantProviderCard::askDisconnect(const std::string& provider) {
    const QString label = text(SubscriptionSignIn::labelOf(provider));
    auto* alert = design::AlertSheet::open(
        this,
        {.title = QStringLiteral("Disconnect ") + label + QStringLiteral("?"),
         .message = label + QStringLiteral(" sign-in will be removed. If it is the active provider, choose another "
                                           "connection to continue using the assistant."),
         .buttons = {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                     {QStringLiteral("Disconnect"), design::AlertButton::Role::destructive}}},
        QStringLiteral("qv.settings.ai.disconnect"));
    connect(alert, &design::AlertSheet::chosen, this, [this, provider](int index) {
        if (index == 1) disconnect(provider);
    });
}

void AssistantProviderCard::disconnect(const std::string& provider) {
    if (signIn_->connecting() || signIn_->sheetShown()) signIn_->cancel();
    actions_.start(
        [provider] { settingsassistant::disconnect(provider); },
        [this, provider] {
            if (fields_.provider == provider) {
                fields_.models.clear();
                fields_.model.clear();
            }
            afterReload([this, provider] { showNote(SubscriptionSignIn::labelOf(provider) + " disconnected"); });
        },
        [this](std::exception_ptr error) {
            // The server may still disconnect it: the status tells, once it answers.
            const WriteOutcome outcome =
                settleWrite(context_.state.model(), this, error, [this] { afterReload([] {}); });
            if (!outcome.unknown()) return failedWith(error);
            problem_ = outcome.text.sentence;
            sync();
        });
}

void AssistantProviderCard::approved(const XaiPoll& answer) {
    if (answer.models && !answer.models->empty()) {
        fields_.models = *answer.models;
        fields_.model = answer.model.value_or(answer.models->front());
    }
    afterReload([this, label = SubscriptionSignIn::labelOf(signIn_->provider())] {
        showNote(label + " connected");
        if (fields_.models.empty()) fetchModels();
    });
}

void AssistantProviderCard::afterReload(std::function<void()> landed, TaskSettled settled) {
    // The note waits for the status it speaks of; a failed read says so beside it.
    QPointer<AssistantProviderCard> self(this);
    context_.state.reload(
        [self, landed = std::move(landed)](const std::optional<std::string>& failure) {
            if (!self) return;
            if (failure) self->problem_ = reloadProblem(*failure);
            landed();
        },
        [self, settled = std::move(settled)] {
            if (self && settled) settled();
        });
}

void AssistantProviderCard::showNote(const std::string& words) {
    note_ = words;
    const std::uint64_t serial = ++noteSerial_;
    // Each note's timer clears that note only: a newer one keeps its full time.
    clock_.after(kNoteSeconds, [self = QPointer<AssistantProviderCard>(this), serial] {
        if (!self || self->noteSerial_ != serial) return;
        self->note_.reset();
        self->sync();
        if (self->sheet_) emit self->signIn_->changed();
    });
    sync();
    if (sheet_) emit signIn_->changed();
}

void AssistantProviderCard::hideEvent(QHideEvent* event) {
    // Leaving the page stops the polling and closes the sheet; a minimised window does not.
    if (!event->spontaneous() && (signIn_->connecting() || signIn_->sheetShown())) signIn_->cancel();
    QWidget::hideEvent(event);
}

}  // namespace qv::app::pages::settings
