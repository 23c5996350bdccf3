#include "app/dashboard/DriveStripView.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTime>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "app/design/CardStyle.h"
#include "app/design/DriveStripColors.h"
#include "app/design/PulseRing.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/kit/AuxPower.h"
#include "app/kit/BrakeFlash.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PowerReadouts.h"
#include "app/kit/PowerReadoutsModel.h"
#include "app/model/AppModel.h"
#include "app/services/Units.h"

namespace qv::app::pages {

namespace {

using design::Appearance;
using design::FontDesign;
namespace type = design::type;

constexpr int kPadX = 16;
constexpr int kStatMinWidth = 96;  // a stat cell's narrowest column
constexpr int kPadY = 14;
constexpr int kDot = 8;
constexpr int kLastReportAgeTickMs = 1000;  // the age reads in seconds below a minute
constexpr int kRestingDotAlpha = 90;        // the dot while nothing is live
constexpr int kPedalWidth = 52;
constexpr int kChipGap = 6;
constexpr int kGroupGap = 10;

qreal stripRadius() {
    const Appearance look = design::currentAppearance();
    return look == Appearance::Space ? 18 : look == Appearance::Art ? 12 : 17;
}

design::Color white(double opacity = 1.0) { return design::Color(design::pureWhite(int(opacity * 255))); }

// White text in a font made again at each change of appearance (Space and
// Art have faces of their own), so the strip never keeps the old one.
enum class StripFace { text, display };

design::StyledLabel* whiteLabel(StripFace face, qreal size, QFont::Weight weight, double opacity, QWidget* parent) {
    auto* label = new design::StyledLabel(
        {},
        [face, size, weight] {
            return design::TextStyle{face == StripFace::display ? design::displayFont(size, weight)
                                                                : design::themedFont(FontDesign::Default, size, weight),
                                     0, false};
        },
        [opacity] { return white(opacity); }, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont chipFont() { return design::themedFont(FontDesign::Default, type::kMicro, QFont::Bold); }
QFont metaFont() { return design::themedFont(FontDesign::Default, type::kCaption, QFont::Medium); }

struct ChipLook {
    QColor fill;
    QColor ink;
};

ChipLook chipLook(const StripChip& chip) {
    switch (chip.kind) {
        case StripChip::Kind::brake:
            return {design::strip::brakeChip(), design::pureWhite()};
        case StripChip::Kind::heater:
            return {design::strip::heaterChip(), design::pureWhite()};
        case StripChip::Kind::hvac:
            return {design::strip::hvacChip(), design::pureWhite()};
        case StripChip::Kind::motor:
        case StripChip::Kind::pack:
            return chip.hot ? ChipLook{design::strip::hotChip(), design::strip::hotChipInk()}
                            : ChipLook{design::pureWhite(46), design::pureWhite()};
    }
    return {};
}

}  // namespace

// ---- ladder --------------------------------------------------------------------

StripLadder::StripLadder(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StripLadder::setReadouts(const StripReadouts& readouts, UnitChoice units) {
    if (readouts == readouts_ && units == units_) return;  // the same answer again: nothing to paint
    readouts_ = readouts;
    units_ = units;
    choose();
    update();
}

int StripLadder::idealWidth(int k) const { return paintCandidate(nullptr, k, 0); }

// Draws candidate k ending at `right` (or only measures it without a painter).
int StripLadder::paintCandidate(QPainter* painter, int k, qreal right) const {
    const auto hidden = ladderHidden(readouts_, k);
    struct Piece {
        enum Kind { metaLine, pedalBar, chipBox } kind;
        QString text;
        StripChip chip{};
        qreal width = 0;
    };
    std::vector<Piece> pieces;
    const QFontMetricsF metaMetrics(metaFont());
    const QFontMetricsF chipMetrics(chipFont());
    if (!hidden.contains("meta")) {
        const QString meta = QString::fromStdString(stripMetaLine(readouts_));
        if (!meta.isEmpty()) pieces.push_back({Piece::metaLine, meta, {}, metaMetrics.horizontalAdvance(meta)});
    }
    if (!hidden.contains("pedal") && readouts_.pedal) pieces.push_back({Piece::pedalBar, {}, {}, kPedalWidth});
    for (const auto& chip : stripChips(readouts_, hidden, units_)) {
        const QString label = QString::fromStdString(chip.label);
        pieces.push_back({Piece::chipBox, label, chip, chipMetrics.horizontalAdvance(label) + 12});
    }
    qreal total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) total += pieces[i].width + (i ? kChipGap : 0);
    if (!painter) return int(std::ceil(total));
    qreal x = right - total;
    const qreal mid = height() / 2.0;
    for (const auto& piece : pieces) {
        if (piece.kind == Piece::metaLine) {
            painter->setFont(metaFont());
            painter->setPen(design::pureWhite(140));
            painter->drawText(QRectF(x, 0, piece.width + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, piece.text);
        } else if (piece.kind == Piece::pedalBar) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(design::pureWhite(56));
            painter->drawRoundedRect(QRectF(x, mid - 2, kPedalWidth, 4), 2, 2);
            painter->setBrush(design::pureWhite());
            painter->drawRoundedRect(QRectF(x, mid - 2, kPedalWidth * *readouts_.pedal / 100, 4), 2, 2);
        } else {
            const ChipLook look = chipLook(piece.chip);
            const QRectF box(x, mid - 8.5, piece.width, 17);
            painter->setPen(Qt::NoPen);
            painter->setBrush(look.fill);
            painter->drawRoundedRect(box, 5, 5);
            painter->setFont(chipFont());
            painter->setPen(look.ink);
            painter->drawText(box, Qt::AlignCenter, piece.text);
        }
        x += piece.width + kChipGap;
    }
    return int(std::ceil(total));
}

void StripLadder::choose() {
    candidate_ = 7;
    for (int k = 0; k < 8; ++k) {
        if (idealWidth(k) <= width()) {
            candidate_ = k;
            break;
        }
    }
}

QSize StripLadder::sizeHint() const { return {idealWidth(0), 20}; }

void StripLadder::resizeEvent(QResizeEvent*) { choose(); }

void StripLadder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCandidate(&painter, candidate_, width());
}

// ---- strip ---------------------------------------------------------------------

DriveStripView::DriveStripView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(QStringLiteral("Opens this drive on the Drives tab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
    column->setSpacing(kGroupGap);

    auto* top = new QHBoxLayout;
    top->setSpacing(kGroupGap);
    top->setContentsMargins(0, 0, 0, 0);
    dot_ = new QWidget(this);
    dot_->setFixedSize(kDot, kDot);
    dot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pulse_ = new design::PulseRing(dot_, 2.2);
    speed_ = whiteLabel(StripFace::display, type::kHeroTitleNarrow, QFont::Bold, 1, this);
    unit_ = whiteLabel(StripFace::text, type::kBody, QFont::DemiBold, 0.6, this);
    ladder_ = new StripLadder(this);
    top->addWidget(dot_, 0, Qt::AlignVCenter);
    top->addWidget(speed_, 0, Qt::AlignBaseline);
    top->addWidget(unit_, 0, Qt::AlignBaseline);
    top->addWidget(ladder_, 1, Qt::AlignVCenter);
    column->addLayout(top);

    pill_ = new QWidget(this);
    pill_->setObjectName(QStringLiteral("destinationPill"));
    auto* pill = new QHBoxLayout(pill_);
    pill->setContentsMargins(10 + 30, 7, 10, 7);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    destName_ = whiteLabel(StripFace::text, type::kBody, QFont::DemiBold, 1, pill_);
    destLine_ = whiteLabel(StripFace::text, type::kCaption, QFont::Normal, 0.65, pill_);
    names->addWidget(destName_);
    names->addWidget(destLine_);
    auto* arrivals = new QVBoxLayout;
    arrivals->setSpacing(1);
    arrival_ = whiteLabel(StripFace::text, type::kFootnote, QFont::Medium, 0.85, pill_);
    arrivalCharge_ = whiteLabel(StripFace::text, type::kCaption, QFont::Normal, 0.65, pill_);
    arrival_->setAlignment(Qt::AlignRight);
    arrivalCharge_->setAlignment(Qt::AlignRight);
    arrivals->addWidget(arrival_);
    arrivals->addWidget(arrivalCharge_);
    pill->addLayout(names, 1);
    pill->addLayout(arrivals);
    column->addWidget(pill_);

    lower_ = new QGridLayout;
    lower_->setHorizontalSpacing(24);
    lower_->setVerticalSpacing(kGroupGap);
    bars_ = new design::DriveBars(this);
    stats_ = new QWidget(this);
    statsGrid_ = new QGridLayout(stats_);
    statsGrid_->setContentsMargins(0, 2, 0, 0);
    statsGrid_->setHorizontalSpacing(12);
    statsGrid_->setVerticalSpacing(9);
    column->addLayout(lower_);

    flash_ = new design::BrakeFlashLayer(this, stripRadius);
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The one child that takes clicks: the driving view over the whole window.
    fullScreen_ = new design::GhostButton(QStringLiteral("Full screen"),
                                          QStringLiteral("arrow.up.left.and.arrow.down.right"), white(0.85), this);
    fullScreen_->setObjectName(QStringLiteral("qv.stripFullScreen"));
    fullScreen_->setAccessibleName(QStringLiteral("Open the full-screen drive view"));
    connect(fullScreen_, &QAbstractButton::clicked, this, &DriveStripView::fullScreenRequested);
    top->addWidget(fullScreen_, 0, Qt::AlignVCenter);
    // The flash lies over everything the strip holds. Raised once here: a
    // raise repaints the whole strip and the page under it, even in place.
    flash_->raise();
    connect(&model_, &AppModel::serverUnreachableChanged, this, &DriveStripView::refresh);
    connect(&model_.drivingView(), &DrivingViewModel::brakeFlashStampChanged, this,
            [this] { flash_->setTrigger(model_.drivingView().brakeFlashStamp()); });
    arrangeStats();
    refresh();
}

void DriveStripView::refresh() {
    const DrivingInfo* driving = model_.driving() ? &*model_.driving() : nullptr;
    const Latest* latest = model_.latest() ? &*model_.latest() : nullptr;
    const UnitChoice units = unitChoiceOf(model_);
    // While the server is out of reach nothing here is live: the dot rests
    // and the drive's time stands at the last reading instead of counting on.
    const bool wasLive = live_;
    live_ = !model_.serverUnreachable();
    if (live_ != wasLive) update(dot_->geometry());
    // A new reading keeps the dot pulsing; the same one again lets it rest.
    if (driving && driving->lastReadAt != shownReadAt_) {
        shownReadAt_ = driving->lastReadAt;
        pulse_->renew();
    }
    double nowMs = model_.now() * 1000;
    if (!live_ && driving && driving->lastReadAt) nowMs = std::min(nowMs, *driving->lastReadAt);

    pulse_->setPeriod(pulsePeriod(driving));
    pulse_->setVisible(live_ && dot_->isVisible());
    speed_->setSourceText(QString::fromStdString(stripSpeedNumber(driving, units)));
    unit_->setSourceText(QString::fromStdString(stripSpeedUnit(units)));
    ladder_->setReadouts(stripReadouts(latest, driving, nowMs), units);

    const bool verbose = pill_->width() > 420;
    const DestinationTexts destination = destinationTexts(driving, units, verbose);
    if (destination.hasDestination) {
        destName_->setSourceText(QString::fromStdString(destination.name));
        std::string line = destination.distance;
        if (!destination.delay.empty()) line += (line.empty() ? "" : " · ") + destination.delay;
        destLine_->setSourceText(QString::fromStdString(line));
        destLine_->setVisible(true);
        QString arrival;
        if (destination.arrivalPrefix && destination.arrivalMinutes)
            arrival = QString::fromStdString(
                *destination.arrivalPrefix +
                arrivalClock(double(QDateTime::currentMSecsSinceEpoch()), *destination.arrivalMinutes));
        arrival_->setSourceText(arrival);
        arrivalCharge_->setSourceText(QString::fromStdString(destination.arrivalCharge.value_or("")));
    } else {
        destName_->setSourceText(QStringLiteral("No destination set"));
        destLine_->setVisible(false);
        arrival_->setSourceText({});
        arrivalCharge_->setSourceText({});
    }

    bars_->setState(driving ? driving->power : std::nullopt, design::powerBarScale(driving), latest, true,
                    design::auxPowerFromSignals(latest), false);
    cells_ = thisDriveCells(driving, latest, units, wide_, nowMs);
    arrangeStats();
}

void DriveStripView::arrangeStats() {
    const int inner = width() - 2 * kPadX;
    const int barsWidth = std::max(120, int((inner - 24) * 0.42));
    // Five columns when wide, as long as each keeps room for a figure like "148 Wh/km".
    const int columns =
        wide_ ? std::clamp((inner - barsWidth - 24) / kStatMinWidth, 3, 5) : std::max(1, inner / kStatMinWidth);
    const StatsArrangement arrangement{cells_.size(), columns, barsWidth, wide_};
    if (arranged_ == arrangement) {
        // A new reading in the same grid: only the texts change, nothing is rebuilt.
        for (std::size_t i = 0; i < cells_.size(); ++i) showCell(i);
        return;
    }
    arranged_ = arrangement;
    // The cells are kept and only placed anew: one freed here could still
    // have its queued show or a layout pass on the way (a resize brings this
    // about from inside such a pass). Cells no longer needed go later.
    while (QLayoutItem* item = statsGrid_->takeAt(0)) delete item;
    while (cellLabels_.size() > cells_.size()) {
        QWidget* cell = cellLabels_.back().first->parentWidget();
        cell->hide();
        cell->deleteLater();
        cellLabels_.pop_back();
    }
    lower_->removeWidget(bars_);
    lower_->removeWidget(stats_);
    while (cellLabels_.size() < cells_.size()) {
        auto* cell = new QWidget(stats_);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(1);
        auto* value = whiteLabel(StripFace::display, type::kInput, QFont::DemiBold, 1, cell);
        auto* caption = new design::StyledLabel(
            {},
            [] {
                return design::TextStyle{design::themedFont(FontDesign::Default, type::kBadge, QFont::DemiBold), 0.7,
                                         true};
            },
            [] { return white(0.5); }, cell);
        caption->setTextFormat(Qt::PlainText);
        stack->addWidget(value);
        stack->addWidget(caption);
        cellLabels_.emplace_back(value, caption);
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        showCell(i);
        statsGrid_->addWidget(cellLabels_[i].first->parentWidget(), int(i) / columns, int(i) % columns);
    }
    for (int c = 0; c < 5; ++c) statsGrid_->setColumnStretch(c, c < columns ? 1 : 0);
    if (wide_) {
        lower_->addWidget(bars_, 0, 0, Qt::AlignTop);
        lower_->addWidget(stats_, 0, 1);
        bars_->setFixedWidth(barsWidth);
    } else {
        bars_->setMinimumWidth(0);
        bars_->setMaximumWidth(QWIDGETSIZE_MAX);
        lower_->addWidget(bars_, 0, 0);
        lower_->addWidget(stats_, 1, 0);
    }
}

void DriveStripView::showCell(std::size_t index) {
    const auto& [value, caption] = cellLabels_[index];
    value->setSourceText(QString::fromStdString(cells_[index].value));
    caption->setSourceText(QString::fromStdString(cells_[index].label));
    QWidget* cell = value->parentWidget();
    const QString about = QString::fromStdString(cells_[index].about);
    if (cell->accessibleDescription() == about) return;
    cell->setAccessibleDescription(about);
    cell->setToolTip(about.isEmpty() ? QString() : design::plainToolTip(about));
}

bool DriveStripView::event(QEvent* event) {
    // The cells let the pointer through to the strip, which opens the drive,
    // so the strip shows the tooltip of the cell under it.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const auto& labels : cellLabels_) {
            const QWidget* cell = labels.first->parentWidget();
            if (!cell->isVisible() || cell->toolTip().isEmpty()) continue;
            if (!QRect(cell->mapTo(this, QPoint()), cell->size()).contains(help->pos())) continue;
            QToolTip::showText(help->globalPos(), cell->toolTip(), this);
            return true;
        }
    }
    return QWidget::event(event);
}

void DriveStripView::resizeEvent(QResizeEvent*) {
    const bool wide = stripIsWide(width());
    if (wide != wide_) {
        wide_ = wide;
        refresh();
    }
}

QString DriveStripView::speedText() const { return speed_->sourceText() + QStringLiteral(" ") + unit_->sourceText(); }

QString DriveStripView::destinationText() const {
    return destName_->sourceText() +
           (destLine_->isVisible() ? QStringLiteral(" ") + destLine_->sourceText() : QString());
}

QStringList DriveStripView::cellTexts() const {
    QStringList texts;
    for (const auto& cell : cells_) texts << QString::fromStdString(cell.label + ": " + cell.value);
    return texts;
}

void DriveStripView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void DriveStripView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool space = design::currentAppearance() == Appearance::Space;
    const qreal radius = stripRadius();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, design::strip::backgroundTop(space));
    fill.setColorAt(1, design::strip::backgroundBottom(space));
    // A frame of the dot's ring exposes a patch around the dot. Where the
    // outline runs straight and its line stays clear of the patch, the strip
    // there is its gradient alone: a rectangle, not the antialiased outline.
    const QRectF exposed(event->rect());
    const QRectF inside = box.adjusted(1, 1, -1, -1);
    if (inside.adjusted(radius, 0, -radius, 0).contains(exposed) ||
        inside.adjusted(0, radius, 0, -radius).contains(exposed)) {
        painter.fillRect(exposed, fill);
    } else {
        painter.setPen(QPen(design::pureWhite(20), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
    }
    // The live dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(live_ ? QColor(design::strip::liveDot()) : design::pureWhite(kRestingDotAlpha));
    painter.drawEllipse(QRectF(dot_->geometry()));
    // The destination pill and its mark.
    const QRectF pill = QRectF(pill_->geometry());
    if (!pill.intersects(exposed)) return;
    const qreal pillRadius = design::CardStyle::innerRadius(design::currentAppearance());
    painter.setBrush(design::pureWhite(15));
    painter.drawRoundedRect(pill, pillRadius, pillRadius);
    const QPointF mark(pill.left() + 20, pill.center().y());
    painter.setBrush(design::pureWhite(217));
    QPainterPath diamond;
    diamond.moveTo(mark + QPointF(0, -7));
    diamond.lineTo(mark + QPointF(7, 0));
    diamond.lineTo(mark + QPointF(0, 7));
    diamond.lineTo(mark + QPointF(-7, 0));
    diamond.closeSubpath();
    painter.drawPath(diamond);
}

// ---- last drive ----------------------------------------------------------------

LastDriveView::LastDriveView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* title = new design::StyledLabel(
        QStringLiteral("Last drive"),
        [] {
            return design::TextStyle{design::themedFont(FontDesign::Default, type::kSectionLabel, QFont::DemiBold), 0.6,
                                     true};
        },
        [] { return design::mutedInk(); }, this);
    state_ = new design::StyledLabel(
        {},
        [] {
            return design::TextStyle{design::themedFont(FontDesign::Default, type::kCaption, QFont::Normal), 0, false};
        },
        [] { return design::idleGrey(); }, this);
    state_->setTextFormat(Qt::PlainText);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(state_);
    column->addLayout(header);
    notice_ = new design::StyledLabel(
        {},
        [] {
            return design::TextStyle{design::themedFont(FontDesign::Default, type::kFootnote, QFont::Normal), 0, false};
        },
        [] { return design::idleGrey(); }, this);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    column->addWidget(notice_);
    // The car is out of contact, so nothing else moves the age on.
    auto* ageTick = new QTimer(this);
    ageTick->setInterval(kLastReportAgeTickMs);
    connect(ageTick, &QTimer::timeout, this, [this] {
        if (isVisible() && sinceTold_.isValid()) showNotice(toldAtMs_ + double(sinceTold_.elapsed()));
    });
    ageTick->start();
}

void LastDriveView::setDriving(const DrivingInfo* driving, double nowMs) {
    driving_ = driving ? std::optional(*driving) : std::nullopt;
    toldAtMs_ = nowMs;
    sinceTold_.start();
    const QString state = QString::fromStdString(lastDriveState(driving));
    if (state_->sourceText() != state) state_->setSourceText(state);
    showNotice(nowMs);
}

void LastDriveView::showNotice(double nowMs) {
    const QString notice = QString::fromStdString(lastDriveNotice(driving_ ? &*driving_ : nullptr, nowMs));
    if (notice_->sourceText() != notice) notice_->setSourceText(notice);
}

QString LastDriveView::noticeText() const { return notice_->sourceText(); }

}  // namespace qv::app::pages
