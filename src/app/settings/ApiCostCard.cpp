#include "app/settings/ApiCostCard.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>

#include "app/design/OpenLink.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/kit/FormParts.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/RateNumbers.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/shared/FieldRules.h"
#include "core/text/LocaleNumbers.h"

namespace qv::app::pages {
namespace {

constexpr int kCostBoxWidth = 90;
// Far past any price the car maker has asked, yet no slip of the keyboard.
constexpr double kHighestPrice = 1000;        // dollars per 1,000
constexpr double kHighestCredit = 1'000'000;  // dollars a month
// Where the car maker publishes its prices for the calls the rates estimate.
constexpr const char* kPricingPage = "https://developer.tesla.com/docs/fleet-api/billing-and-limits";

}  // namespace

const std::array<ApiCostRate, 5>& apiCostRates() {
    static const std::array<ApiCostRate, 5> rates{{
        {"USD / 1,000 data calls", "2", "api_usd_per_1k", 2, kHighestPrice},
        {"USD / 1,000 commands", "1", "api_usd_per_1k_commands", 1, kHighestPrice},
        {"USD / 1,000 wakes", "20", "api_usd_per_1k_wakes", 20, kHighestPrice},
        {"USD / 1,000 streamed signals", "Tesla's rate", "api_usd_per_1k_signals", 0, kHighestPrice},
        {"Monthly credit $", "10", "api_free_usd", 10, kHighestCredit},
    }};
    return rates;
}

std::array<std::string, 5> apiCostTexts(const ApiUsage& report, std::optional<double> signalsSetting,
                                        char decimalSeparator) {
    const auto rate = [&](std::optional<double> ApiUsage::Rates::*field) -> std::optional<double> {
        return report.rates ? (*report.rates).*field : std::nullopt;
    };
    const auto text = [decimalSeparator](std::optional<double> value, double fallback) {
        // The plain decimal form: 2 gives "2.0".
        return boxDecimalText(value.value_or(fallback), decimalSeparator, {.wholeWithPoint = true});
    };
    auto streamed = rate(&ApiUsage::Rates::streamed_signals);
    if (!streamed) streamed = signalsSetting;
    return {text(report.rate_per_1k, 2), text(rate(&ApiUsage::Rates::command), 1),
            text(rate(&ApiUsage::Rates::wake), 20), text(streamed, 0), text(report.free_credit_usd, 10)};
}

ApiCostPatch apiCostPatch(const std::array<std::string, 5>& texts) {
    ApiCostPatch result;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ApiCostRate& rate = apiCostRates()[i];
        const design::BoxReading reading = readRate(texts[i]);
        result.problems[i] = formrules::readFigure(texts[i], 0, rate.highest, ',').problem;
        if (!result.problems[i].empty() && result.refused.empty()) result.refused = rate.label;
        const double* typed = std::get_if<double>(&reading);
        result.patch[rate.key] = JSONValue::number(typed ? *typed : rate.fallback);
    }
    if (!result.refused.empty()) result.patch.clear();
    return result;
}

ApiCostCard::ApiCostCard(settings::SettingsCardContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("qv.settings.apiCost"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);
    month_ = design::plainTextLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this);
    column->addWidget(month_);
    auto* report = new design::GhostButton(QStringLiteral("The month's usage, call by call"),
                                           QStringLiteral("chevron.right"), std::nullopt, this);
    connect(report, &QAbstractButton::clicked, this,
            [this] { context_.page.openPage(QString::fromLatin1(pageid::usage)); });
    column->addWidget(report, 0, Qt::AlignLeft);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const ApiCostRate& rate = apiCostRates()[i];
        QWidget* well = nullptr;
        auto* box = design::formTextField(QString::fromUtf8(rate.placeholder), &well, this);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setAccessibleName(QString::fromUtf8(rate.label));
        well->setMaximumWidth(kCostBoxWidth);
        // Filling blocks the box's signals: any other change is the member's.
        connect(box, &QLineEdit::textChanged, this, [this] { edited_ = true; });
        column->addWidget(design::formRow(QString::fromUtf8(rate.label), well, this));
        boxes_[i] = box;
        notes_[i] = settings::adminFieldNote(box, column, this);
        notes_[i]->setAlignment(Qt::AlignRight);
    }
    auto* save = new design::QVBtn(
        QStringLiteral("Save rates"), design::QVBtnKind::plain, [this] { this->save(); }, this);
    save->setObjectName(QStringLiteral("qv.settings.apiCost.save"));
    column->addWidget(save, 0, Qt::AlignLeft);
    auto* pricing = new design::GhostButton(QStringLiteral("Tesla pricing · compare with your saved rates"), {},
                                            std::nullopt, this);
    connect(pricing, &QAbstractButton::clicked, this,
            [] { design::openLink(QUrl(QString::fromLatin1(kPricingPage))); });
    column->addWidget(pricing, 0, Qt::AlignLeft);
    // The people and the report change together; neither replaces what the
    // member typed and has not saved.
    connect(&context_.state, &settings::SettingsState::adminChanged, this, [this] {
        if (!saving_ && !edited_) fill();
    });
    fill();
}

void ApiCostCard::fill() {
    const auto& usage = context_.state.usage();
    if (!usage) return;
    const QString month = usage->month ? QString::fromStdString(*usage->month) : QStringLiteral("This month");
    month_->setSourceText(month + QStringLiteral(" \u00b7 UTC"));
    const auto& settings = context_.state.settings();
    const auto texts =
        apiCostTexts(*usage, settings ? settings->api_usd_per_1k_signals : std::nullopt, localeDecimalSeparator());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setText(QString::fromStdString(texts[i]));
    }
}

void ApiCostCard::save() {
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < boxes_.size(); ++i) texts[i] = boxes_[i]->text().toStdString();
    const ApiCostPatch built = apiCostPatch(texts);
    for (std::size_t i = 0; i < notes_.size(); ++i) settings::showFieldProblem(notes_[i], built.problems[i]);
    if (!built.refused.empty()) return;  // each box says why
    settings::SettingsSaver::Words words;
    words.success = QString();  // said once the report was read again
    words.failurePrefix = QStringLiteral("Could not save usage rates: ");
    QPointer<ApiCostCard> self(this);
    context_.saver.savePatch(built.patch, words, [self] {
        if (!self) return;
        self->saving_ = true;
        self->context_.state.reloadUsage(
            [self](std::exception_ptr error) {
                if (!self) return;
                if (!error) self->edited_ = false;  // what the boxes hold is saved
                if (error)
                    self->context_.saver.toastError(QStringLiteral("Could not save usage rates: "), error);
                else
                    self->context_.saver.toast(QStringLiteral("Rates saved"), false);
            },
            [self] {
                // Also a read a session change dropped: later reports fill the boxes again.
                if (self) self->saving_ = false;
            });
    });
}

}  // namespace qv::app::pages
