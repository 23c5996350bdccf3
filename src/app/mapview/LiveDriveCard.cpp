#include "app/mapview/LiveDriveCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/Tones.h"
#include "app/mapview/DrivingBadge.h"
#include "app/mapview/LiveDriveRules.h"

namespace qv::design {

namespace {

constexpr int kSpacing = 12;
constexpr int kPadding = 14;
constexpr int kPlainTileWidth = 88;
constexpr int kProgressHeight = 8;
constexpr int kTilePaddingX = 12;
constexpr int kTilePaddingY = 11;

QLabel* plainLabel(qreal size, QFont::Weight weight, const Color& colour, QWidget* parent,
                   FontDesign face = FontDesign::Default) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // destination names come from the car
    label->setFont(face == FontDesign::Default ? themedFont(face, size, weight) : displayFont(size, weight));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour.resolved());
    label->setPalette(colours);
    return label;
}

// The route done: an accent capsule over the track.
class ProgressBar : public QWidget {
public:
    explicit ProgressBar(QWidget* parent) : QWidget(parent) { setFixedHeight(kProgressHeight); }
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
        painter.setBrush(titleInk(0.08).resolved());
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        QRectF done(rect());
        done.setWidth(done.width() * share_);
        painter.setBrush(accent().resolved());
        painter.drawRoundedRect(done, radius, radius);
    }

private:
    double share_ = 0;
};

}  // namespace

LiveDriveCard::LiveDriveCard(QWidget* parent, MapViewFactory factory) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.liveDrive"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);

    auto* header = new QHBoxLayout;
    badge_ = new DrivingBadge(this);
    header->addWidget(badge_);
    header->addStretch(1);
    source_ = plainLabel(type::kCaption, QFont::Normal, idleGrey(), this);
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
    speed_ = plainLabel(type::kHero, QFont::Bold, titleInk(), speedBox_, FontDesign::Rounded);
    speed_->setObjectName(QStringLiteral("qv.liveDrive.speed"));
    speedUnit_ = plainLabel(type::kHeadline, QFont::DemiBold, idleGrey(), speedBox_);
    speedRow->addWidget(speed_, 0, Qt::AlignBottom);
    speedRow->addWidget(speedUnit_, 0, Qt::AlignBottom);
    speedRow->addStretch(1);
    speedColumn->addLayout(speedRow);
    caption_ = plainLabel(type::kSectionLabel, QFont::DemiBold, idleGrey(), speedBox_);
    caption_->setObjectName(QStringLiteral("qv.liveDrive.caption"));
    speedColumn->addWidget(caption_);
    readout_->addWidget(speedBox_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    tiles_ = new QGridLayout;
    tiles_->setSpacing(1);
    readout_->addLayout(tiles_, 1);
    const auto makeButton = [this](const QString& name) {
        auto* button = new GhostButton(QStringLiteral("Full screen"),
                                       QStringLiteral("arrow.up.left.and.arrow.down.right"), subtitleInk(), this);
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
    destination->setSpacing(7);
    auto* titleRow = new QHBoxLayout;
    destinationName_ = plainLabel(type::kInput, QFont::DemiBold, titleInk(), destinationBox_);
    destinationName_->setObjectName(QStringLiteral("qv.liveDrive.destination"));
    traffic_ = plainLabel(type::kCaption, QFont::DemiBold, toneTextColor(QVTone::Warning), destinationBox_);
    titleRow->addWidget(destinationName_);
    titleRow->addWidget(traffic_);
    titleRow->addStretch(1);
    destination->addLayout(titleRow);
    progress_ = new ProgressBar(destinationBox_);
    destination->addWidget(progress_);
    meta_ = plainLabel(type::kCaption, QFont::Normal, idleGrey(), destinationBox_);
    destination->addWidget(meta_);
    arrival_ = plainLabel(type::kBody, QFont::Normal, subtitleInk(), destinationBox_);
    destination->addWidget(arrival_);
    column->addWidget(destinationBox_);
    placeholder_ = plainLabel(type::kCallout, QFont::Normal, idleGrey(), this);
    placeholder_->setText(QStringLiteral("No destination set in the car."));
    column->addWidget(placeholder_);
    driveLines_ = plainLabel(type::kCaption, QFont::Normal, idleGrey(), this);
    driveLines_->setWordWrap(true);
    column->addWidget(driveLines_);
}

void LiveDriveCard::setData(const LiveDriveCardData& data) {
    const bool tilesChanged = data.tiles != data_.tiles;
    data_ = data;
    source_->setText(data.source);
    speed_->setText(data.speed);
    speedUnit_->setText(data.speedUnit);
    caption_->setText(data.caption);
    if (tilesChanged) {
        arranged_.reset();
        arrange();
    }
    map_->setData(data.map);
    destinationBox_->setVisible(data.destination.has_value());
    placeholder_->setVisible(!data.destination);
    if (data.destination) {
        const auto& d = *data.destination;
        destinationName_->setText(d.name);
        traffic_->setText(d.traffic);
        traffic_->setVisible(!d.traffic.isEmpty());
        progress_->setVisible(d.progress.has_value());
        if (d.progress) static_cast<ProgressBar*>(progress_)->setShare(*d.progress);
        meta_->setText(d.minutes +
                       (d.minutes.isEmpty() || d.distance.isEmpty() ? QString() : QStringLiteral("  \u00b7  ")) +
                       d.distance);
        arrival_->setText(d.arrival);
    }
    QStringList lines;
    for (const auto& line : data.driveLines) lines << line;
    driveLines_->setText(lines.join(QLatin1Char('\n')));
    driveLines_->setVisible(!lines.isEmpty());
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
    // The tile cells are kept and only placed and filled anew: a cell freed
    // here could still have its queued show or a layout pass on the way (a
    // resize leads here from inside such a pass). Cells no longer needed go later.
    while (auto* item = tiles_->takeAt(0)) delete item;
    const int columns = arranged_ ? arranged_->columns : liveTileColumns(int(data_.tiles.size()), 3);
    const int cellWidth = arranged_ && arranged_->wideTiles ? kWideTileWidth : kPlainTileWidth;
    // The last row's empty places are fillers, so every row has the same columns.
    const std::size_t places = (data_.tiles.size() + std::size_t(columns) - 1) / std::size_t(columns) * columns;
    while (tileCells_.size() > places) {
        tileCells_.back().cell->hide();
        tileCells_.back().cell->deleteLater();
        tileCells_.pop_back();
    }
    while (tileCells_.size() < places) {
        TileCell made;
        made.cell = new QWidget(this);
        made.cell->setAutoFillBackground(true);
        auto* stack = new QVBoxLayout(made.cell);
        stack->setContentsMargins(kTilePaddingX, kTilePaddingY, kTilePaddingX, kTilePaddingY);
        stack->setSpacing(5);
        made.figure = plainLabel(type::kFigureSmall, QFont::DemiBold, titleInk(), made.cell, FontDesign::Rounded);
        made.label = plainLabel(type::kMicro, QFont::DemiBold, idleGrey(), made.cell);
        stack->addWidget(made.figure);
        stack->addWidget(made.label);
        tileCells_.push_back(made);
    }
    for (std::size_t index = 0; index < places; ++index) {
        const TileCell& cell = tileCells_[index];
        cell.cell->setMinimumWidth(cellWidth);
        QPalette colours = cell.cell->palette();
        colours.setColor(QPalette::Window, wellFill().resolved());  // tiles stand apart from the card
        cell.cell->setPalette(colours);
        const LiveTile* tile = index < data_.tiles.size() ? &data_.tiles[index] : nullptr;
        cell.cell->setObjectName(tile ? QStringLiteral("qv.liveDrive.tile%1").arg(tile->id) : QString());
        cell.figure->setVisible(tile != nullptr);
        cell.label->setVisible(tile != nullptr);
        if (tile) {
            QPalette ink = cell.figure->palette();
            ink.setColor(QPalette::WindowText, (tile->regen ? toneTextColor(QVTone::Good) : titleInk()).resolved());
            cell.figure->setPalette(ink);
            cell.figure->setText(tile->unit.isEmpty() ? tile->value : tile->value + QLatin1Char(' ') + tile->unit);
            cell.label->setText(tile->label.toUpper());
        }
        tiles_->addWidget(cell.cell, int(index) / columns, int(index) % columns);
    }
    for (int c = 0; c < tiles_->columnCount(); ++c) tiles_->setColumnStretch(c, c < columns ? 1 : 0);
}

}  // namespace qv::design
