#include "app/driving/DrivingView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/HudStyle.h"
#include "app/design/PulseRing.h"
#include "app/design/SpaceBackdrop.h"
#include "app/driving/ClusterGauge.h"
#include "app/driving/ClusterPanel.h"
#include "app/driving/HudParts.h"
#include "app/driving/RealtimeRow.h"
#include "app/kit/AuxPower.h"
#include "app/kit/BrakeFlash.h"
#include "app/kit/PowerReadouts.h"
#include "app/kit/PowerReadoutsModel.h"
#include "app/kit/SheetLayer.h"
#include "app/mapview/LiveDriveMap.h"
#include "app/model/AppModel.h"
#include "app/model/DrivingProbe.h"
#include "app/model/ViewPreferences.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/services/KeepAwake.h"
#include "app/services/RealtimeSession.h"
#include "app/services/Units.h"
#include "app/services/drivesound/DriveSound.h"
#include "app/shared/HudLayoutEditor.h"
#include "core/store/Preferences.h"
#include "core/store/WriteResult.h"

namespace qv::app::pages {
namespace {

namespace hud = design::hud;

constexpr int kDrivingViewPadX = 16;
constexpr int kDrivingViewPadY = 12;
constexpr int kDrivingViewColumnGap = 16;
constexpr int kSideGap = 8;
constexpr int kTopBarHeight = 40;
// Each reading refreshes the labels: only a real change may relayout or repaint them.
void setInk(QLabel* label, double opacity = 1.0) {
    const QColor ink = hud::ink(opacity);
    if (label->palette().color(QPalette::WindowText) == ink) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
}

void setFace(QLabel* label, const QFont& font) {
    if (label->font() != font) label->setFont(font);
}

QLabel* plainLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

DrivingView::DrivingView(PageContext& context, QWidget* parent)
    : DrivingView(context.model, std::make_unique<sound::DriveSound>(), std::make_unique<KeepAwake>(),
                  RealtimeSession::of(context.model), parent) {}

DrivingView::DrivingView(AppModel& model, std::unique_ptr<sound::DriveSound> sound,
                         std::unique_ptr<KeepAwake> keepAwake, RealtimeSession& realtime, QWidget* parent)
    : Page(parent), model_(model), sound_(std::move(sound)), keepAwake_(std::move(keepAwake)), realtime_(realtime) {
    setObjectName(QStringLiteral("qv.hud"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // The backdrop covers every pixel: what lies under the view (the page
    // it opened over, with its own animations) is never drawn through it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layout_ = HudLayout::normalised(prefs::get(prefs::hudLayout));
    if (model_.driving()) drivingFlag_ = model_.driving()->driving;

    faces_ = new QStackedLayout(this);
    faces_->setContentsMargins(0, 0, 0, 0);
    portrait_ = buildPortrait();
    wide_ = buildLandscape();
    faces_->addWidget(portrait_);
    faces_->addWidget(wide_);
    veil_ = new design::BrakeFlashLayer(
        this, [] { return 0.0; }, design::BrakeFlashLayer::Look::wash);
    veil_->setObjectName(QStringLiteral("qv.hudVeil"));

    connect(&model_, &AppModel::drivingChanged, this, [this] {
        followDriving();
        refresh();
    });
    connect(&model_, &AppModel::latestChanged, this, [this] { refresh(); });
    connect(&model_, &AppModel::streamLiveChanged, this, [this] { refresh(); });
    connect(&model_, &AppModel::summaryChanged, this, [this] { refresh(); });
    connect(&model_, &AppModel::sceneActiveChanged, this, [this] { followScene(); });
    connect(&model_.drivingView(), &DrivingViewModel::brakeFlashStampChanged, this, [this] {
        veil_->setTrigger(model_.drivingView().brakeFlashStamp());
        if (prefs::get(prefs::hudSound)) sound_->click();
    });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, [this] {
        refresh();
        update();
    });
    refresh();
}

DrivingView::~DrivingView() { disappear(); }

// ---- building ------------------------------------------------------------------

void DrivingView::buildChips(QWidget* parent, QBoxLayout* row, std::vector<HudIconChip*>& chips) {
    auto* edit =
        new HudIconChip(QStringLiteral("slider.horizontal.3"), QStringLiteral("Edit what the view shows"), parent);
    auto* soundChip =
        new HudIconChip(QStringLiteral("speaker.slash.fill"), QStringLiteral("Turn the drive sound on"), parent);
    soundChip->setObjectName(QStringLiteral("qv.hudSound"));
    auto* close = new HudIconChip(QStringLiteral("xmark"), QStringLiteral("Close full screen"), parent);
    close->setObjectName(QStringLiteral("qv.hudClose"));
    connect(edit, &QAbstractButton::clicked, this, [this] { openEditor(); });
    connect(soundChip, &QAbstractButton::clicked, this, [this] { toggleSound(); });
    connect(close, &QAbstractButton::clicked, this, [this] { closeView(); });
    for (auto* chip : {edit, soundChip, close}) {
        row->addWidget(chip);
        chips.push_back(chip);
    }
}

QWidget* DrivingView::buildPortrait() {
    auto* face = new QWidget(this);
    auto* outer = new QVBoxLayout(face);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(kDrivingViewPadY);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kDrivingViewPadX, kDrivingViewPadY, kDrivingViewPadX, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(liveDot(content));
    gear_ = plainLabel(content, QStringLiteral("qv.hudGear"));
    header->addWidget(gear_);
    destination_ = new DestinationLine(content);
    header->addWidget(destination_, 1);
    header->addSpacing(8);
    buildChips(content, header, chips_);
    column->addLayout(header);

    portraitRealtime_ = new RealtimeRow(realtime_, content);
    column->addWidget(portraitRealtime_);

    auto* speedRow = new QHBoxLayout;
    speedRow->setSpacing(10);
    speed_ = plainLabel(content, QStringLiteral("qv.hudSpeed"));
    speedUnit_ = plainLabel(content, QStringLiteral("qv.hudSpeedUnit"));
    speedRow->addWidget(speed_, 0, Qt::AlignBaseline);
    speedRow->addWidget(speedUnit_, 0, Qt::AlignBaseline);
    speedRow->addStretch(1);
    column->addLayout(speedRow);

    bars_ = new design::DriveBars(content);
    column->addWidget(bars_);
    grid_ = new ReadingGrid(content);
    column->addWidget(grid_);
    pedals_ = new PedalRowView(content);
    column->addWidget(pedals_);
    column->addStretch(1);

    scroll_ = new QScrollArea(face);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidget(content);
    // The backdrop shows through the scrolled column: no part of it fills.
    for (QWidget* layer : {static_cast<QWidget*>(scroll_), scroll_->viewport(), content})
        layer->setAutoFillBackground(false);
    outer->addWidget(scroll_, 1);

    map_ = new design::LiveDriveMap(hudMapTileHeight(600), true, face);
    map_->setObjectName(QStringLiteral("qv.hudMap"));
    auto* mapHolder = new QHBoxLayout;
    mapHolder->setContentsMargins(kDrivingViewPadX, 0, kDrivingViewPadX, kDrivingViewPadY);
    mapHolder->addWidget(map_);
    outer->addLayout(mapHolder);
    return face;
}

QWidget* DrivingView::buildLandscape() {
    auto* face = new QWidget(this);
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(kDrivingViewPadX, kDrivingViewPadY, kDrivingViewPadX, kDrivingViewPadY);
    row->setSpacing(kDrivingViewColumnGap);
    gauge_ = new ClusterGauge(face);
    row->addWidget(gauge_, 1, Qt::AlignCenter);

    auto* side = new QWidget(face);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSideGap);
    auto* topBar = new QHBoxLayout;
    topBar->setSpacing(8);
    topBar->addWidget(liveDot(side));
    status_ = plainLabel(side, QStringLiteral("qv.hudStatus"));
    topBar->addWidget(status_);
    topBar->addStretch(1);
    buildChips(side, topBar, chips_);
    auto* topHolder = new QWidget(side);
    topHolder->setFixedHeight(kTopBarHeight);
    topHolder->setLayout(topBar);
    topBar->setContentsMargins(0, 0, 0, 0);
    column->addWidget(topHolder);
    wideRealtime_ = new RealtimeRow(realtime_, side);
    column->addWidget(wideRealtime_);
    panel_ = new ClusterPanel(side);
    column->addWidget(panel_, 1);
    row->addWidget(side, 1);
    return face;
}

// ---- life --------------------------------------------------------------------------

void DrivingView::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    appear();
    setFocus();
}

void DrivingView::appear() {
    if (appeared_ || closed_) return;
    appeared_ = true;
    if (model_.sceneActive()) keepAwake_->hold();
    model_.drivingView().setHudOpen(true);
    probe_ = model_.runDrivingProbe(true);
    realtime_.loadStatus();
    if (prefs::get(prefs::hudSound)) sound_->start();
    updateSound();
}

void DrivingView::disappear() {
    if (!appeared_) return;
    appeared_ = false;
    keepAwake_->release();
    probe_.reset();
    // The model's realtime session stops when the view is no longer open.
    model_.drivingView().setHudOpen(false);
    realtime_.stop();
    sound_->stop();
}

void DrivingView::closeView() {
    if (closed_) return;
    closed_ = true;
    if (editor_) editor_->close();
    disappear();
    emit closeRequested();
}

void DrivingView::followScene() {
    if (!appeared_) return;
    if (model_.sceneActive()) {
        keepAwake_->hold();
        if (prefs::get(prefs::hudSound)) {
            sound_->start();
            updateSound();
        }
    } else {
        keepAwake_->release();
        sound_->stop();
    }
}

void DrivingView::followDriving() {
    const auto& driving = model_.driving();
    const std::optional<bool> flag = driving ? driving->driving : std::nullopt;
    if (flag == drivingFlag_) return;
    drivingFlag_ = flag;
    if (flag != true) closeView();
}

void DrivingView::toggleSound() {
    ViewPreferences::toggleDrivingSound();
    followSoundSwitch();
    // Turned on but silent for a reason worth telling (its module missing).
    if (prefs::get(prefs::hudSound) && appeared_ && !sound_->running() && !sound_->problem().isEmpty())
        model_.postNotice({Notice::Kind::failure, "The drive sound can\u2019t play.", sound_->problem().toStdString()});
}

void DrivingView::followSoundSwitch() {
    if (prefs::get(prefs::hudSound)) {
        if (appeared_) {
            sound_->start();
            updateSound();
        }
    } else {
        sound_->stop();
    }
    refresh();
}

void DrivingView::updateSound() {
    if (!prefs::get(prefs::hudSound)) return;
    const auto& driving = model_.driving();
    const DrivingInfo* info = driving ? &*driving : nullptr;
    sound_->update(info && info->speed ? *info->speed : 0, info && info->power ? *info->power : 0,
                   design::powerBarScale(info));
}

// ---- following the car -------------------------------------------------------------

QWidget* DrivingView::liveDot(QWidget* parent) {
    QWidget* dot = makeLiveDot(parent);
    liveRings_.push_back(dot->findChild<design::PulseRing*>());
    return dot;
}

void DrivingView::refresh() {
    const auto& driving = model_.driving();
    const auto& latest = model_.latest();
    const HudSources sources{driving ? &*driving : nullptr, latest ? &*latest : nullptr};
    const Units units(model_);
    const HudUnits hudUnits = HudUnits::of(units);
    layout_ = HudLayout::normalised(prefs::get(prefs::hudLayout));

    // Portrait.
    gear_->setText(QString::fromStdString(driving && driving->gear ? *driving->gear : "D"));
    setFace(gear_, hud::gearFont());
    setInk(gear_);
    destination_->setSlot(hudDestinationSlot(sources.driving, layout_, arrivalClockText));
    speed_->setText(QString::fromStdString(hudSpeedText(sources.driving, hudUnits.km)));
    setFace(speed_, hud::speedFont(hudSpeedFontSize(width())));
    setInk(speed_);
    speedUnit_->setText(QString::fromStdString(hudSpeedUnit(hudUnits.km)));
    setFace(speedUnit_, hud::speedUnitFont());
    setInk(speedUnit_, 0.7);
    bars_->setState(sources.driving ? sources.driving->power : std::nullopt, design::powerBarScale(sources.driving),
                    sources.latest, true, design::auxPowerFromSignals(sources.latest), true);
    grid_->setCells(hudCells(sources, layout_, hudUnits));
    pedals_->setRow(hudPedalRow(sources.latest));
    auto mapData = hudMapData(sources);
    mapData.km = hudUnits.km;
    map_->setData(mapData);

    // Landscape.
    GaugeInput gauge;
    if (sources.driving) {
        gauge.speedMph = sources.driving->speed;
        gauge.powerKw = sources.driving->power;
        gauge.soc = sources.driving->soc;
        gauge.gear = sources.driving->gear.value_or("D");
        if (layout_.onOrMissing("range") && sources.driving->range)
            gauge.rangeText = hudUnits.distance(sources.driving->range);
    }
    gauge.powerScale = design::powerBarScale(sources.driving);
    gauge.footSoc = layout_.onOrMissing("battery");
    gauge.km = hudUnits.km;
    // A new reading keeps the live dots pulsing; the same one again lets them rest.
    if (!(gauge == gauge_->input()))
        for (design::PulseRing* ring : liveRings_) ring->renew();
    gauge_->setInput(gauge);
    panel_->setItems(clusterPanelItems(sources, layout_, hudUnits, arrivalClockText));
    status_->setText(model_.streamLive() ? QStringLiteral("LIVE") : QStringLiteral("DRIVING"));
    setFace(status_, hud::statusWord());
    setInk(status_, 0.7);

    // The top bars' sound button.
    const bool soundOn = prefs::get(prefs::hudSound);
    for (auto* chip : chips_) {
        if (chip->objectName() != QLatin1String("qv.hudSound")) continue;
        chip->setSymbol(soundOn ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.slash.fill"));
        chip->setHighlighted(soundOn);
        const QString spoken =
            soundOn ? QStringLiteral("Turn the drive sound off") : QStringLiteral("Turn the drive sound on");
        chip->setAccessibleName(spoken);
        chip->setToolTip(spoken);
    }

    // The sound follows speed, power and scale; a missing value differs from 0.
    const std::array<double, 3> inputs{sources.driving && sources.driving->speed ? *sources.driving->speed : -1,
                                       sources.driving && sources.driving->power ? *sources.driving->power : -9999,
                                       design::powerBarScale(sources.driving)};
    if (inputs != soundInputs_) {
        soundInputs_ = inputs;
        updateSound();
    }
}

// ---- the window --------------------------------------------------------------------

void DrivingView::chooseFace() {
    landscape_ = hudLandscape(width(), height());
    faces_->setCurrentWidget(landscape_ ? wide_ : portrait_);
    map_->setFixedHeight(hudMapTileHeight(height()));
    speed_->setFont(hud::speedFont(hudSpeedFontSize(width())));
}

void DrivingView::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    chooseFace();
    veil_->setGeometry(rect());
    veil_->raise();
}

void DrivingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hud::space()) {
        // The sky is drawn once per size; a repaint behind a moving piece
        // copies only the part the paint is clipped to.
        const qreal ratio = devicePixelRatioF();
        if (sky_.size() != size() * ratio || sky_.devicePixelRatio() != ratio)
            sky_ = design::QVSpaceBackdrop::cached(size(), ratio);
        painter.drawPixmap(0, 0, sky_);
        return;
    }
    QLinearGradient backdrop(0, 0, 0, height());
    backdrop.setColorAt(0, hud::backdropTop());
    backdrop.setColorAt(1, hud::backdropBottom());
    painter.fillRect(rect(), backdrop);
}

void DrivingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        closeView();
        return;
    }
    Page::keyPressEvent(event);
}

// ---- the editor --------------------------------------------------------------------

void DrivingView::openEditor() {
    if (editor_) return;
    // Each change is written as it is made: the view follows it at once, and
    // the sheet closes by Done, Escape or a click beside it alike.
    auto* editor = new HudLayoutEditor(HudLayoutEditor::Place::sheet);
    editor->setObjectName(QStringLiteral("qv.hudEditor"));
    editor_ = new design::SheetLayer(this, editor);
    connect(editor, &design::LayoutEditor::saved, this, &DrivingView::refresh);
    connect(editor, &design::LayoutEditor::closeRequested, editor_, &design::SheetLayer::close);
    connect(editor_, &design::SheetLayer::dismissRequested, editor_, &design::SheetLayer::close);
    editor_->present();
}

// ---- small accessors --------------------------------------------------------------

design::SheetLayer* DrivingView::editor() const { return editor_; }
RealtimeRow* DrivingView::realtimeRow() const { return landscape_ ? wideRealtime_ : portraitRealtime_; }
QString DrivingView::speedText() const { return speed_->text(); }
QString DrivingView::statusWord() const { return status_->text(); }
int DrivingView::mapHeight() const { return map_->height(); }
HudIconChip* DrivingView::soundButton() const { return chips_.size() > 1 ? chips_[1] : nullptr; }

void registerDrivingView(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::driving;
    entry.title = QStringLiteral("Full-screen drive view");
    entry.symbol = QStringLiteral("arrow.up.left.and.arrow.down.right");
    entry.section = PageSection::none;
    entry.fullWindow = true;
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new DrivingView(context, parent); };
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
