#include "app/mapview/LiveDriveCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/LiveDriveType.h"
#include "app/design/Palette.h"
#include "app/design/TabularDigits.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/Tones.h"
#include "app/mapview/DrivingBadge.h"
#include "app/mapview/LiveDriveRules.h"

namespace qv::design {

namespace {

//   ┌──────────────────────── card ─────────────────────────┐
//   │ ● DRIVING NOW                                  LIVE   │  header
//   │ 54 km/h   ┌tile┬tile┬tile┐   ⤢ Full screen          │  readout, tiles, button
//   │ D · NE    └────┴────┴────┘                            │  (or stacked when narrow)
//   │ ┌──────────────────── live map ─────────────────────┐ │
//   │ └───────────────────────────────────────────────────┘ │
//   │ Destination  +4 min traffic                           │  the destination block,
//   │ ▓▓▓▓▓▓▓▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ │  or the placeholder
//   │ 12 min away                                    8.4 km │
//   │ ╭ Arriving with 54%  · uses 12%  from the car ───────╮│
//   │ This drive: 3.1 km · started 8m ago                   │  the drive lines
//   └───────────────────────────────────────────────────────┘
constexpr int kSpacing = 12;
constexpr int kPadding = 14;
constexpr int kPlainTileWidth = 88;
constexpr int kProgressHeight = 8;
constexpr int kTilePaddingX = 12;
constexpr int kTilePaddingY = 11;
constexpr int kTileLineGap = 5;
constexpr int kDestinationSpacing = 7;
constexpr int kArrivalGap = 5;
constexpr int kArrivalPaddingX = 13;
constexpr int kArrivalPaddingY = 9;
constexpr int kMetaGap = 8;

constexpr double kArrivalTintOpacity = 0.12;

bool art() { return currentAppearance() == Appearance::Art; }

QColor arrivalFill(ArrivalTone tone) {
    if (tone == ArrivalTone::neutral) return wellFill();
    QColor tint = tone == ArrivalTone::low ? paletteRed() : paletteAmber();
    tint.setAlphaF(kArrivalTintOpacity);
    return tint;
}

StyledLabel* cardLabel(const QString& text, std::function<TextStyle()> style, StyledLabel::ColorSource ink,
                       QWidget* parent) {
    auto* label = new StyledLabel(text, std::move(style), std::move(ink), parent);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

std::function<TextStyle()> bodyStyle(qreal size, QFont::Weight weight) {
    return [size, weight] { return TextStyle{themedFont(FontDesign::Default, size, weight)}; };
}

// Captions that turn monospaced and upper case in "art".
std::function<TextStyle()> captionStyle(qreal size, QFont::Weight weight) {
    return [size, weight] {
        if (art()) return TextStyle{themedFont(FontDesign::Monospaced, size, weight), 1.2, true};
        return TextStyle{themedFont(FontDesign::Default, size, weight)};
    };
}

QFont tileFigureFont() { return displayFont(type::kLiveTileFigure, QFont::DemiBold); }
QFont tileUnitFont() { return displayFont(type::kCaption, QFont::DemiBold); }
TextStyle tileLabelStyle() {
    const bool paper = art();
    return {themedFont(paper ? FontDesign::Monospaced : FontDesign::Default, type::kMicro, QFont::DemiBold),
            paper ? 1.2 : 0.9, true};
}

// The tiles sit on a rounded grid whose hairline colour shows through the
// one-point gaps between them.
class TileGrid : public QWidget {
public:
    explicit TileGrid(QWidget* parent) : QWidget(parent) {}
    QPainterPath shape() const {
        QPainterPath path;
        const qreal radius = CardStyle::innerRadius(currentAppearance());
        path.addRoundedRect(QRectF(rect()), radius, radius);
        return path;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape(), QColor(divider()));
    }
};

// One tile: the figure (with its unit in smaller type) over the label, on the
// tile surface, clipped to the grid's rounded corners. Painted, not filled by
// the palette: a filled widget would keep its parents from painting under it.
class TileCell : public QWidget {
public:
    explicit TileCell(TileGrid* grid) : QWidget(grid), grid_(grid) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // A tile, or none for a filler of the last row.
    void setTile(std::optional<LiveTile> tile) {
        if (tile == tile_) return;
        const bool wider = sizeHintFor(tile).width() != sizeHint().width();
        tile_ = std::move(tile);
        setObjectName(tile_ ? QStringLiteral("qv.liveDrive.tile%1").arg(tile_->id) : QString());
        setAccessibleName(tile_ ? tile_->label + QLatin1Char(' ') + tile_->value : QString());
        if (wider) updateGeometry();
        update();
    }
    const std::optional<LiveTile>& tile() const { return tile_; }

    QSize sizeHint() const override { return sizeHintFor(tile_); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(grid_->shape().translated(-pos()));
        painter.fillRect(rect(), QColor(cardFill()));
        if (!tile_) return;
        const QRectF inner = QRectF(rect()).adjusted(kTilePaddingX, kTilePaddingY, -kTilePaddingX, -kTilePaddingY);
        const QFont figureFont = tileFigureFont();
        const QFontMetricsF figure(figureFont);
        const qreal baseline = inner.top() + figure.ascent();
        painter.setFont(figureFont);
        painter.setPen(QColor(tile_->regen ? goodInk() : titleInk()));
        const QString value = figure.elidedText(tile_->value, Qt::ElideRight, inner.width());
        painter.drawText(QPointF(inner.left(), baseline), value);
        if (!tile_->unit.isEmpty()) {
            painter.setFont(tileUnitFont());
            painter.drawText(QPointF(inner.left() + figure.horizontalAdvance(value + QLatin1Char(' ')), baseline),
                             tile_->unit);
        }
        const TextStyle label = tileLabelStyle();
        const QFontMetricsF labelMetrics(label.spacedFont());
        painter.setFont(label.spacedFont());
        painter.setPen(QColor(mutedInk()));
        painter.drawText(QPointF(inner.left(), inner.top() + figure.height() + kTileLineGap + labelMetrics.ascent()),
                         labelMetrics.elidedText(label.apply(tile_->label), Qt::ElideRight, inner.width()));
    }

private:
    static QSize sizeHintFor(const std::optional<LiveTile>& tile) {
        const QFontMetricsF figure(tileFigureFont());
        const TextStyle label = tileLabelStyle();
        const QFontMetricsF labelMetrics(label.spacedFont());
        qreal width = 0;
        if (tile) {
            width = figure.horizontalAdvance(tile->value);
            if (!tile->unit.isEmpty())
                width += QFontMetricsF(tileUnitFont()).horizontalAdvance(QLatin1Char(' ') + tile->unit);
            width = std::max(width, labelMetrics.horizontalAdvance(label.apply(tile->label)));
        }
        const qreal height = figure.height() + kTileLineGap + labelMetrics.height();
        return QSizeF(width + 2 * kTilePaddingX, height + 2 * kTilePaddingY).toSize();
    }

    std::optional<LiveTile> tile_;
    TileGrid* grid_;
};

// The route done: a capsule filled from the progress start colour to the
// accent over the track.
class ProgressBar : public QWidget {
public:
    explicit ProgressBar(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kProgressHeight);
        repaintOnAppearanceChange(this);
    }
    void setShare(double share) {
        share_ = std::clamp(share, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = height() / 2.0;
        painter.setBrush(QColor(trackFill()));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        if (share_ <= 0) return;
        QRectF done(rect());
        done.setWidth(done.width() * share_);
        QLinearGradient fill(done.topLeft(), done.topRight());
        fill.setColorAt(0, progressStart());
        fill.setColorAt(1, accent());
        painter.setBrush(fill);
        painter.drawRoundedRect(done, radius, radius);
    }

private:
    double share_ = 0;
};

// The charge on arrival on its tinted block: red when low, amber when short.
class ArrivalBlock : public QWidget {
public:
    explicit ArrivalBlock(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("qv.liveDrive.arrival"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        repaintOnAppearanceChange(this);
    }
    void setArrival(const LiveArrival& arrival) {
        if (arrival == arrival_ && !line_.text.isEmpty()) return;
        arrival_ = arrival;
        line_ = arrivalLine(arrival);
        updateGeometry();
        update();
    }
    QString text() const { return line_.text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        QTextLayout layout;
        const qreal height = lay(layout, width - 2 * kArrivalPaddingX);
        return int(std::ceil(height)) + 2 * kArrivalPaddingY;
    }
    QSize sizeHint() const override {
        const int width =
            int(std::ceil(QFontMetricsF(baseFont()).horizontalAdvance(line_.text))) + 2 * kArrivalPaddingX;
        return {width, heightForWidth(width)};
    }
    // The height is the line's at its natural width: layouts ask heightForWidth
    // for the width they give, and the height at the least width (a word a
    // line) would be enforced by the page's scroll area as blank space.
    QSize minimumSizeHint() const override { return {4 * kArrivalPaddingX, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(arrivalFill(arrivalTone(arrival_.percent)));
        const qreal radius = CardStyle::innerRadius(currentAppearance());
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        QTextLayout layout;
        lay(layout, width() - 2 * kArrivalPaddingX);
        painter.setPen(QColor(subtitleInk()));
        layout.draw(&painter, QPointF(kArrivalPaddingX, kArrivalPaddingY));
    }

private:
    static QFont baseFont() { return themedFont(FontDesign::Default, type::kBody, QFont::Normal); }

    // Lays the line out at `width` with its parts' looks; gives its height.
    qreal lay(QTextLayout& layout, qreal width) const {
        layout.setText(line_.text);
        layout.setFont(baseFont());
        QList<QTextLayout::FormatRange> formats;
        if (line_.chargeLength > 0) {
            QTextLayout::FormatRange charge;
            charge.start = line_.chargeStart;
            charge.length = line_.chargeLength;
            charge.format.setFontWeight(QFont::Bold);
            charge.format.setForeground(QColor(titleInk()));
            formats.push_back(charge);
        }
        if (line_.quietLength > 0) {
            QTextLayout::FormatRange quiet;
            quiet.start = line_.quietStart;
            quiet.length = line_.quietLength;
            quiet.format.setForeground(QColor(idleGrey()));
            formats.push_back(quiet);
        }
        if (line_.sourceStart < line_.text.size() && line_.chargeLength > 0) {
            QTextLayout::FormatRange source;
            source.start = line_.sourceStart;
            source.length = int(line_.text.size()) - line_.sourceStart;
            source.format.setFont(themedFont(FontDesign::Default, type::kCallout, QFont::Normal));
            source.format.setForeground(QColor(idleGrey()));
            formats.push_back(source);
        }
        layout.setFormats(formats);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        return layOutLines(layout, width);
    }

    LiveArrival arrival_;
    ArrivalLine line_;
};

}  // namespace

ArrivalLine arrivalLine(const LiveArrival& arrival) {
    ArrivalLine line;
    if (!arrival.percent) {
        line.text = QString::fromUtf8(kNoArrivalText);
        line.quietLength = int(line.text.size());
        line.sourceStart = int(line.text.size());
        return line;
    }
    line.text = QStringLiteral("Arriving with ");
    line.chargeStart = int(line.text.size());
    line.text += arrival.charge;
    line.chargeLength = int(arrival.charge.size());
    line.quietStart = int(line.text.size());
    line.text += arrival.drain;
    line.sourceStart = int(line.text.size());
    line.text += arrival.source;
    line.quietLength = int(line.text.size()) - line.quietStart;
    return line;
}

LiveDriveCard::LiveDriveCard(QWidget* parent, MapViewFactory factory) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.liveDrive"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);

    auto* header = new QHBoxLayout;
    badge_ = new DrivingBadge(this);
    header->addWidget(badge_);
    header->addStretch(1);
    source_ = cardLabel(
        {}, captionStyle(type::kCaption, QFont::Normal), [] { return idleGrey(); }, this);
    source_->setObjectName(QStringLiteral("qv.liveDrive.source"));
    header->addWidget(source_);
    column->addLayout(header);

    readout_ = new QBoxLayout(QBoxLayout::LeftToRight);
    readout_->setSpacing(kReadoutGap);
    speedBox_ = new QWidget(this);
    auto* speedColumn = new QVBoxLayout(speedBox_);
    speedColumn->setContentsMargins(0, 0, 0, 0);
    speedColumn->setSpacing(4);
    auto* speedRow = new QHBoxLayout;
    speedRow->setSpacing(5);
    speed_ = cardLabel(
        {}, [] { return TextStyle{displayFont(type::kLiveSpeed, QFont::Bold)}; }, [] { return titleInk(); }, speedBox_);
    speed_->setObjectName(QStringLiteral("qv.liveDrive.speed"));
    speedUnit_ = cardLabel(
        {}, bodyStyle(type::kHeadline, QFont::DemiBold), [] { return mutedInk(); }, speedBox_);
    speedRow->addWidget(speed_, 0, Qt::AlignBottom);
    speedRow->addWidget(speedUnit_, 0, Qt::AlignBottom);
    speedRow->addStretch(1);
    speedColumn->addLayout(speedRow);
    caption_ = cardLabel(
        {}, captionStyle(type::kSectionLabel, QFont::DemiBold), [] { return mutedInk(); }, speedBox_);
    caption_->setObjectName(QStringLiteral("qv.liveDrive.caption"));
    speedColumn->addWidget(caption_);
    readout_->addWidget(speedBox_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* grid = new TileGrid(this);
    grid->setObjectName(QStringLiteral("qv.liveDrive.tiles"));
    tileGrid_ = grid;
    tiles_ = new QGridLayout(grid);
    tiles_->setContentsMargins(1, 1, 1, 1);
    tiles_->setSpacing(1);
    readout_->addWidget(tileGrid_, 1);
    const auto makeButton = [this](const QString& name) {
        auto* button = new GhostButton(QStringLiteral("Full screen"),
                                       QStringLiteral("arrow.up.left.and.arrow.down.right"), std::nullopt, this);
        button->setTintSource([] { return subtitleInk(); });
        button->setObjectName(name);
        button->setAccessibleName(QStringLiteral("Full screen driving view"));
        connect(button, &QAbstractButton::clicked, this, &LiveDriveCard::fullScreenRequested);
        return button;
    };
    fullScreenBeside_ = makeButton(QStringLiteral("qv.liveDrive.fullScreen"));
    auto* beside = new QVBoxLayout;
    beside->setSpacing(0);
    beside->addWidget(fullScreenBeside_);
    beside->addStretch(1);
    readout_->addLayout(beside);
    column->addLayout(readout_);
    fullScreenBelow_ = makeButton(QStringLiteral("qv.liveDrive.fullScreenBelow"));
    column->addWidget(fullScreenBelow_, 0, Qt::AlignLeft);
    fullScreenBeside_->hide();

    map_ = new LiveDriveMap(kMapHeight, false, this, std::move(factory));
    column->addWidget(map_);

    destinationBox_ = new QWidget(this);
    auto* destination = new QVBoxLayout(destinationBox_);
    destination->setContentsMargins(0, 0, 0, 0);
    destination->setSpacing(kDestinationSpacing);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(9);
    // A name from the car: one line, cut when long.
    destinationName_ = new ElidedLabel(
        {}, bodyStyle(type::kInput, QFont::DemiBold), [] { return titleInk(); }, 1, destinationBox_);
    destinationName_->setObjectName(QStringLiteral("qv.liveDrive.destination"));
    traffic_ = cardLabel(
        {}, bodyStyle(type::kCaption, QFont::DemiBold), [] { return toneTextColor(QVTone::Warning); }, destinationBox_);
    titleRow->addWidget(destinationName_, 0, Qt::AlignVCenter);
    titleRow->addWidget(traffic_, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    destination->addLayout(titleRow);
    progress_ = new ProgressBar(destinationBox_);
    destination->addWidget(progress_);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(kMetaGap);
    const auto metaStyle = [] {
        if (art()) return TextStyle{themedFont(FontDesign::Monospaced, type::kCaption, QFont::Normal), 0.88, true};
        return TextStyle{themedFont(FontDesign::Default, type::kFootnote, QFont::Normal)};
    };
    minutes_ = cardLabel(
        {}, metaStyle, [] { return idleGrey(); }, destinationBox_);
    distance_ = cardLabel(
        {}, metaStyle, [] { return idleGrey(); }, destinationBox_);
    meta->addWidget(minutes_);
    meta->addStretch(1);
    meta->addWidget(distance_);
    destination->addLayout(meta);
    destination->addSpacing(kArrivalGap);
    arrival_ = new ArrivalBlock(destinationBox_);
    destination->addWidget(arrival_);
    column->addWidget(destinationBox_);
    placeholder_ = cardLabel(
        QString::fromUtf8(kNoDestinationText), bodyStyle(type::kCallout, QFont::Normal), [] { return idleGrey(); },
        this);
    placeholder_->setWordWrap(true);
    column->addWidget(placeholder_);
    driveLines_ = cardLabel(
        {}, bodyStyle(type::kCaption, QFont::Normal), [] { return idleGrey(); }, this);
    driveLines_->setWordWrap(true);
    column->addWidget(driveLines_);

    // Another appearance brings other faces: the button and the tiles measure
    // themselves again and the arrangement is chosen anew.
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] {
        fullScreenBeside_->updateGeometry();
        fullScreenBelow_->updateGeometry();
        for (QWidget* cell : cells_) cell->updateGeometry();
        arranged_.reset();
        arrange();
    });
}

void LiveDriveCard::setData(const LiveDriveCardData& data) {
    // The same reading again (every probe answer while nothing moves) changes
    // nothing on screen.
    if (hasData_ && data == data_) return;
    hasData_ = true;
    const bool tileCountChanged = data.tiles.size() != data_.tiles.size();
    if (data != data_) badge_->renew();  // something new: the badge breathes on
    data_ = data;
    source_->setSourceText(data.source);
    speed_->setSourceText(data.speed);
    // As wide as the same number of digits at their widest: a new speed
    // changes its figure, never where the tiles beside it stand.
    speed_->setMinimumWidth(int(std::ceil(tabularAdvance(speed_->font(), speed_->text()))));
    speedUnit_->setSourceText(data.speedUnit);
    caption_->setSourceText(data.caption);
    if (tileCountChanged) {
        arranged_.reset();
        arrange();
    } else {
        // New figures in the same tiles: the cells stay, only their texts change.
        for (std::size_t i = 0; i < data.tiles.size() && i < cells_.size(); ++i)
            static_cast<TileCell*>(cells_[i])->setTile(data.tiles[i]);
    }
    map_->setData(data.map);
    destinationBox_->setVisible(data.destination.has_value());
    placeholder_->setVisible(!data.destination);
    if (data.destination) {
        const auto& d = *data.destination;
        destinationName_->setText(d.name);
        traffic_->setSourceText(d.traffic);
        traffic_->setVisible(!d.traffic.isEmpty());
        progress_->setVisible(d.progress.has_value());
        if (d.progress) static_cast<ProgressBar*>(progress_)->setShare(*d.progress);
        minutes_->setSourceText(d.minutes);
        distance_->setSourceText(d.distance);
        static_cast<ArrivalBlock*>(arrival_)->setArrival(d.arrival);
    }
    QStringList lines;
    for (const auto& line : data.driveLines) lines << line;
    driveLines_->setSourceText(lines.join(QLatin1Char('\n')));
    driveLines_->setVisible(!lines.isEmpty());
}

QString LiveDriveCard::speedText() const { return speed_->text(); }
QString LiveDriveCard::destinationText() const {
    return destinationBox_->isHidden() ? QString() : destinationName_->shownText();
}
QString LiveDriveCard::arrivalText() const {
    return destinationBox_->isHidden() ? QString() : static_cast<ArrivalBlock*>(arrival_)->text();
}
bool LiveDriveCard::placeholderShown() const { return !placeholder_->isHidden(); }

// The readout and the tiles line up by the width the card gets (`arrange`):
// its least width is that of the narrowest arrangement, never the one a
// wider moment chose, or the card could never be narrowed again.
QSize LiveDriveCard::minimumSizeHint() const {
    const QSize now = QWidget::minimumSizeHint();
    int least = std::max(speedBox_->minimumSizeHint().width(), kPlainTileWidth + 2);
    for (int i = 0; i < layout()->count(); ++i)
        if (QLayoutItem* item = layout()->itemAt(i); item->layout() != readout_)
            least = std::max(least, item->minimumSize().width());
    return {std::min(now.width(), least + 2 * kPadding), now.height()};
}

void LiveDriveCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void LiveDriveCard::arrange() {
    const LiveReadoutSizes sizes{width() - 2 * kPadding, speedBox_->sizeHint().width(), int(data_.tiles.size()),
                                 kPlainTileWidth, fullScreenBeside_->sizeHint().width()};
    const auto arrangement = liveReadoutArrangement(sizes);
    if (arranged_ == arrangement) return;
    arranged_ = arrangement;
    readout_->setDirection(arrangement.beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const bool beside = arrangement.beside && arrangement.buttonBeside;
    fullScreenBeside_->setVisible(beside);
    fullScreenBelow_->setVisible(!beside);
    rebuildTiles();
}

QAbstractButton* LiveDriveCard::fullScreenButton() const {
    return fullScreenBeside_->isHidden() ? fullScreenBelow_ : fullScreenBeside_;
}

void LiveDriveCard::rebuildTiles() {
    const int columns = arranged_ ? arranged_->columns : liveTileColumns(int(data_.tiles.size()), 3);
    const int cellWidth = arranged_ && arranged_->wideTiles ? kWideTileWidth : kPlainTileWidth;
    // The cells are kept and laid out again; only the number of places
    // (the tiles and the last row's fillers) adds or removes some. A cell no
    // longer needed goes later: it could still have its queued show or a
    // layout pass on the way (a resize leads here from inside such a pass).
    while (auto* item = tiles_->takeAt(0)) delete item;
    const std::size_t places = (data_.tiles.size() + columns - 1) / columns * columns;
    auto* grid = static_cast<TileGrid*>(tileGrid_);
    while (cells_.size() < places) cells_.push_back(new TileCell(grid));
    while (cells_.size() > places) {
        cells_.back()->hide();
        cells_.back()->deleteLater();
        cells_.pop_back();
    }
    for (std::size_t i = 0; i < places; ++i) {
        auto* cell = static_cast<TileCell*>(cells_[i]);
        cell->setTile(i < data_.tiles.size() ? std::optional(data_.tiles[i]) : std::nullopt);
        cell->setMinimumWidth(cellWidth);
        tiles_->addWidget(cell, int(i) / columns, int(i) % columns);
    }
    for (int c = 0; c < tiles_->columnCount(); ++c) tiles_->setColumnStretch(c, c < columns ? 1 : 0);
}

}  // namespace qv::design
