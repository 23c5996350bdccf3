#include "app/dashboard/cards/ClimateCard.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/dashboard/HeroViews.h"
#include "app/dashboard/cards/ClimateDial.h"
#include "app/dashboard/cards/DashCard.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/dashboard/cards/SparkTrendModel.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Chips.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/SeatGlyph.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/PageIds.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/Units.h"
#include "app/services/commands/CommandRunner.h"
#include "core/task/Cancellation.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

namespace type = design::type;
using design::FontDesign;
constexpr int kDialSide = 116;
constexpr int kStepSide = 44;
constexpr qreal kBarWidth = 5;
constexpr qreal kGlyph = 22;

design::StyledLabel* label(const QString& text, QFont font, qreal tracking, bool upper,
                           std::function<design::Color()> color, QWidget* parent) {
    auto* out = new design::StyledLabel(
        text,
        [font, tracking, upper] {
            return design::TextStyle{font, tracking, upper};
        },
        std::move(color), parent);
    out->setTextFormat(Qt::PlainText);
    return out;
}

design::StyledLabel* caption(const QString& text, QWidget* parent) {
    return label(
        text, design::themedFont(FontDesign::Default, type::kSectionLabel, QFont::DemiBold), 0.95, true,
        [] { return design::mutedInk(); }, parent);
}

QWidget* readout(const QString& value, bool big, const QString& name, Qt::Alignment alignment, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(label(
                          value, design::displayFont(big ? type::kFigureLarge : type::kFigureSmall, QFont::DemiBold),
                          big ? -0.9 : -0.3, false, [] { return design::titleInk(); }, box),
                      0, alignment);
    column->addWidget(caption(name, box), 0, alignment);
    return box;
}

// One seat: glyph, three level bars and the seat's name.
class SeatLevels : public QWidget {
public:
    SeatLevels(ClimateSeatTile tile, bool enabled, std::function<void(int bar)> tapped, QWidget* parent)
        : QWidget(parent), tile_(std::move(tile)), enabled_(enabled), tapped_(std::move(tapped)) {
        setObjectName(QString::fromStdString("seat." + std::to_string(tile_.pos)));
        setAccessibleName(QString::fromStdString(tile_.label) +
                          (tile_.mode == SeatMode::vent ? QStringLiteral(" ventilation") : QStringLiteral(" heating")));
        setAccessibleDescription(QStringLiteral("level %1").arg(tile_.level));
        setMinimumHeight(84);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QRectF barRect(int bar) const {
        const qreal row = 3 * (kBarWidth + 6) + 2 * 4;
        const qreal left = (width() - row) / 2 + (bar - 1) * (kBarWidth + 6 + 4);
        return QRectF(left, 10 + kGlyph + 4, kBarWidth + 6, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(design::hairline()), 1));
        painter.setBrush(QColor(design::cardFill()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.translate((width() - kGlyph) / 2, 10);
        design::SeatGlyph::paint(painter, kGlyph, design::subtitleInk());
        painter.resetTransform();
        if (!enabled_) painter.setOpacity(0.5);
        for (int bar = 1; bar <= 3; ++bar) {
            const QRectF area = barRect(bar);
            const qreal h = 5 + 3 * bar;
            QColor fill;
            if (bar > tile_.level)
                fill = tile_.mode == SeatMode::heat ? QColor(design::trackFill()) : QColor(design::accent(0.3));
            else if (tile_.mode == SeatMode::vent)
                fill = design::accent();
            else
                fill = bar == 3 ? QColor(design::paletteRed()) : QColor(design::paletteAmber());
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(area.left() + 3, area.bottom() - 2 - h, kBarWidth, h), 2, 2);
        }
        painter.setOpacity(1);
        QFont font = design::themedFont(FontDesign::Default, type::kMicro, QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.55);
        painter.setFont(font);
        painter.setPen(QColor(design::idleGrey()));
        painter.drawText(QRectF(0, height() - 10 - 12, width(), 12), Qt::AlignCenter,
                         QString::fromStdString(tile_.label).toUpper());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!enabled_) return;
        for (int bar = 1; bar <= 3; ++bar)
            if (barRect(bar).contains(event->position())) tapped_(bar);
    }

private:
    ClimateSeatTile tile_;
    bool enabled_;
    std::function<void(int)> tapped_;
};

// A round step button beside the dial.
class StepCircle : public QAbstractButton {
public:
    StepCircle(QString symbol, QWidget* parent) : QAbstractButton(parent), symbol_(std::move(symbol)) {
        setFixedSize(kStepSide, kStepSide);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(design::hairline()), 1));
        painter.setBrush(QColor(design::wellFill()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const qreal side = design::Icons::sideForFontSize(type::kCallout);
        design::Icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), symbol_,
                             isEnabled() ? QColor(design::titleInk()) : QColor(design::mutedInk()));
    }

private:
    QString symbol_;
};

// The rounded panel the seat tiles sit on.
class SeatFrame : public QWidget {
public:
    SeatFrame() { design::repaintOnAppearanceChange(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::wellFill()));
        const qreal radius = design::CardStyle::innerRadius(design::currentAppearance());
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

}  // namespace

ClimateCard::ClimateCard(DashCardHost host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("climate"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The same frame and padding as every other dashboard card.
    auto* card = new CardFrame(this);
    outer->addWidget(card);
    column_ = card->column();
    column_->setSpacing(design::spacing::kMedium);
    trend_ = new SparkStrip([this](double celsius) { return cabinTemperatureText(celsius); }, card);
    // Out of sight (another page shown), a change waits for the card to be seen.
    auto* rebuilds = RebuildWhenShown::refreshing(this, [this] { followModel(); });
    for (auto signal : {&AppModel::latestChanged, &AppModel::summaryChanged, &AppModel::selectedCarChanged})
        connect(&host_.model, signal, rebuilds, &RebuildWhenShown::request);
    if (host_.hub) connect(host_.hub, &DashCardHub::sideChanged, this, &ClimateCard::refreshTrend);
    // The Anti Mold row is disabled while a request of the car runs, from here
    // or the Controls page; other commands leave the card as it is. Queued:
    // the run starts inside the click of the row's own button or switch.
    connect(
        &commands::CommandRunner::of(host_.model), &commands::CommandRunner::busyChanged, this,
        [this] {
            if (antiMoldShownBusy_ && *antiMoldShownBusy_ != antiMoldBusy()) rebuild();
        },
        Qt::QueuedConnection);
    rebuild();
}

QString ClimateCard::cabinTemperatureText(double celsius) const {
    const bool fahrenheit = Units(host_.model).temperatureUnit() == "F";
    return QString::fromStdString(formatNumber(fahrenheit ? celsius * 9 / 5 + 32 : celsius) +
                                  (fahrenheit ? " \u00b0F" : " \u00b0C"));
}

void ClimateCard::refreshTrend() {
    trend_->setPoints(sparkTrendPoints(host_.hub ? host_.hub->side() : nullptr, "InsideTemp"));
}

ClimateCard::Shown ClimateCard::shownNow() const {
    const Latest* latest = host_.model.latest() ? &*host_.model.latest() : nullptr;
    const Units units(host_.model);
    Shown shown;
    shown.vin = host_.model.selectedVIN();
    shown.inside = units.formatTemperature(latest ? latest->number("InsideTemp") : std::nullopt);
    shown.outside = units.formatTemperature(latest ? latest->number("OutsideTemp") : std::nullopt);
    shown.airFlowing = climateOn(latest);
    shown.control = host_.canControl();
    shown.fahrenheit = units.temperatureUnit() == "F";
    shown.details = climateDetails(latest, shown.control, shown.fahrenheit);
    if (shown.control && latest && latest->number("HvacLeftTemperatureRequest"))
        shown.setPoint = setPointShown(host_.tempSet(), shown.fahrenheit);
    if (shown.control) {
        shown.chips = climateChips(latest);
        const ClimateSeats seats = climateSeats(latest, mode_);
        shown.seatPicker = seats.picker;
        shown.seatVentilation = seats.showsVentilation;
        shown.frontSeats = seats.front;
        shown.rearSeats = seats.rear;
        shown.seatHint = seats.hint;
    }
    const auto car = host_.model.selectedCar();
    if (car && car->antimold) {
        auto left = car->antimold->minutesLeft(host_.model.now());
        if (left && *left <= 0) left.reset();
        shown.antiMold = antiMoldRowSubtitle(left, *car->antimold) + (left ? "|running" : "");
        shown.antiMoldAuto = car->antimold->enabled.value_or(false);
        shown.antiMoldBusy = shown.control && antiMoldBusy();
    }
    return shown;
}

void ClimateCard::followModel() {
    if (shown_ && *shown_ == shownNow()) return;
    rebuild();
}

void ClimateCard::rebuild() {
    // A drag keeps its dial; the car's next value redraws the card after it.
    if (dial_ && dial_->dragging()) return;
    shown_ = shownNow();
    // The new dial eases on from where the old one stood.
    dialShown_ = dial_ ? std::optional(dial_->shownValue()) : std::nullopt;
    antiMoldShownBusy_.reset();
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (item->widget() != trend_) delete item->widget();
        delete item->layout();
        delete item;
    }
    dial_ = nullptr;
    QWidget* card = column_->parentWidget();
    column_->addWidget(new design::QVCardTitle(QStringLiteral("Climate"), std::nullopt, card));
    column_->addWidget(buildStatus());
    column_->addWidget(buildDetails());
    column_->addWidget(trend_);
    refreshTrend();
    if (host_.canControl()) {
        column_->addWidget(buildChips());
        if (QWidget* seats = buildSeats()) column_->addWidget(seats);
    }
    const auto car = host_.model.selectedCar();
    if (car && car->antimold) column_->addWidget(buildAntiMold());
}

QWidget* ClimateCard::buildStatus() {
    const Latest* latest = host_.model.latest() ? &*host_.model.latest() : nullptr;
    const Units units(host_.model);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(design::spacing::kLarge);
    layout->addWidget(
        readout(QString::fromStdString(units.formatTemperature(latest ? latest->number("InsideTemp") : std::nullopt)),
                true, QStringLiteral("inside"), Qt::AlignLeft, row),
        0, Qt::AlignTop);
    if (climateOn(latest)) {
        auto* air = new QWidget(row);
        auto* airColumn = new QVBoxLayout(air);
        airColumn->setContentsMargins(0, 0, 0, 0);
        airColumn->setSpacing(3);
        airColumn->addWidget(new design::SymbolView(
            QStringLiteral("wind"), type::kFigureSmall, [] { return QColor(design::accent()); }, air));
        airColumn->addWidget(caption(QStringLiteral("air flowing"), air));
        air->setAccessibleName(QStringLiteral("Climate is running \u2014 air is flowing"));
        layout->addWidget(air, 0, Qt::AlignTop);
    }
    layout->addStretch(1);
    layout->addWidget(
        readout(QString::fromStdString(units.formatTemperature(latest ? latest->number("OutsideTemp") : std::nullopt)),
                true, QStringLiteral("outside"), Qt::AlignRight, row),
        0, Qt::AlignTop);
    return row;
}

QWidget* ClimateCard::buildDetails() {
    const Latest* latest = host_.model.latest() ? &*host_.model.latest() : nullptr;
    const bool fahrenheit = Units(host_.model).temperatureUnit() == "F";
    const bool control = host_.canControl();
    const auto details = climateDetails(latest, control, fahrenheit);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(design::spacing::kLarge);
    if (details.empty()) layout->addStretch(1);
    if (control && latest && latest->number("HvacLeftTemperatureRequest")) {
        auto* group = new QWidget(row);
        auto* column = new QVBoxLayout(group);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(design::spacing::kSnug);
        const DialRange range = fahrenheit ? DialRange{59, 82, 1} : DialRange{15, 28, 0.5};
        dial_ = new ClimateDial(range, fahrenheit ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C"), group);
        const double target = setPointShown(host_.tempSet(), fahrenheit);
        const bool carried = dialShown_ && *dialShown_ >= range.lower && *dialShown_ <= range.upper;
        dial_->jumpTo(carried ? *dialShown_ : target);
        dial_->setValue(target);
        dial_->setEnabledDial(true);
        QPointer<ClimateCard> self(this);
        connect(dial_, &ClimateDial::committed, this, [self, fahrenheit] {
            if (!self || !self->dial_) return;
            self->host_.commitTemp(committedCelsius(setPointCelsius(self->dial_->value(), fahrenheit)));
        });
        column->addWidget(dial_, 0, Qt::AlignHCenter);
        auto* steps = new QHBoxLayout;
        steps->setSpacing(design::spacing::kSmall);
        auto* minus = new StepCircle(QStringLiteral("minus"), group);
        minus->setObjectName(QStringLiteral("qv.setPoint.decrement"));
        minus->setAccessibleName(QStringLiteral("Decrease set point"));
        auto* plus = new StepCircle(QStringLiteral("plus"), group);
        plus->setObjectName(QStringLiteral("qv.setPoint.increment"));
        plus->setAccessibleName(QStringLiteral("Increase set point"));
        connect(minus, &QAbstractButton::clicked, this, [this] { step(-1); });
        connect(plus, &QAbstractButton::clicked, this, [this] { step(1); });
        steps->addWidget(minus);
        steps->addWidget(caption(QStringLiteral("set to"), group));
        steps->addWidget(plus);
        column->addLayout(steps);
        layout->addWidget(group);
    }
    if (details.empty()) {
        layout->addStretch(1);
    } else {
        auto* grid = new QWidget(row);
        auto* flow = new design::FlowLayout(grid, design::FlowSpec{12, 12, design::FlowAlignment::Top});
        for (const ClimateDetail& detail : details)
            flow->addWidget(readout(QString::fromStdString(detail.value), false, QString::fromStdString(detail.label),
                                    Qt::AlignLeft, grid));
        layout->addWidget(grid, 1);
    }
    return row;
}

void ClimateCard::step(int direction) {
    const bool fahrenheit = Units(host_.model).temperatureUnit() == "F";
    const auto next = steppedSetPoint(host_.tempSet(), direction, fahrenheit);
    if (!next) return;
    if (dial_) dial_->setValue(setPointShown(*next, fahrenheit));
    host_.commitTemp(committedCelsius(*next));
}

QWidget* ClimateCard::buildChips() {
    const Latest* latest = host_.model.latest() ? &*host_.model.latest() : nullptr;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("climateChips"));
    auto* flow = new design::FlowLayout(holder, design::FlowSpec{5, 5, design::FlowAlignment::Top});
    for (const ClimateChip& chip : climateChips(latest)) {
        auto* button = new design::QVChip(
            QString::fromStdString(chip.title), chip.on, std::nullopt,
            [this, chip] { host_.send(chip.command, chip.args, chip.title); }, holder);
        button->setObjectName(QString::fromStdString(chip.command));
        flow->addWidget(button);
    }
    return holder;
}

void ClimateCard::setSeatMode(SeatMode mode) {
    mode_ = mode;
    rebuild();
}

QWidget* ClimateCard::buildSeats() {
    const Latest* latest = host_.model.latest() ? &*host_.model.latest() : nullptr;
    const ClimateSeats seats = climateSeats(latest, mode_);
    if (!seats.shown()) return nullptr;
    auto* panel = new SeatFrame;
    panel->setObjectName(QStringLiteral("climateSeats"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 8);
    column->setSpacing(design::spacing::kSmall);
    if (seats.picker) {
        auto* picker = new QHBoxLayout;
        picker->addStretch(1);
        for (const auto& [mode, title] :
             {std::pair{SeatMode::vent, "Ventilation"}, std::pair{SeatMode::heat, "Heating"}}) {
            const bool selected = (mode == SeatMode::vent) == seats.showsVentilation;
            picker->addWidget(new design::QVChip(
                QString::fromLatin1(title), selected, std::nullopt, [this, mode = mode] { setSeatMode(mode); }, panel));
        }
        picker->addStretch(1);
        column->addLayout(picker);
    }
    const bool enabled = host_.canControl();
    for (const auto* row : {&seats.front, &seats.rear}) {
        if (row->empty()) continue;
        auto* line = new QHBoxLayout;
        line->setSpacing(design::spacing::kSmall);
        for (const ClimateSeatTile& tile : *row)
            line->addWidget(new SeatLevels(
                tile, enabled,
                [this, tile](int bar) {
                    const auto command = climateSeatCommand(tile, bar);
                    host_.send(command.command, command.args, command.title);
                },
                panel));
        column->addLayout(line);
    }
    auto* hint = label(
        QString::fromStdString(seats.hint), design::themedFont(FontDesign::Default, type::kEyebrow, QFont::Normal), 0,
        false, [] { return design::mutedInk(); }, panel);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    return panel;
}

QWidget* ClimateCard::buildAntiMold() {
    const auto car = host_.model.selectedCar();
    const AntiMoldSummary& summary = *car->antimold;
    auto left = summary.minutesLeft(host_.model.now());
    if (left && *left <= 0) left.reset();
    const bool running = left.has_value();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("climateAntiMold"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(design::spacing::kMedium);
    layout->addWidget(new design::SymbolView(
        QStringLiteral("wind"), type::kTitle,
        [running] { return running ? QColor(design::accent()) : QColor(design::accent(0.6)); }, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(
        QStringLiteral("Anti Mold"), design::displayFont(type::kInput, QFont::DemiBold), 0, false,
        [] { return design::titleInk(); }, row));
    auto* subtitle = label(
        QString::fromStdString(antiMoldRowSubtitle(left, summary)),
        design::themedFont(FontDesign::Default, type::kCallout, QFont::Normal), 0, false,
        [] { return design::idleGrey(); }, row);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    if (host_.canControl()) {
        auto* runStop = new design::QVBtn(running ? QStringLiteral("Stop") : QStringLiteral("Run"),
                                          design::QVBtnKind::plain, [this, running] { runOrStopAntiMold(running); });
        runStop->setSmall(true);
        runStop->setObjectName(QStringLiteral("qv.climateAntiMoldRun"));
        antiMoldShownBusy_ = antiMoldBusy();
        runStop->setActionEnabled(!*antiMoldShownBusy_);
        layout->addWidget(runStop);
        auto* toggle = new design::QuorvelToggle(QStringLiteral("Anti Mold after every drive"), false, row);
        toggle->setCheckable(true);
        toggle->setChecked(summary.enabled.value_or(false));
        toggle->setEnabled(!*antiMoldShownBusy_);
        toggle->setObjectName(QStringLiteral("qv.climateAntiMoldAuto"));
        connect(toggle, &QAbstractButton::clicked, this, [this](bool on) { setAntiMoldEnabled(on); });
        layout->addWidget(toggle);
        auto* settings = new design::GhostButton(QString(), QStringLiteral("gearshape"));
        settings->setAccessibleName(QStringLiteral("Anti Mold settings"));
        settings->setToolTip(
            design::plainToolTip(QStringLiteral("Anti Mold settings \u2014 when it runs, for how long, which air")));
        connect(settings, &QAbstractButton::clicked, this, [this] {
            if (host_.openSettings) host_.openSettings(anchor::antiMold);
        });
        layout->addWidget(settings);
    }
    return row;
}

bool ClimateCard::antiMoldBusy() const {
    const auto vin = host_.model.selectedVIN();
    return vin && commands::CommandRunner::of(host_.model).isBusy(*vin, "antimold");
}

// The row shows the car's state again once the model has read it back; a
// failure keeps the car's state in the row and says why in a notice.
void ClimateCard::runOrStopAntiMold(bool running) {
    if (const auto vin = host_.model.selectedVIN())
        commands::CommandRunner::of(host_.model)
            .run(commands::antiMoldRunOrStop(*vin, running), commands::CommandCaller::card);
}

void ClimateCard::setAntiMoldEnabled(bool enabled) {
    if (const auto vin = host_.model.selectedVIN())
        commands::CommandRunner::of(host_.model)
            .run(commands::antiMoldAfterDrives(*vin, enabled), commands::CommandCaller::card);
}

}  // namespace qv::app::pages
