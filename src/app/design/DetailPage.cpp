#include "app/design/DetailPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SpaceBackdrop.h"
#include "app/design/SystemPrefs.h"

namespace qv::design {
namespace {

constexpr int kPadSide = 16;
constexpr int kPadTop = 6;
constexpr int kPadBottom = 28;
constexpr int kCapsMaxLines = 2;
constexpr qreal kCapsSpacing = 1.0;
constexpr qreal kCapsArtSpacing = 1.2;

}  // namespace

Color detailInk() { return themed("#0a0a09", "#fafaf8", "#141414"); }
Color detailGrey() { return themed("#85837b", "#807e77", "#6e6a61"); }
Color detailFaint() { return themed("#a8a69d", "#605e58", "#a09a86"); }
Color detailAccent() { return themed("#2a78d6", "#4a91e8", "#f2761b"); }
Color detailPage() { return themed("#f6f6f3", "#0a0a0a", "#f2eee3"); }

Color detailHairline() {
    switch (currentAppearance()) {
        case Appearance::Space:
            return hexColor("#bfdaff", 0.16);
        case Appearance::Art:
            return hexColor("#141414", 0.12);
        default:
            return dynamicColor("#0a0a09", "#fafaf8", 0.10, 0.11);
    }
}

void relayoutOnAppearanceChange(QWidget* widget) {
    const auto relayout = [widget] {
        widget->updateGeometry();
        widget->update();
    };
    QObject::connect(&AppearancePreference::instance(), &AppearancePreference::changed, widget, relayout);
    QObject::connect(&SystemPrefs::instance(), &SystemPrefs::darkSchemeChanged, widget, relayout);
}

QVCaps::QVCaps(const QString& text, qreal size, QWidget* parent)
    : StyledLabel(
          text, [size] { return style(currentAppearance(), size); }, [] { return detailFaint(); }, parent) {
    setWordWrap(true);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    limitLines();
}

TextStyle QVCaps::style(Appearance appearance, qreal size) {
    const bool art = appearance == Appearance::Art;
    return {themedFont(appearance, art ? FontDesign::Monospaced : FontDesign::Default, size, QFont::DemiBold),
            art ? kCapsArtSpacing : kCapsSpacing, true};
}

void QVCaps::changeEvent(QEvent* event) {
    StyledLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) limitLines();
}

void QVCaps::limitLines() {
    const QFontMetricsF metrics(font());
    setMaximumHeight(static_cast<int>(std::ceil(metrics.lineSpacing() * kCapsMaxLines)));
}

QVHairline::QVHairline(QWidget* parent) : QWidget(parent) {
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    relayoutOnAppearanceChange(this);
}

void QVHairline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(detailHairline()));
}

QVRule::QVRule(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayoutOnAppearanceChange(this);
}

void QVRule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(divider()));
}

QVDetailPage::QVDetailPage(QWidget* parent) : QWidget(parent), scroll_(new QScrollArea(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);

    content_ = new QWidget;
    row_ = new QHBoxLayout(content_);
    row_->setContentsMargins(kPadSide, kPadTop, kPadSide, kPadBottom);
    sections_ = new QVBoxLayout;
    sections_->setSpacing(kSectionSpacing);
    sections_->addStretch(1);
    row_->addLayout(sections_);
    scroll_->setWidget(content_);
    // setWidget turns the background on; the page's own backdrop must show through.
    content_->setAutoFillBackground(false);
    // The column is centred and at most 860 wide: the side margins take the rest.
    content_->installEventFilter(this);

    relayoutOnAppearanceChange(this);
}

void QVDetailPage::addSection(QWidget* section) {
    // Before the closing stretch, so that sections stay at the top.
    sections_->insertWidget(sections_->count() - 1, section);
}

bool QVDetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) {
        const int width = content_->width();
        int left = kPadSide;
        int right = kPadSide;
        if (width - 2 * kPadSide > kMaxContentWidth) {
            left = (width - kMaxContentWidth) / 2;
            right = width - kMaxContentWidth - left;
        }
        const QMargins margins(left, kPadTop, right, kPadBottom);
        if (row_->contentsMargins() != margins) row_->setContentsMargins(margins);
    }
    return QWidget::eventFilter(watched, event);
}

void QVDetailPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (currentAppearance() == Appearance::Space)
        painter.drawPixmap(0, 0, QVSpaceBackdrop::cached(size(), devicePixelRatioF()));
    else
        painter.fillRect(rect(), QColor(detailPage()));
}

}  // namespace qv::design
