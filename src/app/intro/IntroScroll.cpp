#include "app/intro/IntroScroll.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/Icons.h"
#include "app/design/intro/IntroColors.h"

namespace qv::app::pages {

namespace {
// A click brings up this share of the view, so that the line that was at
// the fade stays in sight above it.
constexpr double kScrollShare = 0.8;
constexpr int kChevronBelow = 6;
}  // namespace

IntroScrollCue::IntroScrollCue(QScrollArea* area) : QAbstractButton(area), area_(area) {
    setObjectName(QStringLiteral("intro-scroll-cue"));
    setAccessibleName(QStringLiteral("Show more"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    area_->installEventFilter(this);
    connect(area_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { follow(); });
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(this, &QAbstractButton::clicked, this, [this] { scrollOn(); });
    follow();
}

bool IntroScrollCue::moreBelow() const {
    const QScrollBar* bar = area_->verticalScrollBar();
    if (bar->value() >= bar->maximum() || !area_->widget()) return false;
    // Only the page's padding lying below the view is nothing to scroll to.
    int rowsBottom = 0;
    for (QObject* child : area_->widget()->children())
        if (auto* row = qobject_cast<QWidget*>(child); row && !row->isHidden())
            rowsBottom = std::max(rowsBottom, row->mapTo(area_->viewport(), QPoint(0, row->height())).y());
    return rowsBottom > area_->viewport()->height();
}

bool IntroScrollCue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) follow();
    return QAbstractButton::eventFilter(watched, event);
}

void IntroScrollCue::follow() {
    const QRect view = area_->viewport()->geometry();
    setGeometry(view.left(), view.bottom() + 1 - kCueHeight, view.width(), kCueHeight);
    setVisible(moreBelow());
    raise();
}

void IntroScrollCue::scrollOn() {
    QScrollBar* bar = area_->verticalScrollBar();
    bar->setValue(bar->value() + int(kScrollShare * area_->viewport()->height()));
}

void IntroScrollCue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor paper(design::intro::paper());
    QLinearGradient fade(0, 0, 0, height());
    paper.setAlphaF(0);
    fade.setColorAt(0, paper);
    paper.setAlphaF(1);
    fade.setColorAt(0.75, paper);
    painter.fillRect(rect(), fade);
    const QRectF chevron((width() - kChevron) / 2.0, height() - kChevronBelow - kChevron, kChevron, kChevron);
    design::Icons::paint(painter, chevron, QStringLiteral("chevron.down"), QColor(design::intro::muted()));
}

QScrollArea* fillWithIntroScroll(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll);
    new IntroScrollCue(scroll);
    return scroll;
}

}  // namespace qv::app::pages
