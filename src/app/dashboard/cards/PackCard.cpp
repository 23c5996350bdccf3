#include "app/dashboard/cards/PackCard.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/dashboard/cards/CardParts.h"
#include "app/dashboard/cards/GaugeBesideLayout.h"
#include "app/dashboard/cards/PackFlowDots.h"
#include "app/design/Tokens.h"
#include "app/kit/Badges.h"
#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"
#include "app/kit/Tones.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {

namespace type = design::type;
using design::FontDesign;

constexpr int kGaugeSide = 118;
constexpr double kSweepInSeconds = 0.6;
constexpr double kReadingSeconds = 0.5;
constexpr int kArcFadeMs = 300;
constexpr qreal kRingDiameter = 90.47;
constexpr qreal kRingWidth = 8.85;
constexpr qreal kArcStartDegrees = 225;  // lower left, counter-clockwise from 3 o'clock
constexpr qreal kArcSpanDegrees = 270;
constexpr int kRowGap = 18;
// Beside the gauge the readouts need room; on a narrow card they go below it.
constexpr int kSideBySideWidth = 400;
constexpr int kFlowGap = 10;
constexpr int kStatusGap = 8;
constexpr int kBalanceGap = 4;
constexpr qreal kReadoutFigure = type::kFigureSmall;
constexpr qreal kPowerFigure = type::kFigureMedium;
constexpr qreal kGaugeFigure = type::kFigureMedium;
constexpr qreal kGaugeFigureSmallest = 13;
constexpr qreal kStatusWord = type::kSectionLabel;
constexpr qreal kBalanceBar = 5;

design::Color tempColor(PackTempTone tone) {
    switch (tone) {
        case PackTempTone::Cold:
            return design::accent();
        case PackTempTone::Good:
            return design::paletteGreen();
        case PackTempTone::Warm:
            return design::paletteAmber();
        case PackTempTone::Hot:
            return design::paletteRed();
    }
    return design::paletteGreen();
}

design::QVTone balanceQVTone(BalanceTone tone) {
    switch (tone) {
        case BalanceTone::Good:
            return design::QVTone::Good;
        case BalanceTone::Warning:
            return design::QVTone::Warning;
        case BalanceTone::Critical:
            return design::QVTone::Critical;
    }
    return design::QVTone::Good;
}

qreal appearanceTracking(qreal standard) {
    const auto look = design::currentAppearance();
    return look == design::Appearance::Space ? 0 : look == design::Appearance::Art ? 0.2 : standard;
}

}  // namespace

//        ╭───────╮        track: 270° arc, gap at the bottom
//      ╱  31 °C   ╲       value arc over it from the lower left
//     │ PACK TEMP  │      centre: temperature, caption, minimum
//      ╲ min 28 °C╱
//        ╰─    ─╯
class PackGauge : public QWidget {
public:
    // `shown`: the fraction of the arc drawn now, which sweeps to the view's;
    // `arcColor`: its colour now, which fades to the view's tone.
    PackGauge(const PackCardView& view, std::function<double()> shown, std::function<QColor()> arcColor,
              QWidget* parent)
        : QWidget(parent), view_(view), shown_(std::move(shown)), arcColor_(std::move(arcColor)) {
        setFixedSize(kGaugeSide, kGaugeSide);
        setAccessibleName(QStringLiteral("Pack temperature ") + QString::fromStdString(view.temperature));
        design::repaintOnAppearanceChange(this);
    }
    // New figures: the centre's texts, at the next paint.
    void setView(const PackCardView& view) {
        view_ = view;
        setAccessibleName(QStringLiteral("Pack temperature ") + QString::fromStdString(view.temperature));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring(QPointF(width() / 2.0 - kRingDiameter / 2, height() / 2.0 - kRingDiameter / 2),
                          QSizeF(kRingDiameter, kRingDiameter));
        QPen track(QColor(design::trackFill()), kRingWidth, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(track);
        painter.drawArc(ring, int(kArcStartDegrees * 16), int(-kArcSpanDegrees * 16));
        if (const double fraction = std::clamp(shown_(), 0.0, 1.0); fraction > 0) {
            QPen value(arcColor_(), kRingWidth, Qt::SolidLine, Qt::RoundCap);
            painter.setPen(value);
            painter.drawArc(ring, int(kArcStartDegrees * 16), int(-kArcSpanDegrees * fraction * 16));
        }
        paintCentre(painter);
    }

private:
    void paintCentre(QPainter& painter) {
        // The figure shrinks to stay inside the ring rather than lose digits.
        const qreal room = kRingDiameter - kRingWidth;
        const QString temperature = QString::fromStdString(view_.temperature);
        QFont figure = design::displayFont(kGaugeFigure, QFont::Bold);
        figure.setLetterSpacing(QFont::AbsoluteSpacing, appearanceTracking(-0.4));
        for (qreal size = kGaugeFigure; size > kGaugeFigureSmallest; size -= 1) {
            figure.setPointSizeF(size);
            if (QFontMetricsF(figure).horizontalAdvance(temperature) <= room) break;
        }
        QFont caption = design::themedFont(FontDesign::Default, type::kMicro, QFont::Medium);
        caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        const QFont minimum = design::themedFont(FontDesign::Default, type::kCompactNote, QFont::Normal);
        const QFontMetricsF figureMetrics(figure), captionMetrics(caption), minimumMetrics(minimum);
        const qreal block =
            figureMetrics.height() + 1 + captionMetrics.height() + (view_.minimum ? 1 + minimumMetrics.height() : 0);
        qreal y = (height() - block) / 2;
        const qreal inner = room;
        const qreal left = (width() - inner) / 2;
        painter.setFont(figure);
        painter.setPen(QColor(design::titleInk()));
        painter.drawText(QRectF(left, y, inner, figureMetrics.height()), Qt::AlignCenter,
                         figureMetrics.elidedText(temperature, Qt::ElideRight, inner));
        y += figureMetrics.height() + 1;
        painter.setFont(caption);
        painter.setPen(QColor(design::idleGrey()));
        painter.drawText(QRectF(left, y, inner, captionMetrics.height()), Qt::AlignCenter, QStringLiteral("PACK TEMP"));
        y += captionMetrics.height() + 1;
        if (view_.minimum) {
            painter.setFont(minimum);
            painter.setPen(QColor(design::mutedInk()));
            painter.drawText(QRectF(left, y, inner, minimumMetrics.height()), Qt::AlignCenter,
                             QString::fromStdString(*view_.minimum));
        }
    }

    PackCardView view_;
    std::function<double()> shown_;
    std::function<QColor()> arcColor_;
};

namespace {

// "361.8 V": the number large, the unit small and grey; `figure` is set to
// the number's label.
QWidget* readout(const std::string& number, const QString& unit, QWidget* parent, design::StyledLabel*& figure) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    figure = new design::StyledLabel(
        QString::fromStdString(number),
        [] {
            return design::TextStyle{design::displayFont(kReadoutFigure, QFont::Bold), 0, false};
        },
        [] { return design::titleInk(); }, box);
    figure->setTextFormat(Qt::PlainText);
    row->addWidget(figure, 0, Qt::AlignBaseline);
    auto* unitLabel = new design::StyledLabel(
        unit,
        [] {
            const bool art = design::currentAppearance() == design::Appearance::Art;
            return design::TextStyle{
                design::themedFont(art ? FontDesign::Monospaced : FontDesign::Default, type::kEyebrow, QFont::DemiBold),
                0, false};
        },
        [] { return design::idleGrey(); }, box);
    row->addWidget(unitLabel, 0, Qt::AlignBaseline);
    return box;
}

// Whether `now` differs from `was` in its figures alone (texts, the arc,
// the flow's direction): the same parts in the same tones, which the card
// shows by setting texts rather than laying itself out again.
bool sameShape(const PackCardView& was, const PackCardView& now) {
    PackCardView figures = now;
    figures.gaugeFraction = was.gaugeFraction;
    figures.tempTone = was.tempTone;
    figures.temperature = was.temperature;
    figures.minimum = was.minimum;
    figures.voltage = was.voltage;
    figures.current = was.current;
    figures.direction = was.direction;
    figures.power = was.power;
    figures.powerWord = was.powerWord;
    if (figures.balance && was.balance && figures.balance->tone == was.balance->tone) figures.balance = was.balance;
    if (figures.rows.size() == was.rows.size())
        for (std::size_t i = 0; i < figures.rows.size(); ++i) {
            figures.rows[i].value = was.rows[i].value;
            figures.rows[i].note = was.rows[i].note;
        }
    return figures == was;
}

}  // namespace

PackCard::PackCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("pack"));
    // The arc starts empty and sweeps in when the card first shows.
    sweep_.setTarget(0, false);
    connect(&sweep_, &design::QVLiveMotion::valueChanged, this, [this] {
        if (gauge_) gauge_->update();
    });
    // A colour fade, not a movement: it plays under reduced motion too.
    arcFade_.setDuration(kArcFadeMs);
    arcFade_.setEasingCurve(QEasingCurve::InOutCubic);
    arcFade_.setStartValue(0.0);
    arcFade_.setEndValue(1.0);
    connect(&arcFade_, &QVariantAnimation::valueChanged, this, [this] {
        if (gauge_) gauge_->update();
    });
    arcFrom_ = arcTo_ = tempColor(PackCardView{}.tempTone);
    setView({});
}

design::Color PackCard::arcPairNow() const {
    if (arcFade_.state() != QAbstractAnimation::Running) return arcTo_;
    const double t = arcFade_.currentValue().toDouble();
    return {design::motion::mix(arcTo_.light(), arcFrom_.light(), t),
            design::motion::mix(arcTo_.dark(), arcFrom_.dark(), t)};
}

QColor PackCard::shownArcColor() const { return arcPairNow(); }

void PackCard::showEvent(QShowEvent* event) {
    ContextCard::showEvent(event);
    if (appeared_) return;
    appeared_ = true;
    sweep_.setDuration(kSweepInSeconds);
    sweep_.setTarget(view_.gaugeFraction);
}

void PackCard::refresh(const DashCardContext& context) {
    const auto& model = context.model;
    PackCardInputs inputs;
    inputs.latest = model.latest() ? &*model.latest() : nullptr;
    inputs.battery = model.battery() ? &*model.battery() : nullptr;
    if (const auto car = model.selectedCar()) inputs.carState = car->state;
    inputs.units = unitChoice(model);
    inputs.nowMs = double(QDateTime::currentMSecsSinceEpoch());
    setView(packCardView(inputs));
}

void PackCard::setView(const PackCardView& view) {
    if (appeared_) {
        // Each new reading eases the arc to its place.
        sweep_.setDuration(kReadingSeconds);
        sweep_.setTarget(view.gaugeFraction);
    }
    if (const design::Color tone = tempColor(view.tempTone); tone != arcTo_) {
        // The fade starts from what is drawn now, even halfway through another.
        arcFrom_ = arcPairNow();
        arcTo_ = tone;
        arcFade_.stop();
        if (laidOut_) arcFade_.start();
    }
    if (laidOut_ && view == view_) return;
    const bool figuresOnly = laidOut_ && sameShape(view_, view);
    view_ = view;
    if (figuresOnly)
        showFigures();
    else
        layOut();
}

void PackCard::showFigures() {
    if (gauge_) gauge_->setView(view_);
    if (dots_) dots_->setDirection(view_.direction);
    const auto set = [](design::StyledLabel* label, const std::string& text) {
        if (label) label->setSourceText(QString::fromStdString(text));
    };
    set(figures_.voltage, view_.voltage);
    set(figures_.current, view_.current);
    set(figures_.power, view_.power);
    set(figures_.powerWord, view_.powerWord);
    if (view_.balance) {
        set(figures_.spread, view_.balance->spreadText);
        set(figures_.sentence, view_.balance->sentence);
        if (figures_.balanceBar) figures_.balanceBar->setFraction(view_.balance->fraction);
    }
    for (std::size_t i = 0; i < figures_.rows.size() && i < view_.rows.size(); ++i) {
        const PackRow& row = view_.rows[i];
        figures_.rows[i]->setValue(QString::fromStdString(row.value),
                                   row.note ? std::optional(QString::fromStdString(*row.note)) : std::nullopt);
    }
}

void PackCard::layOut() {
    laidOut_ = true;
    figures_ = {};
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Battery pack (live)"), std::nullopt, this));

    auto* top = new GaugeBesideLayout(kSideBySideWidth, kRowGap);
    gauge_ = new PackGauge(
        view_, [this] { return sweep_.value(); }, [this] { return shownArcColor(); }, this);
    top->addWidget(gauge_);
    auto* flowColumn = new QWidget(this);
    auto* flow = new QVBoxLayout(flowColumn);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(kFlowGap);

    auto* readouts = new QHBoxLayout;
    readouts->setSpacing(kFlowGap);
    readouts->addWidget(readout(view_.voltage, QStringLiteral("V"), this, figures_.voltage));
    dots_ = new PackFlowDots(this);
    dots_->setDirection(view_.direction);
    readouts->addWidget(dots_, 1, Qt::AlignVCenter);
    readouts->addWidget(readout(view_.current, QStringLiteral("A"), this, figures_.current));
    flow->addLayout(readouts);

    auto* status = new QHBoxLayout;
    status->setSpacing(kStatusGap);
    if (view_.resting) {
        status->addWidget(
            new design::QVBadge(QString::fromStdString(view_.stateText), design::QVTone::Neutral, true, this));
        auto* note = cardLabel(
            "resting values \u00B7 no live flow", kStatusWord, QFont::Medium, [] { return design::mutedInk(); }, this);
        note->setWordWrap(true);
        status->addWidget(note, 1);
    } else {
        const bool into = view_.powerIntoPack;
        auto* power = new design::StyledLabel(
            QString::fromStdString(view_.power),
            [] {
                return design::TextStyle{design::displayFont(kPowerFigure, QFont::Bold), appearanceTracking(-0.66),
                                         false};
            },
            [into] { return into ? design::goodInk() : design::titleInk(); }, this);
        power->setTextFormat(Qt::PlainText);
        power->setObjectName(QStringLiteral("packPower"));
        status->addWidget(power, 0, Qt::AlignBaseline);
        figures_.power = power;
        figures_.powerWord = cardLabel(
            view_.powerWord, kStatusWord, QFont::Medium, [] { return design::idleGrey(); }, this);
        status->addWidget(figures_.powerWord, 0, Qt::AlignBaseline);
        status->addStretch(1);
    }
    flow->addLayout(status);

    if (view_.balance) {
        const auto& balance = *view_.balance;
        const auto tone = balanceQVTone(balance.tone);
        auto* block = new QVBoxLayout;
        block->setSpacing(kBalanceGap);
        auto* header = new QHBoxLayout;
        auto* caption = new design::StyledLabel(
            QStringLiteral("CELL BALANCE"),
            [] {
                return design::TextStyle{design::themedFont(FontDesign::Default, type::kEyebrow, QFont::Medium), 0.8,
                                         false};
            },
            [] { return design::idleGrey(); }, this);
        header->addWidget(caption);
        header->addStretch(1);
        figures_.spread = cardLabel(
            balance.spreadText, type::kCallout, QFont::DemiBold, [tone] { return design::toneTextColor(tone); }, this);
        header->addWidget(figures_.spread);
        block->addLayout(header);
        figures_.balanceBar = new design::Bar(balance.fraction, design::toneColor(tone), kBalanceBar, this);
        block->addWidget(figures_.balanceBar);
        figures_.sentence = cardLabel(
            balance.sentence, kStatusWord, QFont::Normal, [] { return design::mutedInk(); }, this);
        figures_.sentence->setWordWrap(true);
        block->addWidget(figures_.sentence);
        flow->addLayout(block);
    }
    top->addWidget(flowColumn);
    column->addLayout(top);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    for (const auto& row : view_.rows) {
        std::optional<QString> note;
        if (row.note) note = QString::fromStdString(*row.note);
        figures_.rows.push_back(new design::KVRow(QString::fromStdString(row.label), QString::fromStdString(row.value),
                                                  note, row.first, this));
        rows->addWidget(figures_.rows.back());
    }
    column->addLayout(rows);
}

}  // namespace qv::app::pages
