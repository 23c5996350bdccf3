#include "app/kit/AlertDeliveryBar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr int kMessageIdeal = 340;
constexpr int kRowGap = design::spacing::kRoomy;
constexpr int kColumnGap = design::spacing::kCompact;
constexpr int kHorizontal = 13;
constexpr int kVertical = 11;
constexpr qreal kRadius = 10;
constexpr qreal kStripe = 3;
constexpr qreal kButtonHeight = 28;
constexpr qreal kButtonPadding = 11;

Color stripeColor() { return design::warningInk(); }

// The framed "Choose a level" button; keeps its ideal size.
class LevelButton : public QAbstractButton {
public:
    explicit LevelButton(QWidget* parent) : QAbstractButton(parent) {
        setText(QObject::tr("Choose a level"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        repaintOnAppearanceChange(this);
    }
    static QFont font() { return themedFont(FontDesign::Default, design::type::kCallout, QFont::DemiBold); }
    QSize sizeHint() const override {
        return {static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()) + 2 * kButtonPadding)),
                static_cast<int>(kButtonHeight)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = smallButtonRadius(currentAppearance());
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.fillPath(shape, QColor(cardFill()));
        painter.setPen(QPen(QColor(kitBorder()), 1));
        painter.drawPath(shape);
        painter.setFont(font());
        painter.setPen(QColor(titleInk()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};
}  // namespace

MuteBar::MuteBar(QWidget* parent) : QWidget(parent), message_(new QLabel(this)), button_(new LevelButton(this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Fixed texts of our own, so rich text is safe here; escaped all the same.
    message_->setTextFormat(Qt::RichText);
    message_->setText(QStringLiteral("<b>%1</b>%2")
                          .arg(tr("Automatic alert delivery is off.").toHtmlEscaped(),
                               tr(" Enabled driving, charging and other notification rules still reach you. Choose a "
                                  "level for additional automatic alerts.")
                                   .toHtmlEscaped()));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(button_, &QAbstractButton::clicked, this, &MuteBar::chooseLevel);
    restyle();
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &MuteBar::restyle);
    repaintOnAppearanceChange(this);
}

void MuteBar::restyle() {
    message_->setFont(themedFont(FontDesign::Default, design::type::kNote, QFont::Normal));
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, titleInk());
    message_->setPalette(palette);
    updateGeometry();
    place();
}

bool MuteBar::fitsSideBySide(int width) const {
    return width - 2 * kHorizontal >= kMessageIdeal + kRowGap + button_->sizeHint().width();
}

//   side by side                          stacked
//   ┌─────────────────────────────────┐   ┌──────────────────┐
//   │ message (≥ 340)  14  [ button ] │   │ message          │
//   └─────────────────────────────────┘   │ 10               │
//                                         │ [ button ]       │
//                                         └──────────────────┘
int MuteBar::heightForWidth(int width) const {
    // A parent may ask for more than the bar can take (a fixed-width bar in a wide column).
    width = std::clamp(width, minimumWidth(), maximumWidth());
    const int inner = std::max(width - 2 * kHorizontal, 1);
    const QSize button = button_->sizeHint();
    if (fitsSideBySide(width)) {
        const int text = message_->heightForWidth(inner - kRowGap - button.width());
        return 2 * kVertical + std::max(text, button.height());
    }
    return 2 * kVertical + message_->heightForWidth(inner) + kColumnGap + button.height();
}

QSize MuteBar::sizeHint() const {
    const int width = 2 * kHorizontal + kMessageIdeal + kRowGap + button_->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize MuteBar::minimumSizeHint() const {
    // The height is the width's business (heightForWidth); this is only the floor.
    return {2 * kHorizontal + button_->sizeHint().width(), 2 * kVertical + button_->sizeHint().height()};
}

void MuteBar::place() {
    const int inner = std::max(width() - 2 * kHorizontal, 1);
    const QSize button = button_->sizeHint();
    if (fitsSideBySide(width())) {
        const int textWidth = inner - kRowGap - button.width();
        const int text = message_->heightForWidth(textWidth);
        const int row = std::max(text, button.height());
        message_->setGeometry(kHorizontal, kVertical + (row - text) / 2, textWidth, text);
        button_->setGeometry(kHorizontal + textWidth + kRowGap, kVertical + (row - button.height()) / 2, button.width(),
                             button.height());
        return;
    }
    const int text = message_->heightForWidth(inner);
    message_->setGeometry(kHorizontal, kVertical, inner, text);
    button_->setGeometry(kHorizontal, kVertical + text + kColumnGap, button.width(), button.height());
}

void MuteBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
    // Where a parent does not ask for height for width, the minimum height
    // still keeps every line of the message.
    const int need = heightForWidth(width());
    if (minimumHeight() != need) setMinimumHeight(need);
}

void MuteBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = rect();
    QColor wash = paletteAmber();
    wash.setAlphaF(0.07);
    QPainterPath shape;
    shape.addRoundedRect(bar, kRadius, kRadius);
    painter.fillPath(shape, wash);
    painter.save();
    painter.setClipPath(shape);
    QPainterPath stripe;
    stripe.addRoundedRect(QRectF(0, 0, kStripe, bar.height()), kStripe / 2, kStripe / 2);
    painter.fillPath(stripe, QColor(stripeColor()));
    painter.restore();
    QColor edge = paletteAmber();
    edge.setAlphaF(0.35);
    QPainterPath outline;
    outline.addRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(outline);
}

}  // namespace qv::design
