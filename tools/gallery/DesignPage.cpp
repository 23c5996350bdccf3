// Samples of the design system's first half: colours, type, cards, rows,
// the switch, the indicators and the page chrome.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardRow.h"
#include "app/design/CardStyle.h"
#include "app/design/Colors.h"
#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Indicators.h"
#include "app/design/NavRow.h"
#include "app/design/PageChrome.h"
#include "app/design/Palette.h"
#include "app/design/PulseRing.h"
#include "app/design/Stagger.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/ValueFlash.h"

namespace {
using namespace qv::design;

// A stand-in symbol until the icon registry provides real ones.
QIcon sampleIcon() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 7));
    painter.drawEllipse(QRectF(8, 8, 48, 48));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(26, 26, 12, 12));
    return QIcon(pixmap);
}

StyledLabel* text(const QString& content, qreal size, QFont::Weight weight = QFont::Normal) {
    return new StyledLabel(
        content, [=] { return TextStyle{themedFont(FontDesign::Default, size, weight)}; }, [] { return titleInk(); });
}

// A swatch row: a chip per colour with its name.
class Swatches : public QWidget {
public:
    struct Entry {
        QString name;
        std::function<Color()> color;
    };
    explicit Swatches(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    QSize sizeHint() const override { return {520, static_cast<int>(entries_.size() + 1) / 2 * 30}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(themedFont(FontDesign::Default, 12, QFont::Normal));
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const int x = static_cast<int>(i % 2) * 260, y = static_cast<int>(i / 2) * 30;
            painter.setPen(QPen(QColor(mutedInk()), 1));
            painter.setBrush(QColor(entries_[i].color()));
            painter.drawRoundedRect(QRectF(x + 0.5, y + 2.5, 40, 22), 5, 5);
            painter.setPen(QColor(titleInk()));
            painter.drawText(QRect(x + 50, y, 200, 28), Qt::AlignVCenter, entries_[i].name);
        }
    }

private:
    std::vector<Entry> entries_;
};

GALLERY_PAGE("palette", [] {
    return new Swatches({
        {"paletteGreen", [] { return paletteGreen(); }},
        {"paletteAmber", [] { return paletteAmber(); }},
        {"paletteOrange", [] { return paletteOrange(); }},
        {"paletteRed", [] { return paletteRed(); }},
        {"paletteMint", [] { return paletteMint(); }},
        {"accent", [] { return accent(); }},
        {"accentTile", [] { return accentTile(); }},
        {"titleInk", [] { return titleInk(); }},
        {"subtitleInk", [] { return subtitleInk(); }},
        {"mutedInk", [] { return mutedInk(); }},
        {"cardFill", [] { return cardFill(); }},
        {"state online / asleep", [] { return vehicleStateColor("online"); }},
        {"activity driving", [] { return activityColor("driving"); }},
        {"activity charging", [] { return activityColor("charging"); }},
    });
});

GALLERY_PAGE(
    "type",
    [] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new StyledLabel(
            "Display 34 bold 1234", [] { return TextStyle{displayFont(34, QFont::Bold)}; }, [] { return titleInk(); }));
        column->addWidget(new StyledLabel(
            "Display 22 semibold", [] { return TextStyle{displayFont(22, QFont::DemiBold)}; },
            [] { return titleInk(); }));
        column->addWidget(text("Body 25 bold: Battery 82 %", 25, QFont::Bold));
        column->addWidget(text("Body 15 medium: Range 312 km", 15, QFont::Medium));
        column->addWidget(text("Body 14 regular: the quick brown fox jumps", 14));
        column->addWidget(new StyledLabel(
            "Monospaced 13: 0123456789",
            [] { return TextStyle{themedFont(FontDesign::Monospaced, 13, QFont::Normal)}; },
            [] { return subtitleInk(); }));
        const ChromeText chrome{
            .size = 12, .weight = QFont::Medium, .artWeight = QFont::Bold, .tracking = 0, .em = 0.07};
        column->addWidget(new StyledLabel(
            "Chrome text 12", [chrome] { return chrome.resolve(); }, [] { return subtitleInk(); }));
        column->addWidget(new SectionLabel("Section label"));
        return box;
    },
    QSize(480, 0));

GALLERY_PAGE(
    "brand",
    [] {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* mark = new LogoMark;
        mark->setFixedSize(28, 28);
        row->addWidget(mark);
        row->addWidget(new BrandName("Quorvel"));
        auto* big = new LogoMark;
        big->setFixedSize(96, 96);
        row->addSpacing(24);
        row->addWidget(big);
        row->addStretch(1);
        return box;
    },
    QSize(300, 0));

QWidget* sampleCard(const QString& title, const QString& value, bool inset = true) {
    auto* card = new Card(inset);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(6);
    column->addWidget(new SectionLabel(title));
    column->addWidget(text(value, 22, QFont::Bold));
    column->addWidget(text("updated just now", 12));
    return card;
}

GALLERY_PAGE(
    "card", [] { return sampleCard("Battery", "82 %"); }, QSize(260, 0));
GALLERY_PAGE(
    "card-full-bleed", [] { return sampleCard("No padding", "Full bleed", false); }, QSize(260, 0));

GALLERY_PAGE(
    "card-row",
    [] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto* first = new QWidget;
        auto* row = new CardRowLayout(3, 12, first);
        row->addWidget(sampleCard("Range", "312 km"), 1);
        row->addWidget(sampleCard("Climate", "21 °C"), 2);
        column->addWidget(first);
        auto* second = new QWidget;
        auto* stretched = new CardRowLayout(3, 12, second);
        auto* tall = sampleCard("Tall", "Three\nlines\nhere");
        auto* filling = static_cast<Card*>(sampleCard("Fills row", "stretched"));
        filling->setFillsRow(true);
        stretched->addWidget(tall, 1);
        stretched->addWidget(filling, 1);
        stretched->addWidget(sampleCard("Own height", "top"), 1);
        column->addWidget(second);
        return box;
    },
    QSize(600, 0));

GALLERY_PAGE(
    "nav-rows",
    [] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* dashboard = new NavRow("Dashboard", sampleIcon());
        dashboard->setSelected(true);
        auto* alerts = new NavRow("Alerts", sampleIcon());
        alerts->setBadge(3);
        auto* many = new NavRow("Events with a rather long title", sampleIcon());
        many->setBadge(120);
        column->addWidget(dashboard);
        column->addWidget(alerts);
        column->addWidget(many);
        column->addWidget(new NavRow("Charging", sampleIcon()));
        return box;
    },
    QSize(240, 0));

GALLERY_PAGE(
    "toggle",
    [] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* on = new QuorvelToggle("Sentry mode", true);
        on->setChecked(true);
        column->addWidget(on);
        column->addWidget(new QuorvelToggle("Climate keeper", true));
        auto* disabled = new QuorvelToggle("Disabled, on", true);
        disabled->setChecked(true);
        disabled->setEnabled(false);
        column->addWidget(disabled);
        auto* bare = new QWidget;
        auto* row = new QHBoxLayout(bare);
        row->setContentsMargins(0, 0, 0, 0);
        auto* bareOn = new QuorvelToggle({}, false);
        bareOn->setChecked(true);
        row->addWidget(bareOn);
        row->addWidget(new QuorvelToggle({}, false));
        row->addStretch(1);
        column->addWidget(bare);
        return box;
    },
    QSize(260, 0));

GALLERY_PAGE(
    "indicators",
    [] {
        auto* box = new QWidget;
        box->setFixedSize(220, 90);
        auto* airflow = new AirflowIndicator([] { return accent(); }, box);
        airflow->move(20, 34);
        auto* dot = new QLabel(box);
        dot->setFixedSize(10, 10);
        dot->setStyleSheet("background: #0ca30c; border-radius: 5px;");
        dot->move(110, 40);
        new PulseRing(dot, 1.6);
        auto* still = new AirflowIndicator([] { return paletteGreen(); }, box);
        still->move(170, 34);
        setPageActive(still, false);  // an indicator whose page is not on screen rests
        return box;
    },
    QSize(220, 90));

GALLERY_PAGE("value-flash", [] {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const auto big = [] { return TextStyle{displayFont(28, QFont::Bold)}; };
    auto* resting = new ValueFlash(big, [] { return titleInk(); });
    resting->setValue("64 km/h");
    auto* flashing = new ValueFlash(big, [] { return titleInk(); });
    flashing->setValue("65 km/h");
    auto* accentSurface = new QWidget;
    accentSurface->setAutoFillBackground(true);
    QPalette surface = accentSurface->palette();
    surface.setColor(QPalette::Window, QColor(accent()));
    accentSurface->setPalette(surface);
    auto* onAccent = new ValueFlash(
        big, [] { return onAccentInk(); }, {0.5, 0.5}, true, accentSurface);
    onAccent->setValue("11 kW");
    (new QHBoxLayout(accentSurface))->addWidget(onAccent);
    row->addWidget(resting);
    row->addWidget(flashing);
    row->addWidget(accentSurface);
    // Change the values once the samples are on screen, so they flash.
    // Late enough that the picture is taken while the flash is strong.
    QTimer::singleShot(380, flashing, [flashing] { flashing->setValue("66 km/h"); });
    QTimer::singleShot(380, onAccent, [onAccent] { onAccent->setValue("12 kW"); });
    return box;
});

// Blocks entering one after another, caught on their way in: the first in
// place, the next rising, the last still waiting for its delay.
GALLERY_PAGE(
    "stagger",
    [] {
        auto* box = new QWidget;
        auto* column = new QHBoxLayout(box);
        column->setSpacing(10);
        for (const double delay : {0.0, 0.2, 0.3, 0.8}) {
            auto* block = new Card(true);
            block->setFixedSize(90, 60);
            column->addWidget(block);
            auto* entrance = new Stagger(block, delay, false);
            QTimer::singleShot(0, entrance, [entrance] { entrance->setShown(true); });
        }
        return box;
    },
    QSize(420, 90));

GALLERY_PAGE(
    "page-intro",
    [] {
        return new PageIntro("Charging",
                             "Every charging session of this car with its energy, cost and place. "
                             "A long subtitle wraps onto as many lines as it needs.",
                             sampleIcon());
    },
    QSize(460, 0));

GALLERY_PAGE("space-eyebrow", [] { return new SpaceEyebrow("LIVE TELEMETRY"); });

GALLERY_PAGE(
    "space-hero",
    [] {
        auto* hero = new SpaceHeroChrome;
        auto* column = new QVBoxLayout(hero);
        column->setContentsMargins(24, 20, 24, 20);
        column->addWidget(new SpaceEyebrow("WELCOME BACK"));
        column->addWidget(text("Model Y is ready", 25, QFont::Bold));
        column->addWidget(text("82 % · 312 km", 14));
        return hero;
    },
    QSize(360, 0));

}  // namespace
