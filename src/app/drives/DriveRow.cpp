#include "app/drives/DriveRow.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "app/design/Palette.h"
#include "app/kit/SummaryRows.h"
#include "app/model/DriveTexts.h"

namespace qv::app::pages {

namespace {

constexpr int kCheckWidth = 24;
constexpr int kCheckHeight = 44;
constexpr qreal kCheckDiameter = 17;
constexpr qreal kCheckStroke = 1.6;
constexpr int kRowSpacing = 6;

// The pick mark: a filled accent circle with a tick when counted, else a
// faint ring; part of the way between them while a pick moves.
class CheckMark : public QAbstractButton {
public:
    explicit CheckMark(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kCheckWidth, kCheckHeight);
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
    }
    void setFrame(double opacity, double fill) {
        if (opacity == opacity_ && fill == fill_) return;
        opacity_ = opacity;
        fill_ = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(QPointF(width() / 2.0 - kCheckDiameter / 2, height() / 2.0 - kCheckDiameter / 2),
                            QSizeF(kCheckDiameter, kCheckDiameter));
        if (fill_ < 1) {
            painter.setOpacity(opacity_ * (1 - fill_));
            painter.setPen(QPen(design::titleInk(0.3).resolved(), kCheckStroke));
            painter.drawEllipse(circle);
        }
        if (fill_ <= 0) return;
        painter.setOpacity(opacity_ * fill_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::accent().resolved());
        painter.drawEllipse(circle);
        QPen tick(design::onAccentInk().resolved(), kCheckStroke + 0.4);
        tick.setCapStyle(Qt::RoundCap);
        painter.setPen(tick);
        const QPointF c = circle.center();
        painter.drawPolyline(QPolygonF{c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4.5, -3)});
    }

private:
    double opacity_ = 1;
    double fill_ = 1;
};

// The title's text and its lighter stretches, from its parts.
void setTitle(DriveRowTexts& texts, const RowTitle& title) {
    int at = 0;
    QString whole;
    const auto append = [&](const std::string& part, std::optional<bool> faint) {
        const QString piece = QString::fromStdString(part);
        if (faint && !piece.isEmpty()) texts.titleTones.push_back({at, int(piece.size()), *faint});
        whole += piece;
        at += int(piece.size());
    };
    append(title.places, std::nullopt);
    append(title.arrow, true);
    append(title.endPlace, std::nullopt);
    append(title.suffix, false);
    append(title.consumption, false);
    texts.title = whole;
}

}  // namespace

DriveRowTexts driveRowTexts(const DriveItem& item, std::optional<double> packKwh,
                            const fields::UnitPreferences& units) {
    DriveRowTexts texts;
    if (const auto* drive = std::get_if<Drive>(&item)) {
        texts.date = drive->started_at;
        setTitle(texts, driveRowTitle(*drive, packKwh, units));
        texts.sub = QString::fromStdString(driveRowSub(*drive, units));
        texts.big = QString::fromStdString(driveEnergyText(*drive, packKwh));
        texts.small2 = QString::fromStdString(maxSpeedText(drive->max_speed, units));
        return texts;
    }
    const auto& legs = std::get<Trip>(item).legs;
    texts.date = legs.front().started_at;
    setTitle(texts, tripRowTitle(legs, packKwh, units));
    const QString tripWord = QStringLiteral("Trip");
    texts.sub = tripWord + QStringLiteral(" \u00b7 ") + QString::fromStdString(tripRowSub(legs, units));
    texts.subEmphasis = design::LogRow::Fields::SubEmphasis{0, int(tripWord.size()), std::nullopt};
    texts.big = QString::fromStdString(tripEnergyText(legs, packKwh));
    texts.small2 = QString::fromStdString(maxSpeedText(tripPeakSpeed(legs), units));
    return texts;
}

DriveRow::DriveRow(DriveItem item, QWidget* parent) : QWidget(parent), item_(std::move(item)) {
    setObjectName(QString::fromStdString("drive-row-" + driveItemId(item_)));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kRowSpacing);
    auto* check = new CheckMark(this);
    check->setObjectName(QStringLiteral("drive-pick"));
    connect(check, &QAbstractButton::clicked, this, [this] { emit checkClicked(); });
    check_ = check;
    row->addWidget(check_, 0, Qt::AlignVCenter);
}

void DriveRow::setContent(const DriveRowTexts& texts, DriveRowLook look) {
    // A pick changes only the check and the dimming: the texts stay built.
    const bool sameContent = row_ && texts_ == texts && look_.first == look.first;
    look_ = look;
    if (!sameContent) buildContent(texts);
    static_cast<QAbstractButton*>(check_)->setChecked(look.counted);
    check_->setAccessibleName(look.counted ? QStringLiteral("Counted in the totals")
                                           : QStringLiteral("Left out of the totals"));
    const PickLook settled = pickLook();
    setPickFrame(pages::pickFrame(settled, settled, 1));
}

void DriveRow::buildContent(const DriveRowTexts& texts) {
    if (row_) {
        layout()->removeWidget(row_);
        delete row_;
    }
    texts_ = texts;
    design::LogRow::Fields fields;
    fields.date = texts.date;
    fields.title = texts.title;
    fields.titleTones = texts.titleTones;
    if (!texts.sub.isEmpty()) fields.sub = texts.sub;
    fields.subEmphasis = texts.subEmphasis;
    fields.big = texts.big;
    if (!texts.small2.isEmpty()) fields.small2 = texts.small2;
    fields.first = look_.first;
    row_ = new design::LogRow(fields, this);
    row_->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QHBoxLayout*>(layout())->addWidget(row_, 1);
}

void DriveRow::setPickFrame(const PickFrame& frame) {
    frame_ = frame;
    check_->setVisible(frame.checkShown);
    static_cast<CheckMark*>(check_)->setFrame(frame.checkOpacity, frame.checkFill);
    if (frame.rowOpacity >= 1) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(frame.rowOpacity);
}

bool DriveRow::checkShown() const { return !check_->isHidden(); }

void DriveRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    const auto keys = event->modifiers();
    emit clicked({keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
}

void DriveRow::contextMenuEvent(QContextMenuEvent* event) { emit menuRequested(event->globalPos()); }

}  // namespace qv::app::pages
