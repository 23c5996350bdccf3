#include "app/diagnosis/TyresCard.h"

#include <QVBoxLayout>
#include <algorithm>

#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagRowsCard.h"
#include "app/diagnosis/DiagText.h"
#include "app/diagnosis/DiagnosisReadings.h"
#include "app/kit/CardTitle.h"
#include "app/kit/TyreMap.h"
#include "core/fields/ReadingText.h"
#include "core/model/DiagnosisAssembly.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kTyresSpacing = 12;
const QString kTyresTitle = QStringLiteral("Tyres");

}  // namespace

TyresCard::TyresCard(QWidget* parent) : design::Card(true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTyresSpacing);
    title_ = new design::QVCardTitle(kTyresTitle, std::nullopt, this);
    column->addWidget(title_);
    map_ = new design::TyreMap(this);
    column->addWidget(map_);
    advice_ = diagCapsLabel(
        QStringLiteral("Compare with the recommended pressure when the tyres are cold."), design::type::kCallout,
        QFont::Normal, [] { return design::idleGrey(); }, this);
    advice_->setWordWrap(true);
    advice_->hide();
    column->addWidget(advice_);
    setAccessibleName(kTyresTitle);
}

void TyresCard::setContent(const DiagnosisInputs& in, const std::vector<design::TyreReading>& tyres) {
    const double front = coldReference(in, true);
    const double rear = coldReference(in, false);
    const auto settings = in.settings;
    std::string reference = fields::formatFieldValue("TpmsPressureFl", settings, front);
    if (front != rear)
        reference += " front \u00b7 " + fields::formatFieldValue("TpmsPressureRl", settings, rear) + " rear";
    setCardTitle(title_, kTyresTitle, QString::fromStdString("cold reference " + reference));

    Shown shown{tyres, settings, design::prefersLargeText()};
    if (shown_ != shown) {
        design::TyreMapContent content;
        content.tyres = tyres;
        content.unit = in.units().pressure;
        const auto inUnit = [settings](double bar, int digits) {
            return formatDecimalTrimmed(fields::serverValueToUserUnits("TpmsPressureFl", settings, bar).value, digits);
        };
        content.pressure = [inUnit](double bar) { return inUnit(bar, 1); };
        content.delta = [inUnit](double bar) { return inUnit(bar, 2); };
        content.largeText = shown.largeText;
        map_->setContent(std::move(content));
        shown_ = std::move(shown);
    }
    const bool off = std::any_of(tyres.begin(), tyres.end(), [](const auto& t) {
        return t.tone == design::TyreTone::Warn || t.tone == design::TyreTone::Crit;
    });
    if (advice_->isHidden() == off) advice_->setVisible(off);
}

}  // namespace qv::app::pages
