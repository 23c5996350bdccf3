#include "app/maps/ReplayPanel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/TileGrid.h"

namespace qv::app::pages {

namespace {
constexpr qreal kTrack = 4;
constexpr qreal kKnob = 16;
constexpr int kPlaySize = 34;
constexpr int kTransportSpacing = 11;
constexpr int kTimeWidth = 64;
constexpr int kCellPaddingX = 12;
constexpr int kCellPaddingY = 10;
constexpr double kTileMinimum = 78;
constexpr double kTileSpacing = 2;
constexpr qreal kSmallestValue = 0.75;  // a value shrinks this far before it is cut

QFont valueFont() { return design::displayFont(design::type::kFigureSmall, QFont::DemiBold); }

QFont labelFont() {
    QFont font = design::themedFont(design::FontDesign::Default, design::type::kMicro, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    return font;
}

QFont scaledFont(QFont font, qreal factor) {
    if (font.pixelSize() > 0)
        font.setPixelSize(int(std::round(font.pixelSize() * factor)));  // factor ≥ 0.75: never below 1
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// Wide enough for every value at its smallest size and every label, with an
// extra digit of room so that a playing replay does not reflow the grid.
double tileMinimumFor(const std::vector<design::ReadoutCell>& cells) {
    const QFontMetricsF value(scaledFont(valueFont(), kSmallestValue));
    const QFontMetricsF label(labelFont());
    qreal widest = 0;
    for (const auto& cell : cells) {
        widest = std::max(widest, value.horizontalAdvance(QString::fromStdString(cell.value) + QLatin1Char('0')));
        widest = std::max(widest, label.horizontalAdvance(QString::fromStdString(cell.label).toUpper()));
    }
    return std::max(kTileMinimum, std::ceil(widest) + 2 * kCellPaddingX);
}

// One reading: the value over its upper-case label, on the tile colour.
class ReadoutTile : public QWidget {
public:
    ReadoutTile(const design::ReadoutCell& cell, QWidget* parent) : QWidget(parent), cell_(cell) {
        setMinimumHeight(QFontMetricsF(valueFont()).height() + 5 + QFontMetricsF(labelFont()).height() +
                         2 * kCellPaddingY);
        setAccessibleName(QString::fromStdString(cell.label + " " + cell.value));
    }
    QString shownValue() const { return fitted().text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(design::cardFill()));
        const QRectF inner = innerRect();
        const FittedValue value = fitted();
        const qreal valueHeight = QFontMetricsF(valueFont()).height();
        p.setPen(QColor(design::titleInk()));
        p.setFont(value.font);
        p.drawText(QRectF(inner.left(), inner.top(), inner.width(), valueHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   value.text);
        p.setPen(QColor(design::mutedInk()));
        p.setFont(labelFont());
        p.drawText(
            QRectF(inner.left(), inner.top() + valueHeight + 5, inner.width(), QFontMetricsF(labelFont()).height()),
            Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(cell_.label).toUpper());
    }

private:
    struct FittedValue {
        QFont font;
        QString text;
    };
    QRectF innerRect() const {
        return QRectF(rect()).adjusted(kCellPaddingX, kCellPaddingY, -kCellPaddingX, -kCellPaddingY);
    }
    // The value at its size, or smaller down to three quarters, before it is cut.
    FittedValue fitted() const {
        const QString text = QString::fromStdString(cell_.value);
        const qreal width = innerRect().width();
        QFont font = valueFont();
        for (qreal factor = 1; factor >= kSmallestValue - 1e-9; factor -= 0.05) {
            font = scaledFont(valueFont(), factor);
            if (QFontMetricsF(font).horizontalAdvance(text) <= width) return {font, text};
        }
        return {font, QFontMetricsF(font).elidedText(text, Qt::ElideRight, width)};
    }

    design::ReadoutCell cell_;
};

}  // namespace

class PlayButton : public QAbstractButton {
public:
    explicit PlayButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kPlaySize + 4, kPlaySize + 4);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("qv.replay.play"));
    }
    void setPlaying(bool playing) {
        playing_ = playing;
        setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
        update();
    }
    bool playing() const { return playing_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QString symbol = playing_ ? QStringLiteral("pause.circle.fill") : QStringLiteral("play.circle.fill");
        design::Icons::icon(symbol, design::accent()).paint(&p, rect().adjusted(2, 2, -2, -2));
    }

private:
    bool playing_ = false;
};

ReplayScrubber::ReplayScrubber(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.replay.scrubber"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Replay position"));
}

void ReplayScrubber::setRange(double maximum) {
    maximum_ = std::max(maximum, 1.0);
    update();
}

void ReplayScrubber::setValue(double value) {
    value_ = std::clamp(value, 0.0, maximum_);
    update();
}

void ReplayScrubber::scrubTo(qreal x) {
    const qreal usable = std::max<qreal>(width() - kKnob, 1);
    setValue((x - kKnob / 2) / usable * maximum_);
    emit scrubbed(value_);
}

void ReplayScrubber::mousePressEvent(QMouseEvent* event) { scrubTo(event->position().x()); }
void ReplayScrubber::mouseMoveEvent(QMouseEvent* event) { scrubTo(event->position().x()); }

void ReplayScrubber::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal y = height() / 2.0;
    const qreal usable = width() - kKnob;
    const qreal knobX = kKnob / 2 + usable * (value_ / maximum_);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(design::trackFill()));
    p.drawRoundedRect(QRectF(kKnob / 2, y - kTrack / 2, usable, kTrack), kTrack / 2, kTrack / 2);
    p.setBrush(QColor(design::accent()));
    p.drawRoundedRect(QRectF(kKnob / 2, y - kTrack / 2, knobX - kKnob / 2, kTrack), kTrack / 2, kTrack / 2);
    p.setBrush(design::pureWhite());
    p.setPen(QPen(QColor(design::accent()), 2));
    p.drawEllipse(QPointF(knobX, y), kKnob / 2 - 1, kKnob / 2 - 1);
}

ReplayPanel::ReplayPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.replay.panel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    grid_ = new QWidget(this);
    tiles_ = new design::TileGrid(grid_, {kTileMinimum, kTileSpacing, true, true});
    column->addWidget(grid_);
    auto* transport = new QHBoxLayout;
    transport->setSpacing(kTransportSpacing);
    play_ = new PlayButton(this);
    connect(play_, &QAbstractButton::clicked, this, &ReplayPanel::playPressed);
    transport->addWidget(play_);
    scrubber_ = new ReplayScrubber(this);
    connect(scrubber_, &ReplayScrubber::scrubbed, this, &ReplayPanel::scrubbed);
    transport->addWidget(scrubber_, 1);
    time_ = new design::StyledLabel(
        {},
        [] {
            QFont font = design::themedFont(design::FontDesign::Default, design::type::kCallout, QFont::Normal);
            return design::TextStyle{font};
        },
        [] { return design::idleGrey(); }, this);
    time_->setObjectName(QStringLiteral("qv.replay.time"));
    time_->setMinimumWidth(kTimeWidth);
    time_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    transport->addWidget(time_);
    column->addLayout(transport);
}

void ReplayPanel::display(const std::vector<design::ReadoutCell>& cells, const QString& time, bool playing,
                          double index, double maximum) {
    if (cells != shown_) {
        while (QLayoutItem* item = tiles_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const auto& cell : cells) tiles_->addWidget(new ReadoutTile(cell, grid_));
        shown_ = cells;
        // The columns only ever widen during one drive (see tileMinimumFor).
        const double minimum = std::max(tiles_->spec().minimum, tileMinimumFor(cells));
        if (minimum != tiles_->spec().minimum) tiles_->setSpec({minimum, kTileSpacing, true, true});
    }
    time_->setSourceText(time);
    play_->setPlaying(playing);
    scrubber_->setRange(maximum);
    scrubber_->setValue(index);
}

void ReplayPanel::resetColumns() { tiles_->setSpec({kTileMinimum, kTileSpacing, true, true}); }

QStringList ReplayPanel::shownValues() const {
    QStringList values;
    for (int i = 0; i < tiles_->count(); ++i)
        if (const auto* tile = dynamic_cast<const ReadoutTile*>(tiles_->itemAt(i)->widget()))
            values << tile->shownValue();
    return values;
}

QStringList ReplayPanel::cellTexts() const {
    QStringList texts;
    for (const auto& cell : shown_) texts << QString::fromStdString(cell.value + " " + cell.label);
    return texts;
}

void ReplayPanel::paintEvent(QPaintEvent*) {
    // The readout sits on a tinted card; the tiles' gaps show its colour.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(grid_->geometry()).adjusted(-1, -1, 1, 1);
    p.setPen(QPen(QColor(design::titleInk(0.06)), 1));
    p.setBrush(QColor(design::titleInk(0.06)));
    const qreal radius = design::CardStyle::innerRadius(design::currentAppearance());
    p.drawRoundedRect(card, radius, radius);
}

}  // namespace qv::app::pages
