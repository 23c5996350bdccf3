#include "app/kit/VirtualKeyPrompt.h"

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/VirtualKeyPromptModel.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace qv::app::kit {

namespace {
using namespace qv::design;

constexpr int kHorizontal = 16;
constexpr int kVertical = 12;
constexpr int kColumnGap = 10;
constexpr int kRowGap = 12;
constexpr int kTextGap = 3;
constexpr int kButtonGap = 8;
constexpr qreal kSymbol = 18;
constexpr qreal kLinkHeight = 28;
constexpr qreal kLinkPadding = 11;

qreal noticeRadius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space: return 16;
        case Appearance::Art: return 10;
        default: return 15;
    }
}

Color pageInk() { return themed("#f6f6f3", "#0a0a0a", "#f2eee3"); }

TextStyle linkStyle() { return ChromeText{12, QFont::DemiBold, QFont::Bold, 0, 0.08, false, 10.5}.resolve(); }

// The solid "Add key" link: ink fill, page-coloured title.
class LinkButton : public QAbstractButton {
public:
    LinkButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        repaintOnAppearanceChange(this);
    }
    QSize sizeHint() const override {
        const TextStyle style = linkStyle();
        return {static_cast<int>(std::ceil(QFontMetricsF(style.spacedFont()).horizontalAdvance(style.apply(text())) +
                                           2 * kLinkPadding)),
                static_cast<int>(kLinkHeight)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = smallButtonRadius(currentAppearance());
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, QColor(titleInk()));
        const TextStyle style = linkStyle();
        painter.setFont(style.spacedFont());
        painter.setPen(QColor(pageInk()));
        painter.drawText(rect(), Qt::AlignCenter, style.apply(text()));
    }
};

// The warning symbol, amber.
class WarningGlyph : public QWidget {
public:
    explicit WarningGlyph(QWidget* parent) : QWidget(parent) {
        const int side = static_cast<int>(std::ceil(Icons::sideForFontSize(kSymbol)));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Icons::paint(painter, QRectF(rect()), QStringLiteral("exclamationmark.triangle"), paletteAmber());
    }
};
}  // namespace

QString KeyBar::explanation(const QString& carName) {
    return tr("Tesla requires it before ") + carName +
           tr(" accepts commands or live streaming \u2014 open the link on a phone with the Tesla app, standing near "
              "the car, and approve.");
}

KeyBar::KeyBar(const QString& carName, const QString& domain, QWidget* parent)
    : QWidget(parent), link_(pairingLink(domain)),
      checkAgain_(new GhostButton(tr("Check again"), {}, themed("#3d3c38", "#b9b7ae", "#403d36"), this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kHorizontal, kVertical, kHorizontal, kVertical);
    column->setSpacing(kColumnGap);

    auto* top = new QHBoxLayout;
    top->setSpacing(kRowGap);
    top->addWidget(new WarningGlyph(this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(kTextGap);
    auto* title = new StyledLabel(
        tr("Add this car's virtual key."),
        [] { return TextStyle{themedFont(FontDesign::Default, 13, QFont::DemiBold), 0, false}; }, [] { return titleInk(); },
        this);
    // The car's name comes from the member: plain text only.
    auto* body = new StyledLabel(
        explanation(carName), [] { return TextStyle{themedFont(FontDesign::Default, 13, QFont::Normal), 0, false}; },
        [] { return subtitleInk(); }, this);
    body->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(body);
    top->addLayout(texts, 1);
    column->addLayout(top);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(kButtonGap);
    if (link_) {
        addKey_ = new LinkButton(tr("Add key"), this);
        connect(addKey_, &QAbstractButton::clicked, this, [this] { QDesktopServices::openUrl(*link_); });
        actions->addWidget(addKey_);
    }
    actions->addWidget(checkAgain_);
    actions->addStretch(1);
    column->addLayout(actions);
    connect(checkAgain_, &QAbstractButton::clicked, this, &KeyBar::checkAgain);
    repaintOnAppearanceChange(this);
}

void KeyBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = noticeRadius(currentAppearance());
    QColor wash = paletteAmber();
    wash.setAlphaF(0.09);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, wash);
    QColor edge = paletteAmber();
    edge.setAlphaF(0.45);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(outline);
}

}  // namespace qv::app::kit
