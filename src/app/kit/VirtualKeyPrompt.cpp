#include "app/kit/VirtualKeyPrompt.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/VirtualKeyPromptModel.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr int kHorizontal = 16;
constexpr int kVertical = 12;
constexpr int kColumnGap = design::spacing::kCompact;
constexpr int kRowGap = design::spacing::kMedium;
constexpr int kTextGap = design::spacing::kTight;
constexpr int kButtonGap = design::spacing::kSmall;
constexpr qreal kSymbol = 18;
constexpr qreal kLinkHeight = 28;
constexpr qreal kLinkPadding = 11;

qreal noticeRadius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return 16;
        case Appearance::Art:
            return 10;
        default:
            return 15;
    }
}

Color pageInk() { return design::inverseInk(); }

TextStyle linkStyle() {
    return ChromeText{design::type::kCallout, QFont::DemiBold, QFont::Bold, 0, 0.08, false, design::type::kSectionLabel}
        .resolve();
}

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
        return {static_cast<int>(std::ceil(style.advance(text()) + 2 * kLinkPadding)), static_cast<int>(kLinkHeight)};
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
    : QWidget(parent),
      link_(pairingLink(domain)),
      checkAgain_(new GhostButton(tr("Check again"), {}, design::subtitleInk(), this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    glyph_ = new WarningGlyph(this);
    title_ = new StyledLabel(
        tr("Add this car's virtual key."),
        [] {
            return TextStyle{themedFont(FontDesign::Default, design::type::kBody, QFont::DemiBold), 0, false};
        },
        [] { return titleInk(); }, this);
    title_->setWordWrap(true);
    // The car's name comes from the member: plain text only.
    body_ = new StyledLabel(
        explanation(carName),
        [] {
            return TextStyle{themedFont(FontDesign::Default, design::type::kBody, QFont::Normal), 0, false};
        },
        [] { return subtitleInk(); }, this);
    body_->setWordWrap(true);
    if (link_) {
        addKey_ = new LinkButton(tr("Add key"), this);
        connect(addKey_, &QAbstractButton::clicked, this, [this] { openLink(*link_); });
    }
    connect(checkAgain_, &QAbstractButton::clicked, this, &KeyBar::checkAgain);
    repaintOnAppearanceChange(this);
    // A new font (appearance) changes how the texts wrap.
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] {
        updateGeometry();
        place();
    });
}

//   ┌──────────────────────────────────────────────┐
//   │ 12                                           │
//   │ 16 ⚠ 12 title                             16 │
//   │         3                                    │
//   │         body, wrapped at the text width      │
//   │ 10                                           │
//   │ [ Add key ] 8 [ Check again ]                │
//   │ 12                                           │
//   └──────────────────────────────────────────────┘
struct KeyBar::Geometry {
    QRect glyph, title, body, addKey, checkAgain;
    int height = 0;
};

KeyBar::Geometry KeyBar::arrange(int width) const {
    Geometry g;
    const QSize glyph = glyph_->sizeHint().expandedTo(glyph_->minimumSize());
    const int textLeft = kHorizontal + glyph.width() + kRowGap;
    const int textWidth = std::max(width - textLeft - kHorizontal, 1);
    const int titleHeight = title_->heightForWidth(textWidth);
    const int bodyHeight = body_->heightForWidth(textWidth);
    g.glyph = QRect(QPoint(kHorizontal, kVertical), glyph);
    g.title = QRect(textLeft, kVertical, textWidth, titleHeight);
    g.body = QRect(textLeft, kVertical + titleHeight + kTextGap, textWidth, bodyHeight);
    const int rowTop = kVertical + std::max(glyph.height(), titleHeight + kTextGap + bodyHeight) + kColumnGap;
    const QSize check = checkAgain_->sizeHint();
    const int rowHeight = std::max(check.height(), addKey_ ? addKey_->sizeHint().height() : 0);
    int x = kHorizontal;
    if (addKey_) {
        const QSize add = addKey_->sizeHint();
        g.addKey = QRect(QPoint(x, rowTop + (rowHeight - add.height()) / 2), add);
        x += add.width() + kButtonGap;
    }
    g.checkAgain = QRect(QPoint(x, rowTop + (rowHeight - check.height()) / 2), check);
    g.height = rowTop + rowHeight + kVertical;
    return g;
}

int KeyBar::heightForWidth(int width) const {
    // A parent may ask for more than the notice can take (a fixed-width notice in a wide column).
    return arrange(std::clamp(width, minimumWidth(), maximumWidth())).height;
}

QSize KeyBar::sizeHint() const {
    constexpr int kIdealWidth = 480;
    return {kIdealWidth, heightForWidth(kIdealWidth)};
}

QSize KeyBar::minimumSizeHint() const {
    // The height is the width's business (heightForWidth); this is only the floor.
    const int buttons = (addKey_ ? addKey_->sizeHint().width() + kButtonGap : 0) + checkAgain_->sizeHint().width();
    return {2 * kHorizontal + buttons, 2 * kVertical + kColumnGap + checkAgain_->sizeHint().height()};
}

void KeyBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void KeyBar::place() {
    const Geometry g = arrange(width());
    glyph_->setGeometry(g.glyph);
    title_->setGeometry(g.title);
    body_->setGeometry(g.body);
    if (addKey_) addKey_->setGeometry(g.addKey);
    checkAgain_->setGeometry(g.checkAgain);
    // Where a parent does not ask for height for width, the minimum height
    // still keeps every line of the explanation.
    if (minimumHeight() != g.height) setMinimumHeight(g.height);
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

}  // namespace qv::design
