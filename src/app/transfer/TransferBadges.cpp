#include "app/transfer/TransferBadges.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/TransferColors.h"
#include "app/transfer/TransferMotion.h"

namespace qv::app::pages::transfer {
namespace {

namespace tone = qv::design::transfer;

// Paints its own fill behind whatever layout it holds.
class FilledShape : public QWidget {
public:
    enum class Kind { capsule, inset, hairline };
    FilledShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (kind_ == Kind::hairline) {
            painter.fillRect(rect(), QColor(tone::hairline()));
            return;
        }
        const qreal radius = kind_ == Kind::capsule ? height() / 2.0 : tone::insetRadius();
        painter.setBrush(kind_ == Kind::capsule ? QColor(tone::accentTint()) : QColor(tone::insetBox()));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    Kind kind_;
};

}  // namespace

SymbolTile::SymbolTile(const QString& symbol, qreal glyphSize, int side, Shape shape, QWidget* parent)
    : QWidget(parent), symbol_(symbol), glyphSize_(glyphSize), shape_(shape), gate_(this) {
    setFixedSize(side, side);
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, &SymbolTile::step);
    // Without live motion the symbol stands still at once.
    connect(&gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (live || !bounceClock_.isValid()) return;
        bounceClock_.invalidate();
        frames_.stop();
        update();
    });
}

SymbolTile::~SymbolTile() { disconnect(&gate_, nullptr, this, nullptr); }

void SymbolTile::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (seen_) return;
    seen_ = true;
    if (!bounces_ || !gate_.live()) return;
    bounceClock_.start();
    frames_.start();
}

void SymbolTile::step() {
    if (bounceClock_.isValid() && double(bounceClock_.elapsed()) / 1000 >= motion::kSealBounceSeconds) {
        bounceClock_.invalidate();
        frames_.stop();
    }
    update();
}

double SymbolTile::symbolScale() const {
    return bounceClock_.isValid() ? motion::sealBounce(double(bounceClock_.elapsed()) / 1000) : 1.0;
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(tone::accentTint()));
    const QRectF face(rect());
    if (shape_ == Shape::circle)
        painter.drawEllipse(face);
    else if (shape_ == Shape::tile)
        painter.drawRoundedRect(face, tone::tileRadius(), tone::tileRadius());
    const qreal side = design::Icons::sideForFontSize(glyphSize_) * symbolScale();
    design::Icons::paint(painter, QRectF(face.center().x() - side / 2, face.center().y() - side / 2, side, side),
                         symbol_, tone::accent());
}

QWidget* accentChip(const QString& symbol, const QString& text, qreal textSize, QMargins padding, QWidget* parent) {
    auto* chip = new FilledShape(FilledShape::Kind::capsule, parent);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(padding);
    row->setSpacing(7);
    row->addWidget(new design::SymbolView(
                       symbol, 11, [] { return QColor(tone::accent()); }, chip),
                   0, Qt::AlignVCenter);
    auto* label = design::plainTextLabel(
        text, textSize, QFont::DemiBold, [] { return tone::accent(); }, chip);
    row->addWidget(label, 0, Qt::AlignVCenter);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QWidget* hairlineRule(QWidget* parent) {
    auto* rule = new FilledShape(FilledShape::Kind::hairline, parent);
    rule->setFixedHeight(1);
    return rule;
}

QWidget* insetBox(QWidget* content, QWidget* parent) {
    auto* box = new FilledShape(FilledShape::Kind::inset, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

}  // namespace qv::app::pages::transfer
