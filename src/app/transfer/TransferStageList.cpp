#include "app/transfer/TransferStageList.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/design/Icons.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"

namespace qv::app::pages::transfer {
namespace {

namespace stagesize = qv::design::transfer::size;
namespace stagetone = qv::design::transfer;

constexpr qreal kMarker = 24;
constexpr qreal kRowGap = 16;
constexpr qreal kTextLeft = kMarker + 14;
constexpr qreal kBlockWidth = 420;
constexpr int kStageFrameMs = 16;

QFont stageTitleFont(StageState state) {
    return design::themedFont(design::FontDesign::Default, stagesize::kRow,
                              state == StageState::active ? QFont::DemiBold : QFont::Medium);
}
QFont stageCaptionFont() { return design::themedFont(design::FontDesign::Default, stagesize::kNote, QFont::Medium); }

QColor stageTitleColor(StageState state) {
    if (state == StageState::failed) return stagetone::alertText();
    if (state == StageState::waiting) return stagetone::waitingText();
    return stagetone::primaryText();
}

double stageSeconds(const QElapsedTimer& clock) { return clock.isValid() ? double(clock.elapsed()) / 1000 : 0; }

}  // namespace

TransferStageList::TransferStageList(QWidget* parent) : QWidget(parent), gate_(this), pulse_(this) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frames_.setInterval(kStageFrameMs);
    connect(&frames_, &QTimer::timeout, this, &TransferStageList::step);
    connect(&gate_, &design::MotionGate::liveChanged, this, &TransferStageList::follow);
    connect(&pulse_, &design::AmbientHold::runningChanged, this, &TransferStageList::follow);
}

TransferStageList::~TransferStageList() {
    disconnect(&gate_, nullptr, this, nullptr);
    disconnect(&pulse_, nullptr, this, nullptr);
}

StageState TransferStageList::stateOf(int index, int current, bool failed) {
    if (failed && index == current) return StageState::failed;
    if (index < current) return StageState::done;
    if (index == current) return StageState::active;
    return StageState::waiting;
}

void TransferStageList::show(const std::vector<TransferStage>& stages, int current, bool failed) {
    if (stages_ == stages && current_ == current && failed_ == failed) return;
    const bool sameList = stages_.size() == stages.size() &&
                          std::equal(stages_.begin(), stages_.end(), stages.begin(),
                                     [](const TransferStage& a, const TransferStage& b) { return a.id == b.id; });
    // Rows that turned done grow their check in; a new list simply shows.
    if (sameList && current > current_ && gate_.live()) {
        grownFrom_ = std::max(current_, 0);
        growClock_.start();
    }
    const int captionBefore = captionRow();
    const QString textBefore = shownCaption();
    if (!sameList || current != current_) pulseClock_.invalidate();
    if (current != current_ || failed != failed_ || !sameList) pulse_.renew();
    stages_ = stages;
    current_ = current;
    failed_ = failed;
    // A caption on a new row comes in; one that stays counts its digits to the new number.
    const int captionAfter = captionRow();
    if (captionAfter >= 0 && captionAfter != captionBefore && gate_.live()) captionClock_.start();
    const auto from = motion::firstNumber(textBefore);
    const auto to = motion::firstNumber(captionText());
    if (captionAfter >= 0 && captionAfter == captionBefore && from && to && *from != *to && gate_.live()) {
        countFrom_ = *from;
        countTo_ = *to;
        countClock_.start();
    } else if (captionAfter != captionBefore || !to) {
        countClock_.invalidate();
    }
    const bool anyActive = current_ >= 0 && current_ < int(stages_.size()) && !failed_;
    pulse_.setWanted(anyActive);
    follow();
    updateGeometry();
    update();
}

int TransferStageList::captionRow() const {
    for (int i = 0; i < int(stages_.size()); ++i) {
        const StageState state = stateOf(i, current_, failed_);
        if (stages_[std::size_t(i)].caption && (state == StageState::active || state == StageState::failed)) return i;
    }
    return -1;
}

QString TransferStageList::captionText() const {
    const int row = captionRow();
    return row < 0 ? QString() : QString::fromStdString(*stages_[std::size_t(row)].caption);
}

QString TransferStageList::shownCaption() const {
    const QString text = captionText();
    if (!countClock_.isValid()) return text;
    return motion::withNumber(text, motion::countedNumber(countFrom_, countTo_, stageSeconds(countClock_)));
}

motion::MarkerFrame TransferStageList::activeMarker() const {
    return pulseClock_.isValid() ? motion::markerFrame(stageSeconds(pulseClock_)) : motion::restingMarker();
}

void TransferStageList::follow() {
    const bool pulsing = pulse_.running();
    if (pulsing && !pulseClock_.isValid()) {
        pulseClock_.start();
    } else if (!pulsing && pulseClock_.isValid()) {
        pulseClock_.invalidate();
        update();
    }
    if (!gate_.live() && (growClock_.isValid() || captionClock_.isValid() || countClock_.isValid())) {
        growClock_.invalidate();
        captionClock_.invalidate();
        countClock_.invalidate();
        update();
    }
    const bool running = pulsing || growClock_.isValid() || captionClock_.isValid() || countClock_.isValid();
    if (running && !frames_.isActive())
        frames_.start();
    else if (!running)
        frames_.stop();
}

void TransferStageList::step() {
    if (growClock_.isValid() && stageSeconds(growClock_) >= motion::kStateSeconds) growClock_.invalidate();
    // A moving caption repaints its row's text; otherwise only the markers move.
    const bool captionMoves = captionClock_.isValid() || countClock_.isValid();
    if (captionClock_.isValid() && stageSeconds(captionClock_) >= motion::kCaptionSeconds) captionClock_.invalidate();
    if (countClock_.isValid() && stageSeconds(countClock_) >= motion::kCaptionSeconds) countClock_.invalidate();
    if (captionMoves) update();
    // Only the markers move: repaint their column, not the texts.
    for (int i = 0; i < int(stages_.size()); ++i) {
        const bool growing = growClock_.isValid() && i >= grownFrom_ && i < current_;
        if (i == current_ || growing) update(markerRect(i).adjusted(-8, -8, 8, 8).toAlignedRect());
    }
    follow();
}

QRectF TransferStageList::markerRect(int index) const {
    const auto rows = layoutRows(width());
    const qreal blockWidth = std::min<qreal>(width(), kBlockWidth);
    const qreal left = (width() - blockWidth) / 2;
    if (index < 0 || index >= int(rows.size())) return {};
    return {left, rows[std::size_t(index)].top, kMarker, kMarker};
}

std::vector<TransferStageList::Row> TransferStageList::layoutRows(qreal width) const {
    std::vector<Row> rows;
    qreal top = 0;
    const qreal textWidth = std::max<qreal>(40, std::min<qreal>(width, kBlockWidth) - kTextLeft);
    for (int i = 0; i < int(stages_.size()); ++i) {
        const StageState state = stateOf(i, current_, failed_);
        const bool last = i + 1 == int(stages_.size());
        qreal height = 2 + QFontMetricsF(stageTitleFont(state)).height();
        QString caption;
        if (stages_[std::size_t(i)].caption && (state == StageState::active || state == StageState::failed)) {
            caption = QString::fromStdString(*stages_[std::size_t(i)].caption);
            height += 3 + QFontMetricsF(stageCaptionFont())
                              .boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, caption)
                              .height();
        }
        height = std::max(height, kMarker);
        if (!last) height += kRowGap;
        rows.push_back({top, height, caption});
        top += height;
    }
    return rows;
}

int TransferStageList::heightForWidth(int width) const {
    const auto rows = layoutRows(width);
    return rows.empty() ? 0 : int(std::ceil(rows.back().top + rows.back().height));
}

QSize TransferStageList::sizeHint() const { return {int(kBlockWidth), heightForWidth(int(kBlockWidth))}; }

void TransferStageList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal blockWidth = std::min<qreal>(width(), kBlockWidth);
    const qreal left = (width() - blockWidth) / 2;
    const auto rows = layoutRows(width());
    const QColor accent = stagetone::accent();
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row& row = rows[std::size_t(i)];
        const StageState state = stateOf(i, current_, failed_);
        const bool last = i + 1 == int(rows.size());
        const QRectF marker(left, row.top, kMarker, kMarker);
        if (!last) {
            QColor line = state == StageState::done ? accent : QColor(stagetone::faintLine());
            if (state == StageState::done) line.setAlphaF(0.55);
            painter.fillRect(QRectF(marker.center().x() - 1, marker.bottom() + 3, 2, row.height - kMarker - 6), line);
        }
        switch (state) {
            case StageState::done: {
                const bool growing = growClock_.isValid() && i >= grownFrom_;
                const double grown = growing ? motion::doneMarkerScale(stageSeconds(growClock_)) : 1.0;
                if (grown <= 0) break;
                painter.save();
                painter.setOpacity(grown);
                const qreal side = kMarker * grown;
                const QRectF face(marker.center().x() - side / 2, marker.center().y() - side / 2, side, side);
                painter.setPen(Qt::NoPen);
                painter.setBrush(accent);
                painter.drawEllipse(face);
                design::Icons::paint(painter, face.adjusted(6 * grown, 6 * grown, -6 * grown, -6 * grown), "checkmark",
                                     stagetone::onAccent());
                painter.restore();
                break;
            }
            case StageState::active: {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(accent, 2));
                painter.drawEllipse(marker.adjusted(1, 1, -1, -1));
                const auto frame = activeMarker();
                QColor dot = accent;
                dot.setAlphaF(frame.dotOpacity);
                painter.setPen(Qt::NoPen);
                painter.setBrush(dot);
                painter.drawEllipse(marker.center(), 5 * frame.dotScale, 5 * frame.dotScale);
                if (frame.haloOpacity > 0) {
                    QColor halo = accent;
                    halo.setAlphaF(0.35 * frame.haloOpacity);
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(QPen(halo, 2));
                    const qreal radius = (kMarker / 2 - 1) * frame.haloScale;
                    painter.drawEllipse(marker.center(), radius, radius);
                }
                break;
            }
            case StageState::waiting:
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(QColor(stagetone::faintLine()), 2));
                painter.drawEllipse(marker.adjusted(1, 1, -1, -1));
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(stagetone::faintLine()));
                painter.drawEllipse(marker.center(), 3, 3);
                break;
            case StageState::failed:
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(stagetone::paletteRed()));
                painter.drawEllipse(marker);
                design::Icons::paint(painter, marker.adjusted(7, 7, -7, -7), "xmark", QColor(stagetone::onRed()));
                break;
        }
        const QFont title = stageTitleFont(state);
        painter.setFont(title);
        painter.setPen(stageTitleColor(state));
        const qreal textLeft = left + kTextLeft;
        const qreal textWidth = std::max<qreal>(40, blockWidth - kTextLeft);
        const qreal titleHeight = QFontMetricsF(title).height();
        painter.drawText(QRectF(textLeft, row.top + 2, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(stages_[std::size_t(i)].title));
        if (!row.caption.isEmpty()) {
            const auto entrance = captionClock_.isValid() ? motion::captionFrame(stageSeconds(captionClock_))
                                                          : motion::EntranceFrame{0, 1};
            painter.save();
            painter.setOpacity(entrance.opacity);
            painter.setFont(stageCaptionFont());
            painter.setPen(state == StageState::failed ? QColor(stagetone::alertText())
                                                       : QColor(stagetone::mutedText()));
            painter.drawText(QRectF(textLeft, row.top + 2 + titleHeight + 3 + entrance.offset, textWidth, 1000),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             i == captionRow() ? shownCaption() : row.caption);
            painter.restore();
        }
    }
}

}  // namespace qv::app::pages::transfer
