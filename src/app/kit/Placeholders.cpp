#include "app/kit/Placeholders.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/CardStyle.h"
#include "app/design/Colors.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr qreal kBarRadius = 5;
constexpr int kCardSpacing = 11;
constexpr int kTitleWidth = 96;
constexpr int kTitleHeight = 10;
constexpr int kPlaceholdersRowHeight = 13;
constexpr int kShortRowWidth = 150;
constexpr int kPulseHalfCycleMs = 850;
constexpr qreal kDimOpacity = 0.5;
}  // namespace

SkeletonBar::SkeletonBar(std::optional<int> width, int height, QWidget* parent) : QWidget(parent), width_(width) {
    setFixedHeight(height);
    if (width) setMaximumWidth(*width);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

QSize SkeletonBar::sizeHint() const { return QSize(width_.value_or(0), height()); }

void SkeletonBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::wellFill()));
    painter.drawRoundedRect(QRectF(rect()), kBarRadius, kBarRadius);
}

SkeletonPulse::SkeletonPulse(QWidget* placeholder)
    : QObject(placeholder),
      placeholder_(placeholder),
      effect_(new QGraphicsOpacityEffect(placeholder)),
      animation_(new QPropertyAnimation(effect_, "opacity", this)) {
    effect_->setOpacity(1);
    placeholder->setGraphicsEffect(effect_);
    placeholder->setAccessibleName(QStringLiteral("Loading"));
    animation_->setStartValue(1.0);
    animation_->setKeyValueAt(0.5, kDimOpacity);
    animation_->setEndValue(1.0);
    animation_->setDuration(2 * kPulseHalfCycleMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    animation_->setLoopCount(-1);
    connect(&SystemPrefs::instance(), &SystemPrefs::reduceMotionChanged, this, &SkeletonPulse::follow);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &SkeletonPulse::follow);
    placeholder->installEventFilter(this);
    follow();
}

bool SkeletonPulse::running() const { return animation_->state() == QAbstractAnimation::Running; }

bool SkeletonPulse::eventFilter(QObject* watched, QEvent* event) {
    if (watched == placeholder_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) follow();
    return QObject::eventFilter(watched, event);
}

void SkeletonPulse::follow() {
    dim_ = active(SystemPrefs::instance().reduceMotion(), QGuiApplication::applicationState() == Qt::ApplicationActive,
                  placeholder_->isVisible());
    if (dim_) {
        if (animation_->state() != QAbstractAnimation::Running) animation_->start();
        return;
    }
    animation_->stop();
    effect_->setOpacity(1);
}

SkeletonCard::SkeletonCard(int rows, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card(true);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    column->setSpacing(kCardSpacing);
    column->addWidget(new SkeletonBar(kTitleWidth, kTitleHeight), 0, Qt::AlignLeft);
    rows = std::max(rows, 0);
    for (int i = 0; i < rows; ++i) {
        bool last = i == rows - 1;
        // The short last row stands at the leading edge, not centred in the card.
        column->addWidget(
            new SkeletonBar(last ? std::optional<int>(kShortRowWidth) : std::nullopt, kPlaceholdersRowHeight), 0,
            last ? Qt::AlignLeft : Qt::Alignment());
    }
}

}  // namespace qv::design
