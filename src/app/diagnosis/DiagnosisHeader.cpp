#include "app/diagnosis/DiagnosisHeader.h"

#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/diagnosis/HeaderRule.h"
#include "app/kit/Badges.h"
#include "app/kit/FeedBadge.h"
#include "app/kit/FlowLayout.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

using design::QVTone;

constexpr qreal kTitleTracking = -0.91;
constexpr qreal kArtTitleTracking = 0.2;
const QString kUnreachableBadge = QStringLiteral("Server unreachable");

void setBadge(design::QVBadge* badge, const QString& text, QVTone tone) {
    if (badge->text() != text) badge->setText(text);
    if (badge->tone() != tone) badge->setTone(tone);
}

QVTone stateTone(const std::string& state) {
    return state == "online" ? QVTone::Good : state == "offline" ? QVTone::Critical : QVTone::Neutral;
}

}  // namespace

DiagnosisHeader::DiagnosisHeader(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Diagnosis"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 4, 2, 18);
    column->setSpacing(9);
    column->addWidget(new design::StyledLabel(
        QStringLiteral("Diagnosis"),
        [] {
            const auto look = design::currentAppearance();
            return design::TextStyle{design::displayFont(design::type::kDiagnosisTitle, QFont::Bold),
                                     look == design::Appearance::Art     ? kArtTitleTracking
                                     : look == design::Appearance::Space ? 0
                                                                         : kTitleTracking,
                                     look == design::Appearance::Art};
        },
        [] { return design::titleInk(); }, this));
    badges_ = new QWidget(this);
    flow_ = new design::FlowLayout(badges_, design::FlowSpec{6, 6});
    column->addWidget(badges_);
    new HeaderRule(this);
}

// While the server answers: how the data arrive and the car's state; while
// it does not, nothing here is live: the car's state is only the last one heard.
void DiagnosisHeader::arrange(bool reachable) {
    while (auto* item = flow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    reachable_ = reachable;
    health_ = nullptr;
    if (reachable) {
        feed_ = new design::FeedBadge(std::nullopt, std::nullopt, badges_);
        state_ = new design::QVBadge(QString(), QVTone::Neutral, true, badges_);
        flow_->addWidget(feed_);
    } else {
        feed_ = nullptr;
        auto* unreachable = new design::QVBadge(kUnreachableBadge, QVTone::Warning, false, badges_);
        unreachable->setObjectName(QStringLiteral("qv.diagnosis.unreachable"));
        unreachable->setToolTip(QStringLiteral("Quorvel can\u2019t reach your server. It tries again on its own."));
        flow_->addWidget(unreachable);
        state_ = new design::QVBadge(QString(), QVTone::Neutral, false, badges_);
    }
    flow_->addWidget(state_);
}

void DiagnosisHeader::setContent(const DiagnosisInputs& in) {
    if (reachable_ != in.serverReachable) arrange(in.serverReachable);
    const std::string state = in.car && in.car->state ? *in.car->state : "unknown";
    if (feed_) {
        const std::optional<Vehicle> car = in.car ? std::optional(*in.car) : std::nullopt;
        if (feed_->state() != design::feedBadgeState(car, in.streaming())) feed_->setVehicle(car, in.streaming());
        setBadge(state_, QString::fromStdString(state), stateTone(state));
    } else {
        setBadge(state_, QStringLiteral("last known: ") + QString::fromStdString(state), QVTone::Neutral);
    }
    if (in.battery && in.battery->percent) {
        const QString text = QString::fromStdString("Battery health " + formatNumber(*in.battery->percent, 1) + "%");
        if (!health_) {
            health_ = new design::QVBadge(text, QVTone::Neutral, false, badges_);
            flow_->addWidget(health_);
        }
        setBadge(health_, text, QVTone::Neutral);
    } else {
        delete health_;
        health_ = nullptr;
    }
}

}  // namespace qv::app::pages
