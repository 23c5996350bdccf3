#include "app/kit/AlertDeliveryBar.h"

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/kit/KitButtons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv::app::kit {

namespace {
using namespace qv::design;

constexpr int kMessageIdeal = 340;
constexpr int kRowGap = 14;
constexpr int kColumnGap = 10;
constexpr int kHorizontal = 13;
constexpr int kVertical = 11;
constexpr qreal kRadius = 10;
constexpr qreal kStripe = 3;
constexpr qreal kButtonHeight = 28;
constexpr qreal kButtonPadding = 11;

Color stripeColor() { return themed("#855c00", "#f0ae21", "#855c00"); }

// The framed "Choose a level" button; keeps its ideal size.
class LevelButton : public QAbstractButton {
public:
    explicit LevelButton(QWidget* parent) : QAbstractButton(parent) {
        setText(QObject::tr("Choose a level"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        repaintOnAppearanceChange(this);
    }
    static QFont font() { return themedFont(FontDesign::Default, 12, QFont::DemiBold); }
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

MuteBar::MuteBar(QWidget* parent)
    : QWidget(parent), message_(new QLabel(this)), button_(new LevelButton(this)),
      layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout_->setContentsMargins(kHorizontal, kVertical, kHorizontal, kVertical);
    layout_->setSpacing(kRowGap);
    layout_->addWidget(message_, 1);
    layout_->addWidget(button_, 0, Qt::AlignLeft | Qt::AlignVCenter);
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
    message_->setFont(themedFont(FontDesign::Default, 12.5, QFont::Normal));
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, titleInk());
    message_->setPalette(palette);
}

bool MuteBar::fitsSideBySide(int width) const {
    return width - 2 * kHorizontal >= kMessageIdeal + kRowGap + button_->sizeHint().width();
}

void MuteBar::resizeEvent(QResizeEvent* event) {
    const bool side = fitsSideBySide(width());
    if (side != isSideBySide()) {
        layout_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        layout_->setSpacing(side ? kRowGap : kColumnGap);
    }
    QWidget::resizeEvent(event);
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

}  // namespace qv::app::kit
