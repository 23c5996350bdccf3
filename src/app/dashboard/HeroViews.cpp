#include "app/dashboard/HeroViews.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>

#include "app/dashboard/DashCommands.h"
#include "app/design/CardStyle.h"
#include "app/design/OpenLink.h"
#include "app/design/PageChrome.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/kit/Badges.h"
#include "app/kit/CarPicture.h"
#include "app/kit/FeedBadge.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/Gauges.h"
#include "app/kit/KitButtons.h"
#include "app/kit/VirtualKeyPromptModel.h"
#include "app/kit/WidthReporting.h"
#include "app/model/AppModel.h"
#include "app/services/Units.h"
#include "app/shared/CarPhoto.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

namespace {

using design::Appearance;
using design::FontDesign;
namespace type = design::type;

constexpr int kBannerPadX = 14;
constexpr int kBannerPadY = 11;
constexpr int kPhotoPixels = 1400;
constexpr int kSpecsLineGap = 4;
constexpr int kReadingAgeTickMs = 1000;  // ages read in seconds below a minute

bool isSpace() { return design::currentAppearance() == Appearance::Space; }
bool isArt() { return design::currentAppearance() == Appearance::Art; }

qreal bannerRadius() { return isSpace() ? 16 : isArt() ? 10 : 15; }

design::StyledLabel* plainLabel(std::function<design::TextStyle()> style, std::function<design::Color()> color,
                                QWidget* parent) {
    auto* label = new design::StyledLabel({}, std::move(style), std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

design::TextStyle styleOf(QFont font) { return design::TextStyle{std::move(font), 0, false}; }

// A badge that opens a link.
class LinkBadge : public design::QVBadge {
public:
    LinkBadge(const QString& text, design::QVTone tone, QUrl url, QWidget* parent)
        : QVBadge(text, tone, false, parent), url_(std::move(url)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) design::openLink(url_);
    }

private:
    QUrl url_;
};

}  // namespace

// ---- card frame ---------------------------------------------------------------

CardFrame::CardFrame(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    const auto drop = static_cast<int>(design::CardStyle::kShadowDrop);
    column->setContentsMargins(design::CardStyle::kInsetPadding + QMargins(0, 0, 0, drop));
    column->setSpacing(12);
    design::repaintOnAppearanceChange(this);
}

QVBoxLayout* CardFrame::column() const { return static_cast<QVBoxLayout*>(layout()); }

void CardFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    design::CardStyle::paint(painter, design::CardStyle::cardRect(QRectF(rect())));
}

// ---- banner ------------------------------------------------------------------

ToneBanner::ToneBanner(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kBannerPadX + 25, kBannerPadY, kBannerPadX, kBannerPadY);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = plainLabel([] { return styleOf(design::themedFont(FontDesign::Default, type::kBody, QFont::DemiBold)); },
                        [] { return design::titleInk(); }, this);
    message_ =
        plainLabel([] { return styleOf(design::themedFont(FontDesign::Default, type::kCallout, QFont::Normal)); },
                   [] { return design::subtitleInk(); }, this);
    message_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(message_);
    row->addLayout(texts, 1);
    design::repaintOnAppearanceChange(this);
}

void ToneBanner::setBanner(const ConnectionBanner& banner) {
    tone_ = banner.tone;
    title_->setSourceText(QString::fromStdString(banner.title));
    message_->setSourceText(QString::fromStdString(banner.message));
    update();
}

QString ToneBanner::titleText() const { return title_->sourceText(); }

void ToneBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = design::toneColor(tone_);
    QColor wash = fill;
    wash.setAlphaF(0.09f);
    QColor edge = fill;
    edge.setAlphaF(0.4f);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(wash);
    painter.drawRoundedRect(box, bannerRadius(), bannerRadius());
    // The warning mark: a rounded triangle with its exclamation point.
    const QRectF mark(kBannerPadX, kBannerPadY + 1, 16, 15);
    QPainterPath triangle;
    triangle.moveTo(mark.center().x(), mark.top());
    triangle.lineTo(mark.right(), mark.bottom());
    triangle.lineTo(mark.left(), mark.bottom());
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::toneTextColor(tone_)));
    painter.drawPath(triangle);
    painter.setBrush(QColor(design::cardFill()));
    painter.drawRect(QRectF(mark.center().x() - 0.9, mark.top() + 5, 1.8, 5.5));
    painter.drawEllipse(QPointF(mark.center().x(), mark.bottom() - 2.4), 1.1, 1.1);
}

LastErrorCard::LastErrorCard(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* card = new CardFrame(this);
    QVBoxLayout* inside = card->column();
    label_ = plainLabel([] { return styleOf(design::themedFont(FontDesign::Default, type::kFootnote, QFont::Medium)); },
                        [] { return design::warningInk(); }, card);
    label_->setWordWrap(true);
    inside->addWidget(label_);
    layout->addWidget(card);
}

void LastErrorCard::setText(const QString& text) { label_->setSourceText(QStringLiteral("⚠  ") + text); }

QString LastErrorCard::text() const { return label_->sourceText().mid(3); }

// ---- specs line -----------------------------------------------------------------

SpecsLineView::SpecsLineView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    design::repaintOnAppearanceChange(this);
}

void SpecsLineView::setLine(SpecsLine line) {
    // The same line again lays nothing out: the hero's column would be
    // placed anew, and the page under it painted again.
    if (line == line_) return;
    line_ = std::move(line);
    measured_.reset();
    updateGeometry();
    update();
}

std::vector<SpecsLineView::Piece> SpecsLineView::pieces() const {
    std::vector<Piece> out;
    if (line_.empty()) return {{QString::fromUtf8("\u2014"), false, false}};
    if (line_.vin) out.push_back({QString::fromStdString(*line_.vin), true, false});
    for (const auto& part : line_.rest) {
        if (!out.empty()) out.push_back({QStringLiteral("  ·  "), false, true});
        out.push_back({QString::fromStdString(part), false, false});
    }
    return out;
}

QString SpecsLineView::text() const {
    QString all;
    for (const auto& piece : pieces()) all += piece.text;
    return all;
}

const SpecsLineView::Measured& SpecsLineView::measured(const QFont& body, const QFont& mono) const {
    if (measured_ && measured_->body == body && measured_->mono == mono) return *measured_;
    Measured made{body, mono, pieces(), {}, QFontMetrics(body).height() + kSpecsLineGap};
    const QFontMetricsF bodyMetrics(body);
    const QFontMetricsF monoMetrics(mono);
    for (const auto& piece : made.pieces)
        made.advances.push_back((piece.vin ? monoMetrics : bodyMetrics).horizontalAdvance(piece.text));
    return measured_.emplace(std::move(made));
}

int SpecsLineView::layout(int width, const std::function<void(const Piece&, QPointF)>& place) const {
    const QFont body = design::themedFont(FontDesign::Default, type::kNote, QFont::Normal);
    const QFont mono = design::themedFont(FontDesign::Monospaced, type::kNote, QFont::Normal);
    const Measured& line = measured(body, mono);
    const int lineHeight = line.lineHeight;
    qreal x = 0;
    int y = 0;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const Piece& piece = line.pieces[i];
        const qreal advance = line.advances[i];
        // A separator never starts a line; a part that does not fit starts a new one.
        if (x > 0 && x + advance > width && !piece.separator) {
            x = 0;
            y += lineHeight;
        }
        if (piece.separator && x == 0) continue;
        place(piece, QPointF(x, y));
        x += advance;
    }
    return y + lineHeight - kSpecsLineGap;
}

int SpecsLineView::heightForWidth(int width) const {
    return layout(width, [](const Piece&, QPointF) {});
}

QSize SpecsLineView::sizeHint() const { return {320, heightForWidth(width() > 0 ? width() : 320)}; }

void SpecsLineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont body = design::themedFont(FontDesign::Default, type::kNote, QFont::Normal);
    const QFont mono = design::themedFont(FontDesign::Monospaced, type::kNote, QFont::Normal);
    const int ascent = QFontMetrics(body).ascent();
    layout(width(), [&](const Piece& piece, QPointF at) {
        painter.setFont(piece.vin ? mono : body);
        painter.setPen(QColor(piece.separator ? design::mutedInk() : design::idleGrey()));
        painter.drawText(at + QPointF(0, ascent), piece.text);
    });
}

// ---- hero panel ---------------------------------------------------------------------

HeroPanel::HeroPanel(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("qv.dashboardHero"));
    setAccessibleName(QStringLiteral("Car overview"));
    outer_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    photoBox_ = new QWidget(this);
    photoRow_ = new QHBoxLayout(photoBox_);
    photoRow_->setContentsMargins(0, 0, 0, 0);
    ring_ = new design::QVBatteryRing(128, photoBox_);

    column_ = new QWidget(this);
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    eyebrow_ = nullptr;
    auto* eyebrow = new design::SpaceEyebrow(QStringLiteral("VEHICLE TELEMETRY"), column_);
    eyebrow->setVisible(isSpace());
    column->addWidget(eyebrow);
    title_ = plainLabel(
        [this] {
            const Appearance look = design::currentAppearance();
            const qreal size = !wide_                      ? type::kHeroTitleNarrow
                               : look == Appearance::Space ? type::kHeroTitleSpace
                                                           : type::kHeroTitle;
            const qreal tracking = look == Appearance::Space ? 0 : look == Appearance::Art ? 0.2 : -0.035 * size;
            return design::TextStyle{design::displayFont(size, QFont::Bold), tracking, look == Appearance::Art};
        },
        [] { return design::titleInk(); }, column_);
    title_->setObjectName(QStringLiteral("heroTitle"));
    column->addWidget(title_);
    specs_ = new SpecsLineView(column_);
    column->addWidget(specs_);
    badges_ = new QWidget(column_);
    badgeFlow_ = new design::FlowLayout(badges_, design::FlowSpec{6, 6, design::FlowAlignment::Top});
    column->addWidget(badges_);
    updated_ =
        plainLabel([] { return styleOf(design::themedFont(FontDesign::Default, type::kCallout, QFont::Normal)); },
                   [] { return design::idleGrey(); }, column_);
    column->addWidget(updated_);
    buttons_ = new QHBoxLayout;
    buttons_->setContentsMargins(0, 2, 0, 0);
    buttons_->setSpacing(8);
    edit_ = new design::EditButton(QStringLiteral("Edit"), column_);
    edit_->setAccessibleName(QStringLiteral("Edit dashboard cards"));
    edit_->setObjectName(QStringLiteral("qv.editDashboard"));
    connect(edit_, &QAbstractButton::clicked, this, &HeroPanel::editRequested);
    buttons_->addWidget(edit_);
    buttons_->addStretch(1);
    column->addLayout(buttons_);

    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, [this, eyebrow] {
        eyebrow->setVisible(isSpace());
        arrange();
    });
    // The age counts on between readings, also while none can come (the
    // server out of reach): a reading that stopped coming looks its age.
    auto* ageTick = new QTimer(this);
    ageTick->setInterval(kReadingAgeTickMs);
    connect(ageTick, &QTimer::timeout, this, [this] {
        if (isVisible()) showReadingAge();
    });
    ageTick->start();
    arrange();
    refresh();
}

void HeroPanel::showReadingAge() {
    const Latest* latest = model_.latest() ? &*model_.latest() : nullptr;
    const QString text = QString::fromStdString(updatedText(latest, model_.now() * 1000));
    if (updated_->sourceText() != text) updated_->setSourceText(text);
}

void HeroPanel::setPageWidth(double width) {
    if (!design::widthChangeCounts(pageWidth_, width)) return;
    pageWidth_ = width;
    arrange();
}

double HeroPanel::photoRoom() const {
    constexpr double kPagePadding = 64;   // the page column's sides
    constexpr double kColumnLeast = 240;  // the telemetry column beside a wide photo
    const double spacing = wide_ ? heroRowSpacing(pageWidth_) : 24;
    double room = pageWidth_ - kPagePadding - heroRingSize(pageWidth_) - spacing - 30;
    if (wide_) room -= spacing + kColumnLeast;
    return std::clamp(room, 0.0, design::heroCarPhotoWidth(false, pageWidth_));
}

void HeroPanel::arrange() {
    wide_ = heroIsWide(pageWidth_);
    const bool space = isSpace();
    setContentsMargins(space ? 14 : 2, space ? 16 : 4, space ? 14 : 2, 24 + 10);
    const int spacing = int(wide_ ? heroRowSpacing(pageWidth_) : 24);
    outer_->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    outer_->setSpacing(wide_ ? spacing : 6);
    photoRow_->setSpacing(spacing);
    while (outer_->count() > 0) outer_->takeAt(0);
    outer_->addWidget(photoBox_, 0, wide_ ? Qt::AlignVCenter : Qt::AlignHCenter);
    outer_->addWidget(column_, 1, wide_ ? Qt::AlignVCenter : Qt::Alignment());
    photoBox_->setMinimumHeight(int(heroMinHeight(pageWidth_)));
    const double photoWidth = design::heroCarPhotoWidth(false, pageWidth_);
    if (photo_) photo_->setBoxWidth(photoWidth);
    // The picture keeps its box while it loads, so the row does not jump; the
    // box never pushes the ring (and, when wide, the column) out of the page.
    if (lights_) {
        const double room = photoRoom();
        lights_->setMinimumSize(int(room), int(room * 9 / 16));
    }
    const int ring = int(heroRingSize(pageWidth_));
    ring_->setFixedSize(ring, ring);
    title_->restyle();
    update();
}

void HeroPanel::refresh() {
    const auto car = model_.selectedCar();
    const Latest* latest = model_.latest() ? &*model_.latest() : nullptr;
    // The photo follows the selected car; without a car there is none.
    if (!car && lights_) {
        lights_->deleteLater();
        lights_ = nullptr;
        photo_ = nullptr;
    } else if (car && !photo_) {
        photo_ = new CarPhoto(model_, QString::fromStdString(car->vin), kPhotoPixels);
        photo_->setShadow(true);
        photo_->setBoxWidth(design::heroCarPhotoWidth(false, pageWidth_));
        lights_ = new design::CarHeadlights(photo_, false, photoBox_);
        connect(photo_, &CarPhoto::hitPathChanged, lights_, &design::CarHeadlights::setHitPath);
        connect(lights_, &design::CarHeadlights::askGlowChanged, photo_, &CarPhoto::setAskGlow);
        photoRow_->insertWidget(0, lights_, 1, Qt::AlignCenter);
        const double room = photoRoom();
        lights_->setMinimumSize(int(room), int(room * 9 / 16));
    } else if (car && photo_) {
        photo_->setVin(QString::fromStdString(car->vin));
    }
    if (photoRow_->indexOf(ring_) < 0) photoRow_->addWidget(ring_, 0, Qt::AlignCenter);
    if (lights_) lights_->setGreetWhenReady(latest != nullptr);
    ring_->setValue(latest ? latest->number("BatteryLevel") : std::nullopt);
    ring_->setCharging(latest && latest->isCharging());

    const Vehicle* vehicle = car ? &*car : nullptr;
    title_->setSourceText(QString::fromStdString(heroTitle(vehicle)));
    specs_->setLine(specsLine(vehicle, latest, unitChoiceOf(model_)));
    showReadingAge();
    rebuildBadges();

    const bool control = canControlSelectedCar(vehicle, model_.isAdmin());
    const ShareButton share = shareButton(vehicle);
    // The button stays while the member may share the car; a new reading
    // leaves it as it is, so the hero's row is not laid out again.
    if (share_ && !(control && vehicle)) {
        buttons_->removeWidget(share_);
        share_->hide();
        share_->deleteLater();
        share_ = nullptr;
    }
    // Opens the car's share sheet; the count says how widely it is shared already.
    if (control && vehicle && !share_) {
        share_ = new design::EditButton(QString::fromStdString(share.title), column_);
        share_->setObjectName(QStringLiteral("qv.shareCar"));
        connect(share_, &QAbstractButton::clicked, this, &HeroPanel::shareRequested);
        buttons_->insertWidget(1, share_, 0, Qt::AlignVCenter);
    }
    if (share_) {
        if (const QString title = QString::fromStdString(share.title); share_->text() != title) share_->setText(title);
        if (const QString help = design::plainToolTip(QString::fromStdString(share.help)); share_->toolTip() != help)
            share_->setToolTip(help);
    }
}

void HeroPanel::rebuildBadges() {
    const auto car = model_.selectedCar();
    const Vehicle* vehicle = car ? &*car : nullptr;
    const auto badges =
        statusBadges(vehicle, model_.battery() ? &*model_.battery() : nullptr,
                     model_.latest() ? &*model_.latest() : nullptr, model_.now(), model_.serverUnreachable());
    std::vector<std::string> key;
    for (const auto& badge : badges) key.push_back(badge.text + "|" + std::to_string(int(badge.tone)));
    key.push_back(car ? car->vin + (car->streaming.value_or(false) ? "+" : "-") : "");
    key.push_back(model_.serverUnreachable() ? "unreachable" : "");
    if (key == badgeKey_) return;
    badgeKey_ = key;
    while (QLayoutItem* item = badgeFlow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::string domain = model_.summary() ? model_.summary()->virtualKeyDomain(prefs::get(prefs::serverURL))
                                                : std::string(kDefaultConnectionHost);
    for (const auto& badge : badges) {
        design::QVBadge* view = nullptr;
        const QString text = QString::fromStdString(badge.text);
        if (badge.kind == StatusBadge::Kind::pairing) {
            const auto link = design::pairingLink(QString::fromStdString(domain));
            if (!link) continue;
            view = new LinkBadge(text, badge.tone, *link, badges_);
        } else {
            view = new design::QVBadge(text, badge.tone, badge.dot, badges_);
        }
        if (!badge.help.empty()) view->setToolTip(design::plainToolTip(QString::fromStdString(badge.help)));
        badgeFlow_->addWidget(view);
    }
    // Out of reach of the server, no feed is live, whatever the car streams.
    badgeFlow_->addWidget(
        new design::FeedBadge(car, model_.serverUnreachable() ? std::optional<bool>(false) : std::nullopt, badges_));
}

QString HeroPanel::titleText() const { return title_->sourceText(); }
QString HeroPanel::specsText() const { return specs_->text(); }
QString HeroPanel::updatedLine() const { return updated_->sourceText(); }
QString HeroPanel::shareTitle() const { return share_ ? share_->text() : QString(); }

QStringList HeroPanel::badgeTexts() const {
    QStringList texts;
    for (int i = 0; i < badgeFlow_->count(); ++i)
        if (auto* badge = qobject_cast<design::QVBadge*>(badgeFlow_->itemAt(i)->widget())) texts << badge->text();
    return texts;
}

void HeroPanel::paintEvent(QPaintEvent*) {
    if (isSpace()) return;
    QPainter painter(this);
    // The hairline under the panel, 10 above its foot.
    const qreal height = isArt() ? 2 : 1;
    const QColor ink = isArt() ? QColor(design::titleInk()) : QColor(design::divider());
    painter.fillRect(QRectF(0, this->height() - 10 - height, width(), height), ink);
}

}  // namespace qv::app::pages
