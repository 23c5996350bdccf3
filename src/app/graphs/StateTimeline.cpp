#include "app/graphs/StateTimeline.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/graphs/GraphsLook.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {
namespace {

constexpr int kBarHeight = 22;
constexpr int kLegendSwatch = 8;
constexpr int kLegendSpacing = 16;

qreal barRadius(design::Appearance appearance) {
    switch (appearance) {
        case design::Appearance::Space:
            return 6;
        case design::Appearance::Art:
            return 4;
        default:
            return 7;
    }
}

// A square of the state's colour before its name.
class LegendSwatch : public QWidget {
public:
    LegendSwatch(fields::CarStateTone tone, QWidget* parent) : QWidget(parent), tone_(tone) {
        setFixedSize(kLegendSwatch, kLegendSwatch);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(stateColor(tone_).resolved());
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    fields::CarStateTone tone_;
};

}  // namespace

StateTimelineBar::StateTimelineBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StateTimelineBar::setSegments(std::vector<fields::StateSegment> segments) {
    segments_ = std::move(segments);
    update();
}

QSize StateTimelineBar::sizeHint() const { return {200, kBarHeight}; }

void StateTimelineBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = barRadius(design::currentAppearance());
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(clip);
    painter.fillRect(rect(), stateColor(fields::CarStateTone::unknown).resolved());
    qreal x = 0;
    for (const auto& segment : segments_) {
        const qreal span = std::max(width() * segment.frac, 1.0);
        painter.fillRect(QRectF(x, 0, span, height()), stateColor(fields::carStateTone(segment.state)).resolved());
        x += span;
    }
}

StateTimelineCard::StateTimelineCard(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Vehicle state timeline"), std::nullopt, this));
    bar_ = new StateTimelineBar(this);
    column->addWidget(bar_);
    empty_ = graphLabel(
        QStringLiteral("No state changes recorded in this range."), design::type::kCaption, QFont::Normal,
        [] { return design::mutedInk(); }, this);
    column->addWidget(empty_);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(kLegendSpacing);
    const std::pair<fields::CarStateTone, const char*> items[] = {{fields::CarStateTone::online, "Online"},
                                                                  {fields::CarStateTone::asleep, "Asleep"},
                                                                  {fields::CarStateTone::offline, "Offline"}};
    for (const auto& [tone, name] : items) {
        auto* item = new QHBoxLayout;
        item->setSpacing(6);
        item->addWidget(new LegendSwatch(tone, this));
        item->addWidget(graphLabel(
            QString::fromLatin1(name), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); },
            this));
        legend->addLayout(item);
    }
    legend->addStretch(1);
    column->addLayout(legend);
    setSegments(std::nullopt);
}

void StateTimelineCard::setSegments(const std::optional<std::vector<fields::StateSegment>>& segments) {
    const bool shown = segments && !segments->empty();
    bar_->setVisible(shown);
    empty_->setVisible(!shown);
    bar_->setSegments(shown ? *segments : std::vector<fields::StateSegment>{});
}

bool StateTimelineCard::barShown() const { return !bar_->isHidden(); }

}  // namespace qv::app::pages
