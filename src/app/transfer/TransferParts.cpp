#include "app/transfer/TransferParts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"

namespace qv::app::pages::transfer {
namespace {

namespace tsize = qv::design::transfer::size;

namespace tone = qv::design::transfer;
using design::FontDesign;
using design::themedFont;

constexpr qreal kMarker = 24;
constexpr qreal kRowGap = 16;
constexpr qreal kTextLeft = kMarker + 14;

QFont titleFont(StageState state) {
    return themedFont(FontDesign::Default, tsize::kRow, state == StageState::active ? QFont::DemiBold : QFont::Medium);
}
QFont captionFont() { return themedFont(FontDesign::Default, tsize::kNote, QFont::Medium); }

QColor titleColor(StageState state) {
    if (state == StageState::failed) return tone::alertText();
    if (state == StageState::waiting) return tone::waitingText();
    return tone::primaryText();
}

}  // namespace

// ---- the ring ------------------------------------------------------------

TransferRing::TransferRing(qreal size, qreal line, QWidget* parent) : QWidget(parent), size_(size), line_(line) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TransferRing::show(double progress, const QString& glyph, bool done, bool failed) {
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    glyph_ = glyph;
    done_ = done;
    failed_ = failed;
    setAccessibleName(accessibleText());
    update();
}

QString TransferRing::accessibleText() const {
    if (done_) return QStringLiteral("Finished");
    if (failed_) return QStringLiteral("Stopped");
    return QString::number(int(std::floor(progress_ * 100))) + QStringLiteral(" percent");
}

QSize TransferRing::sizeHint() const {
    const int side = int(std::ceil(size_ + 34));
    return {side, side};
}

void TransferRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre.x() - size_ / 2, centre.y() - size_ / 2, size_, size_);
    const QColor arcColor = failed_ ? QColor(tone::paletteRed()) : QColor(tone::accent());

    if (!done_ && !failed_) {
        QPen orbit(QColor(tone::faintLine()), 1, Qt::CustomDashLine, Qt::FlatCap);
        orbit.setDashPattern({2, 7});
        painter.setPen(orbit);
        painter.drawEllipse(circle.adjusted(-14, -14, 14, 14));
    }
    painter.setPen(QPen(QColor(tone::track()), line_, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);

    const double shown = done_ ? 1.0 : progress_;
    if (shown >= 0.01) {
        QConicalGradient gradient(centre, 90);
        QColor faint = arcColor;
        faint.setAlphaF(0.45);
        const double span = std::max(shown, 0.05);
        gradient.setColorAt(0, arcColor);
        gradient.setColorAt(1 - span, faint);
        gradient.setColorAt(1, arcColor);
        painter.setPen(QPen(QBrush(gradient), line_, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, 90 * 16, -int(std::round(shown * 360 * 16)));
        if (!done_ && !failed_) {
            const double angle = (shown * 360 - 90) * M_PI / 180;
            const QPointF head(centre.x() + std::cos(angle) * size_ / 2, centre.y() + std::sin(angle) * size_ / 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(arcColor);
            painter.drawEllipse(head, (line_ + 5) / 2, (line_ + 5) / 2);
        }
    }
    if (done_) {
        QColor burst = tone::accent();
        burst.setAlphaF(0.3);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(burst, 3));
        painter.drawEllipse(circle.adjusted(-10, -10, 10, 10));
    }

    // The centre: the symbol, and the percentage while the run is under way.
    const QString symbol = done_     ? QStringLiteral("checkmark")
                           : failed_ ? QStringLiteral("exclamationmark.triangle.fill")
                                     : glyph_;
    const QColor symbolColor = done_     ? QColor(tone::accent())
                               : failed_ ? QColor(tone::paletteRed())
                                         : QColor(tone::secondaryText());
    const qreal symbolSide = design::Icons::sideForFontSize(done_ ? 40 : 22);
    if (done_ || failed_) {
        design::Icons::paint(painter,
                             QRectF(centre.x() - symbolSide / 2, centre.y() - symbolSide / 2, symbolSide, symbolSide),
                             symbol, symbolColor);
        return;
    }
    const QFont number = design::displayFont(tsize::kFigure, QFont::DemiBold);
    const QFont percent = design::displayFont(tsize::kHeadline, QFont::DemiBold);
    const QString digits = QString::number(int(std::floor(progress_ * 100)));
    const QFontMetricsF numberMetrics(number), percentMetrics(percent);
    const qreal textWidth = numberMetrics.horizontalAdvance(digits) + percentMetrics.horizontalAdvance("%");
    const qreal blockHeight = symbolSide + 4 + numberMetrics.height();
    const qreal top = centre.y() - blockHeight / 2;
    design::Icons::paint(painter, QRectF(centre.x() - symbolSide / 2, top, symbolSide, symbolSide), symbol,
                         symbolColor);
    const qreal baseline = top + symbolSide + 4 + numberMetrics.ascent();
    const qreal left = centre.x() - textWidth / 2;
    painter.setFont(number);
    painter.setPen(QColor(tone::primaryText()));
    painter.drawText(QPointF(left, baseline), digits);
    painter.setFont(percent);
    painter.setPen(QColor(tone::mutedText()));
    painter.drawText(QPointF(left + numberMetrics.horizontalAdvance(digits), baseline), QStringLiteral("%"));
}

// ---- the stages ------------------------------------------------------------

TransferStageList::TransferStageList(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

StageState TransferStageList::stateOf(int index, int current, bool failed) {
    if (failed && index == current) return StageState::failed;
    if (index < current) return StageState::done;
    if (index == current) return StageState::active;
    return StageState::waiting;
}

void TransferStageList::show(const std::vector<TransferStage>& stages, int current, bool failed) {
    if (stages_ == stages && current_ == current && failed_ == failed) return;
    stages_ = stages;
    current_ = current;
    failed_ = failed;
    updateGeometry();
    update();
}

std::vector<TransferStageList::Row> TransferStageList::layoutRows(qreal width) const {
    std::vector<Row> rows;
    qreal top = 0;
    const qreal textWidth = std::max<qreal>(40, std::min<qreal>(width, 420) - kTextLeft);
    for (int i = 0; i < int(stages_.size()); ++i) {
        const StageState state = stateOf(i, current_, failed_);
        const bool last = i + 1 == int(stages_.size());
        qreal height = 2 + QFontMetricsF(titleFont(state)).height();
        QString caption;
        if (stages_[std::size_t(i)].caption && (state == StageState::active || state == StageState::failed)) {
            caption = QString::fromStdString(*stages_[std::size_t(i)].caption);
            height += 3 + QFontMetricsF(captionFont())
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

QSize TransferStageList::sizeHint() const { return {420, heightForWidth(420)}; }

void TransferStageList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal blockWidth = std::min<qreal>(width(), 420);
    const qreal left = (width() - blockWidth) / 2;
    const auto rows = layoutRows(width());
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row& row = rows[std::size_t(i)];
        const StageState state = stateOf(i, current_, failed_);
        const bool last = i + 1 == int(rows.size());
        const QRectF marker(left, row.top, kMarker, kMarker);
        if (!last) {
            QColor line = state == StageState::done ? QColor(tone::accent()) : QColor(tone::faintLine());
            if (state == StageState::done) line.setAlphaF(0.55);
            painter.fillRect(QRectF(marker.center().x() - 1, marker.bottom() + 3, 2, row.height - kMarker - 6), line);
        }
        switch (state) {
            case StageState::done:
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(tone::accent()));
                painter.drawEllipse(marker);
                design::Icons::paint(painter, marker.adjusted(6, 6, -6, -6), "checkmark", tone::onAccent());
                break;
            case StageState::active:
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(QColor(tone::accent()), 2));
                painter.drawEllipse(marker.adjusted(1, 1, -1, -1));
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(tone::accent()));
                painter.drawEllipse(marker.center(), 5, 5);
                break;
            case StageState::waiting:
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(QColor(tone::faintLine()), 2));
                painter.drawEllipse(marker.adjusted(1, 1, -1, -1));
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(tone::faintLine()));
                painter.drawEllipse(marker.center(), 3, 3);
                break;
            case StageState::failed:
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(tone::paletteRed()));
                painter.drawEllipse(marker);
                design::Icons::paint(painter, marker.adjusted(7, 7, -7, -7), "xmark", QColor(tone::onRed()));
                break;
        }
        const QFont title = titleFont(state);
        painter.setFont(title);
        painter.setPen(titleColor(state));
        const qreal textLeft = left + kTextLeft;
        const qreal textWidth = std::max<qreal>(40, blockWidth - kTextLeft);
        const qreal titleHeight = QFontMetricsF(title).height();
        painter.drawText(QRectF(textLeft, row.top + 2, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(stages_[std::size_t(i)].title));
        if (!row.caption.isEmpty()) {
            painter.setFont(captionFont());
            painter.setPen(state == StageState::failed ? QColor(tone::alertText()) : QColor(tone::mutedText()));
            painter.drawText(QRectF(textLeft, row.top + 2 + titleHeight + 3, textWidth, 1000),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.caption);
        }
    }
}

// ---- buttons and notes -------------------------------------------------------

TransferButton::TransferButton(const QString& title, const QString& symbol, bool prominent,
                               std::function<void()> action, QWidget* parent)
    : QWidget(parent), title_(title), symbol_(symbol), prominent_(prominent), action_(std::move(action)) {
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
}

void TransferButton::press() {
    if (isEnabled() && action_) action_();
}

void TransferButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void TransferButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press();
    else
        QWidget::keyPressEvent(event);
}

void TransferButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.45);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = tone::buttonRadius();
    painter.setPen(prominent_ ? Qt::NoPen : QPen(QColor(tone::faintLine()), 1));
    painter.setBrush(prominent_ ? QColor(tone::accent()) : QColor(tone::plainFill()));
    painter.drawRoundedRect(face, radius, radius);
    const QColor ink = prominent_ ? QColor(tone::onAccent()) : QColor(tone::primaryText());
    QFont font = themedFont(FontDesign::Default, tsize::kRow, QFont::DemiBold);
    const qreal symbolSide = symbol_.isEmpty() ? 0 : design::Icons::sideForFontSize(14);
    const qreal room = width() - 32 - (symbolSide > 0 ? symbolSide + 8 : 0);
    qreal textWidth = QFontMetricsF(font).horizontalAdvance(title_);
    if (textWidth > room) {
        font.setPointSizeF(font.pointSizeF() * 0.8);
        textWidth = std::min(room, QFontMetricsF(font).horizontalAdvance(title_));
    }
    const QString shown = QFontMetricsF(font).elidedText(title_, Qt::ElideRight, room);
    const qreal total = textWidth + (symbolSide > 0 ? symbolSide + 8 : 0);
    qreal x = (width() - total) / 2;
    if (symbolSide > 0) {
        design::Icons::paint(painter, QRectF(x, (height() - symbolSide) / 2, symbolSide, symbolSide), symbol_, ink);
        x += symbolSide + 8;
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(tone::accent()), 2));
        painter.drawRoundedRect(face.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    }
}

QLabel* transferText(const QString& text, qreal size, QFont::Weight weight, std::function<QColor()> color,
                     QWidget* parent) {
    auto* label = design::plainTextLabel(
        text, size, weight, [color] { return design::Color(color()); }, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* transferCaps(const QString& text, qreal size, QWidget* parent) {
    auto* label = design::plainTextLabel(
        text.toUpper(), size, QFont::DemiBold, [] { return tone::mutedText(); }, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* transferNote(const QString& symbol, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    auto* mark = new design::SymbolView(
        symbol, 12, [] { return QColor(tone::accent()); }, row);
    mark->setBoxWidth(16);
    layout->addWidget(mark, 0, Qt::AlignTop);
    layout->addWidget(transferText(
                          text, tsize::kBody, QFont::Normal, [] { return QColor(tone::secondaryText()); }, row),
                      1);
    return row;
}

namespace {
// An inset box: the inset fill with the inset radius behind its content.
class InsetBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(tone::insetBox()));
        painter.drawRoundedRect(rect(), tone::insetRadius(), tone::insetRadius());
    }
};
}  // namespace

QWidget* insetNote(const QString& symbol, const QString& text, QWidget* parent) {
    auto* box = new InsetBox(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(transferNote(symbol, text, box));
    return box;
}

}  // namespace qv::app::pages::transfer
