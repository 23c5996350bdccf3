#include "app/settings/RatesCard.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>

#include "app/design/FlagGlyphs.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "app/services/SettingsCarsServer.h"
#include "app/services/SettingsServer.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/text/LocaleNumbers.h"

namespace qv::app::pages {

namespace {

constexpr int kRateBoxWidth = 90;
constexpr double kRatesToastSeconds = 3.5;

// "At home   [0.25] per kWh"
QLineEdit* rateRow(const QString& label, QVBoxLayout* into, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kCompact);
    QWidget* well = nullptr;
    auto* box = design::formTextField(QStringLiteral("0.0000"), &well, holder);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAccessibleName(label);
    well->setMinimumWidth(kRateBoxWidth);
    well->setMaximumWidth(kRateBoxWidth);
    line->addWidget(well);
    line->addWidget(design::plainTextLabel(
        QStringLiteral("per kWh"), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, holder));
    into->addWidget(design::formRow(label, holder, parent));
    return box;
}

}  // namespace

RatesCard::RatesCard(settings::SettingsCardContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("qv.settings.rates"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);

    std::vector<std::pair<QString, QVariant>> currencies;
    for (const auto& currency : rateCurrencies())
        currencies.emplace_back(design::withoutUndrawableFlags(QString::fromStdString(rateCurrencyLabel(currency))),
                                QString::fromUtf8(currency.code.data(), qsizetype(currency.code.size())));
    currency_ = design::valuePicker(
        currencies, QStringLiteral("EUR"),
        [this](const QVariant& code) { currencyCode_ = code.toString().toStdString(); }, this);
    currency_->setAccessibleName(QStringLiteral("Currency"));
    column->addWidget(design::formRow(QStringLiteral("Currency"), currency_, this));
    home_ = rateRow(QStringLiteral("At home"), column, this);
    notes_[0] = settings::adminFieldNote(home_, column, this);
    ac_ = rateRow(QStringLiteral("Other AC charger"), column, this);
    notes_[1] = settings::adminFieldNote(ac_, column, this);
    dc_ = rateRow(QStringLiteral("DC fast charger"), column, this);
    notes_[2] = settings::adminFieldNote(dc_, column, this);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(design::spacing::kCompact);
    save_ = new design::QVBtn(
        QStringLiteral("Save"), design::QVBtnKind::primary, [this] { save(); }, this);
    reprice_ = new design::QVBtn(
        QStringLiteral("Update all charges\u2026"), design::QVBtnKind::ghost, [this] { askReprice(); }, this);
    buttons->addWidget(save_);
    buttons->addWidget(reprice_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(&context_.state, &settings::SettingsState::filled, this, [this] { fill(); });
    if (context_.state.hydrated()) fill();
    syncButtons();
}

RateFields RatesCard::fields() const {
    return {currencyCode_, home_->text().toStdString(), ac_->text().toStdString(), dc_->text().toStdString()};
}

void RatesCard::fill() {
    if (hydrated_) return;
    const auto settings = context_.state.effective();
    if (!settings) return;
    const RateFields server = rateFieldsFromServer(settings->rate_currency, settings->rate_home, settings->rate_ac,
                                                   settings->rate_dc, localeDecimalSeparator());
    {
        const QSignalBlocker blockCurrency(currency_);
        const QSignalBlocker blockHome(home_);
        const QSignalBlocker blockAc(ac_);
        const QSignalBlocker blockDc(dc_);
        currencyCode_ = server.currency;
        currency_->setCurrentIndex(currency_->findData(QString::fromStdString(server.currency)));
        home_->setText(QString::fromStdString(server.home));
        ac_->setText(QString::fromStdString(server.ac));
        dc_->setText(QString::fromStdString(server.dc));
    }
    hydrated_ = true;
    savedSignature_ = ratesSignature(server);
}

void RatesCard::syncButtons() {
    save_->setActionEnabled(!saving_);
    reprice_->setActionEnabled(!saving_ && !applying_);
}

void RatesCard::save(std::function<void(bool)> done) {
    if (saving_) return;
    auto finish = [done](bool saved) {
        if (done) done(saved);
    };
    if (!context_.saver.mayChange()) return finish(false);
    const RateFields typed = fields();
    auto patch = ratesPatch(typed);
    for (std::size_t i = 0; i < notes_.size() && i < patch.problems.size(); ++i)
        settings::showFieldProblem(notes_[i], patch.problems[i]);
    if (!patch.refusal.empty()) {
        context_.saver.toast(QString::fromStdString(patch.refusal), true, kRatesToastSeconds);
        return finish(false);
    }
    saving_ = true;
    syncButtons();
    QPointer<RatesCard> self(this);
    const std::string signature = ratesSignature(typed);
    settings::SettingsSaver::Words words;
    words.success.clear();  // said once the model has the new rates
    words.failurePrefix = QString::fromUtf8(kRatesSaveFailedPrefix.data(), qsizetype(kRatesSaveFailedPrefix.size()));
    auto answered = std::make_shared<bool>(false);
    context_.saver.savePatch(
        std::move(patch.patch), words,
        [self, signature, finish, answered] {
            *answered = true;
            if (!self) return;
            self->savedSignature_ = signature;
            self->context_.state.model().refresh(0, [self, finish] {
                if (!self) return;
                self->context_.saver.toast(QString::fromUtf8(kRatesSavedText.data(), qsizetype(kRatesSavedText.size())),
                                           false, kRatesToastSeconds);
                self->saving_ = false;
                self->syncButtons();
                finish(true);
            });
        },
        [self, finish, answered](const QString&) {
            *answered = true;
            if (!self) return;
            self->saving_ = false;
            self->syncButtons();
            finish(false);
        },
        [self, finish, answered] {
            // No answer came (a session change dropped it): the buttons come free all the same.
            if (*answered || !self) return;
            self->saving_ = false;
            self->syncButtons();
            finish(false);
        });
}

void RatesCard::askReprice() {
    if (applying_ || saving_ || confirmation_) return;
    confirmation_ = design::AlertSheet::open(this,
                                             {QStringLiteral("Re-price every past charge with the current rates?"),
                                              QStringLiteral("Charges billed by Tesla keep Tesla\u2019s price."),
                                              {},
                                              {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                               {QStringLiteral("Update all"), design::AlertButton::Role::confirm}}},
                                             QStringLiteral("qv.settings.reprice"));
    connect(confirmation_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) reprice();
    });
}

void RatesCard::reprice() {
    if (applying_) return;
    QPointer<RatesCard> self(this);
    auto apply = [self] {
        if (!self) return;
        self->applying_ = true;
        self->syncButtons();
        auto ended = [self] {
            if (!self) return;
            self->applying_ = false;
            self->syncButtons();
        };
        self->context_.state.tasks().start(
            [] { return settingsserver::applyRates(); },
            [self](const settingsserver::RepriceCounts& counts) {
                if (!self) return;
                self->context_.saver.toast(QString::fromStdString(repriceOutcomeText(counts.updated, counts.cleared)),
                                           false, kRatesToastSeconds);
            },
            [self](std::exception_ptr error) {
                if (!self) return;
                // The charges may be repriced all the same: they are read
                // again once the server answers.
                AppModel* model = &self->context_.state.model();
                settleWrite(*model, self, error, [model] { model->refresh(0); });
                self->context_.saver.toastError(QString::fromUtf8(kRepriceFailedPrefix.data()), error);
            },
            ended);  // also a run whose answer a session change dropped
    };
    // Unsaved edits go first: past charges are priced only with rates the
    // server holds. Before the rates have loaded there is nothing to compare.
    if (hydrated_ && ratesSignature(fields()) != savedSignature_) {
        save([apply](bool saved) {
            if (saved) apply();
        });
        return;
    }
    apply();
}

}  // namespace qv::app::pages
