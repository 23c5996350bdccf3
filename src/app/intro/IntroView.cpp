#include "app/intro/IntroView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/FocusRing.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::app::pages {

namespace {
constexpr int kCardWidth = 460;
constexpr int kLogoSide = 30;
constexpr qreal kBrandSize = design::type::kHeadline;
constexpr qreal kHeadlineSize = design::type::kPageHeadline;
constexpr qreal kTextSize = design::type::kInput;
constexpr qreal kFeatureSize = design::type::kRowTitle;
constexpr int kFeatureSymbol = 15;
constexpr int kButtonHeight = 40;
constexpr int kButtonPadX = 22;
constexpr qreal kButtonRadius = 10;
constexpr qreal kButtonTextSize = design::type::kInput;

design::TextStyle styleOf(qreal size, QFont::Weight weight) {
    return design::TextStyle{design::themedFont(design::FontDesign::Default, size, weight)};
}

QWidget* featureRow(const QString& symbol, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* icon = new design::SymbolView(
        symbol, kFeatureSymbol, [] { return QColor(design::accent()); }, row);
    icon->setBoxWidth(22);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new design::StyledLabel(
        text, [] { return styleOf(kFeatureSize, QFont::Normal); }, [] { return design::subtitleInk(); }, row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    return row;
}
}  // namespace

PrimaryButton::PrimaryButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    design::FocusRing::setRadius(this, kButtonRadius);
    design::repaintOnAppearanceChange(this);
}

QSize PrimaryButton::sizeHint() const {
    const QFontMetrics metrics(styleOf(kButtonTextSize, QFont::DemiBold).font);
    return {metrics.horizontalAdvance(text()) + 2 * kButtonPadX, kButtonHeight};
}

void PrimaryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = design::accent();
    if (hovering_ || isDown()) fill = fill.lighter(isDown() ? 92 : 110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kButtonRadius, kButtonRadius);
    painter.setFont(styleOf(kButtonTextSize, QFont::DemiBold).font);
    painter.setPen(QColor(design::onAccentInk()));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void PrimaryButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PrimaryButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

IntroView::IntroView(std::function<void(bool)> onFinish, QWidget* parent)
    : QWidget(parent), onFinish_(std::move(onFinish)) {
    setObjectName(QStringLiteral("qv.intro"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);

    auto* card = new design::Card(true, this);
    card->setFixedWidth(kCardWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    column->setSpacing(14);

    auto* brand = new QHBoxLayout;
    brand->setSpacing(10);
    auto* logo = new design::LogoMark(card);
    logo->setInk([] { return design::accent(); });
    logo->setFixedSize(kLogoSide, kLogoSide);
    brand->addWidget(logo);
    // The brand name's case, in the card's own face and size.
    auto* name = new design::StyledLabel(
        QStringLiteral("Quorvel"),
        [] {
            design::TextStyle style = styleOf(kBrandSize, QFont::Bold);
            style.upperCase = design::brandNameStyle(design::currentAppearance()).upperCase;
            return style;
        },
        [] { return design::titleInk(); }, card);
    brand->addWidget(name);
    brand->addStretch(1);
    column->addLayout(brand);

    auto* headline = new design::StyledLabel(
        QStringLiteral("Your cars, on your own server."), [] { return styleOf(kHeadlineSize, QFont::Bold); },
        [] { return design::titleInk(); }, card);
    column->addWidget(headline);
    auto* text = new design::StyledLabel(
        QStringLiteral("Quorvel shows what your Quorvel server records about each car, and sends the car "
                       "your commands."),
        [] { return styleOf(kTextSize, QFont::Normal); }, [] { return design::subtitleInk(); }, card);
    text->setWordWrap(true);
    column->addWidget(text);

    column->addSpacing(4);
    column->addWidget(featureRow(QStringLiteral("gauge.with.needle"),
                                 QStringLiteral("Battery, charging and climate of every car, live."), card));
    column->addWidget(featureRow(QStringLiteral("road.lanes"),
                                 QStringLiteral("Drives, trips and charging history with their maps."), card));
    column->addWidget(featureRow(QStringLiteral("exclamationmark.triangle"),
                                 QStringLiteral("Alerts from the server, as they happen."), card));
    column->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* demo = new PrimaryButton(QStringLiteral("Try the live demo"), card);
    demo->setObjectName(QStringLiteral("qv.intro.demo"));
    auto* next = new design::GhostButton(QStringLiteral("Sign in to my server"), QStringLiteral("arrow.right"),
                                         std::nullopt, card);
    next->setObjectName(QStringLiteral("qv.intro.continue"));
    buttons->addWidget(demo);
    buttons->addWidget(next);
    buttons->addStretch(1);
    column->addLayout(buttons);
    demo_ = demo;
    continue_ = next;

    // Without an alignment the row hands the card the height its wrapped text needs.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

    connect(demo, &QAbstractButton::clicked, this, [this] {
        if (onFinish_) onFinish_(true);
    });
    connect(next, &QAbstractButton::clicked, this, [this] {
        if (onFinish_) onFinish_(false);
    });
}

}  // namespace qv::app::pages
