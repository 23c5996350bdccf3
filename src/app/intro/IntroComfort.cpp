#include "app/intro/IntroComfort.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroFleetCar.h"
#include "app/intro/IntroLabels.h"
#include "app/intro/IntroPanel.h"
#include "app/intro/IntroTexts.h"

namespace qv::app::pages {

namespace {
constexpr int kComfortSpacing = 24;
constexpr int kComfortPadY = 26;
constexpr int kCarPad = 12;
constexpr double kComfortCarShare = 0.72;
constexpr double kCarMost = 300;
constexpr double kLeastCarHeight = 56;
constexpr int kCardPad = 22;
constexpr int kCardGap = 20;
constexpr qreal kCardRadius = 24;
constexpr int kComfortSymbolGap = 8;
constexpr int kComfortLineGap = 4;

using design::intro::Text;

struct SwitchText {
    const char* title;
    const char* symbol;
    const char* explanation;
    const char* id;
};

// A switch row: the title with its symbol over the explanation, the switch at the end.
design::QuorvelToggle* switchRow(const SwitchText& text, QVBoxLayout* into, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kCardGap);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(kComfortLineGap);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(kComfortSymbolGap);
    titleLine->addWidget(new design::SymbolView(
        QString::fromLatin1(text.symbol), design::intro::symbol::kPlan, [] { return QColor(design::intro::ink()); },
        parent));
    titleLine->addWidget(introLabel(QString::fromUtf8(text.title), Text::rowTitle, &design::intro::ink, parent, false),
                         1);
    texts->addLayout(titleLine);
    texts->addWidget(
        introLabel(QString::fromUtf8(text.explanation), Text::footnote, &design::intro::muted, parent, false));
    row->addLayout(texts, 1);
    auto* toggle = new design::QuorvelToggle(QString::fromUtf8(text.title), false, parent);
    toggle->setObjectName(QString::fromLatin1(text.id));
    toggle->setAccessibleName(QString::fromUtf8(text.title));
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    into->addLayout(row);
    return toggle;
}

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    design::restyleOnAppearanceChange(line, [line] {
        line->setStyleSheet(
            QStringLiteral("background: %1;").arg(QColor(design::intro::hairline()).name(QColor::HexArgb)));
    });
    return line;
}
}  // namespace

IntroComfort::IntroComfort(Binding sound, Binding gentleMotion, QWidget* parent)
    : IntroColumnPage(kComfortSpacing, kComfortPadY, parent),
      soundBinding_(std::move(sound)),
      gentleBinding_(std::move(gentleMotion)) {
    setObjectName(QStringLiteral("intro-page-5"));
    carFrame_ = new QWidget(columnWidget());
    auto* carPad = new QVBoxLayout(carFrame_);
    carPad->setContentsMargins(0, kCarPad, 0, kCarPad);
    car_ = new IntroFleetCar(QStringLiteral("FleetModel3"), kCarMost, carFrame_);
    carPad->addWidget(car_, 0, Qt::AlignHCenter);
    column()->addWidget(carFrame_);
    column()->addWidget(introLabel(introPageTitle(5), Text::pageTitle, &design::intro::ink, columnWidget()));
    column()->addWidget(introLabel(QStringLiteral("Make the welcome feel like you. These choices stay on this device."),
                                   Text::subtitle, &design::intro::muted, columnWidget()));

    auto* card = new IntroPanel(kCardRadius, false, columnWidget());
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(kCardPad, kCardPad, kCardPad, kCardPad);
    rows->setSpacing(kCardGap);
    sound_ = switchRow({"Ambient soundtrack", "waveform",
                        "Soft piano-like notes and spacious synth strings. A little atmosphere, only during the intro.",
                        "intro-sound-preference"},
                       rows, card);
    rows->addWidget(divider(card));
    gentle_ = switchRow({"Gentle motion", "wind",
                         "Calmer transitions and still illustrations. Your device\u2019s Reduce Motion setting is "
                         "always respected.",
                         "intro-gentle-motion"},
                        rows, card);
    column()->addWidget(card);
    column()->addWidget(introLabel(QStringLiteral("You can replay this intro anytime in Settings."), Text::footnote,
                                   &design::intro::muted, columnWidget()));

    refresh();
    connect(sound_, &QAbstractButton::toggled, this, [this](bool on) {
        if (soundBinding_.set) soundBinding_.set(on);
    });
    connect(gentle_, &QAbstractButton::toggled, this, [this](bool on) {
        if (gentleBinding_.set) gentleBinding_.set(on);
    });
}

void IntroComfort::setMetrics(const IntroMetrics& metrics) {
    carWidth_ = std::min(kCarMost, kComfortCarShare * metrics.column);
    IntroColumnPage::setMetrics(metrics);
}

// The car gives up height first, keeping its shape; too small to read as a
// car, it goes, with its padding and its gap.
void IntroComfort::yieldRoom(int excess) {
    const double fullHeight = car_->heightFor(carWidth_);
    const double height = fullHeight - excess;
    carFrame_->setVisible(height >= kLeastCarHeight);
    car_->setCarWidth(height >= kLeastCarHeight ? carWidth_ * height / fullHeight : carWidth_);
}

void IntroComfort::refresh() {
    const QSignalBlocker soundQuiet(sound_);
    const QSignalBlocker gentleQuiet(gentle_);
    sound_->setChecked(soundBinding_.get && soundBinding_.get());
    gentle_->setChecked(gentleBinding_.get && gentleBinding_.get());
}

}  // namespace qv::app::pages
