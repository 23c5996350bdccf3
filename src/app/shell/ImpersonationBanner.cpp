#include "app/shell/ImpersonationBanner.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"
#include "core/model/Account.h"
#include "core/model/User.h"

namespace qv::app::shell {

namespace {
using namespace qv::design;

constexpr qreal kCaptionSize = design::type::kEyebrow;
constexpr qreal kSymbolFontSize = 13;
constexpr int kSpacing = 10;
constexpr int kImpersonationBannerPadX = 14;
constexpr int kImpersonationBannerPadY = 8;

Color impersonationInk() { return design::titleInk(); }
Color impersonationFill() { return design::wellFill(); }

// Borderless: only the title, in the banner's ink.
class ReturnButton : public QAbstractButton {
public:
    explicit ReturnButton(QWidget* parent) : QAbstractButton(parent) {
        setText(QStringLiteral("Return to admin"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        repaintOnAppearanceChange(this);
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(captionFont());
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2,
                static_cast<int>(std::ceil(metrics.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(captionFont());
        QColor ink = impersonationInk().resolved();
        if (isDown()) ink.setAlphaF(ink.alphaF() * 0.6);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    QFont captionFont() const { return themedFont(FontDesign::Default, kCaptionSize, QFont::Bold); }
};
}  // namespace

ImpersonationBanner::ImpersonationBanner(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model), stops_(model, this) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kImpersonationBannerPadX, kImpersonationBannerPadY, kImpersonationBannerPadX,
                            kImpersonationBannerPadY);
    row->setSpacing(kSpacing);
    row->addWidget(new SymbolView(
                       QStringLiteral("person.crop.circle.badge.exclamationmark"), kSymbolFontSize,
                       [] { return impersonationInk().resolved(); }, this),
                   0, Qt::AlignVCenter);
    label_ = new StyledLabel(
        {}, [] { return TextStyle{themedFont(FontDesign::Default, kCaptionSize, QFont::DemiBold)}; },
        [] { return impersonationInk(); }, this);
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    returnButton_ = new ReturnButton(this);
    row->addWidget(returnButton_, 0, Qt::AlignVCenter);
    connect(returnButton_, &QAbstractButton::clicked, this, &ImpersonationBanner::returnToAdmin);
    repaintOnAppearanceChange(this);

    connect(&model_, &AppModel::summaryChanged, this, &ImpersonationBanner::follow);
    connect(&model_, &AppModel::userChanged, this, &ImpersonationBanner::follow);
    follow();
}

ImpersonationBanner::~ImpersonationBanner() = default;

QString ImpersonationBanner::text() const {
    const auto& user = model_.user();
    const QString email = user && user->email ? QString::fromStdString(*user->email) : QStringLiteral("user");
    return QStringLiteral("Viewing as ") + email;
}

void ImpersonationBanner::follow() {
    const auto& summary = model_.summary();
    label_->setSourceText(text());
    setVisible(summary && summary->impersonated_by.has_value());
}

void ImpersonationBanner::returnToAdmin() { stops_.stop(); }

void ImpersonationBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), impersonationFill().resolved());
}

}  // namespace qv::app::shell
