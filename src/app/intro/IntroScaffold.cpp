#include "app/intro/IntroScaffold.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/intro/IntroCaption.h"
#include "app/intro/IntroScroll.h"

namespace qv::app::pages {

namespace {
constexpr int kSideGap = 22;
constexpr int kWideGap = 32;
constexpr int kNarrowGap = 28;
constexpr int kTextGap = 22;
constexpr int kIllustrationWide = 400;
constexpr int kTextWide = 300;
constexpr int kWideMetricsWidth = 440;
constexpr int kScaffoldPadY = 28;
}  // namespace

IntroScaffold::IntroScaffold(int page, IntroPiece* illustration, QWidget* extra, bool authed, QWidget* parent)
    : IntroPiece(parent), page_(page), illustration_(illustration), extra_(extra) {
    setObjectName(QStringLiteral("intro-page-%1").arg(page));
    scroll_ = fillWithIntroScroll(this);

    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    grid_ = new QGridLayout(content_);
    grid_->setContentsMargins(kSideGap, kScaffoldPadY, kSideGap, kScaffoldPadY);

    illustrationFrame_ = new QWidget(content_);
    auto* frameLayout = new QVBoxLayout(illustrationFrame_);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(illustration_, 0, Qt::AlignCenter);

    textColumn_ = new QWidget(content_);
    auto* text = new QVBoxLayout(textColumn_);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(kTextGap);
    caption_ = new IntroCaption(page, authed, textColumn_);
    text->addWidget(caption_, 0, Qt::AlignHCenter);
    if (extra_) text->addWidget(extra_, 0, Qt::AlignHCenter);

    scroll_->setWidget(content_);
    arrange();
}

void IntroScaffold::setAuthed(bool authed) { caption_->setAuthed(authed); }

void IntroScaffold::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    arrange();
}

void IntroScaffold::setActive(bool active) {
    IntroPiece::setActive(active);
    illustration_->setActive(active);
    if (auto* piece = dynamic_cast<IntroPiece*>(extra_)) piece->setActive(active);
}

void IntroScaffold::resizeEvent(QResizeEvent* event) {
    IntroPiece::resizeEvent(event);
    arrange();
}

void IntroScaffold::arrange() {
    const bool wide = width() >= kWideFrom;
    const int column = int(metrics_.column);
    illustration_->setMetrics(wide ? introMetrics(kWideMetricsWidth, metrics_.page.height(), metrics_.theme)
                                   : metrics_);
    if (!arranged_ || wide != wide_) {
        arranged_ = true;
        wide_ = wide;
        grid_->removeWidget(illustrationFrame_);
        grid_->removeWidget(textColumn_);
        for (int i = 0; i < 4; ++i) {
            grid_->setRowStretch(i, 0);
            grid_->setColumnStretch(i, 0);
        }
        // Stretches around the block centre it both ways.
        if (wide) {
            grid_->setHorizontalSpacing(kWideGap);
            grid_->addWidget(illustrationFrame_, 1, 1, Qt::AlignCenter);
            grid_->addWidget(textColumn_, 1, 2, Qt::AlignCenter);
            grid_->setColumnStretch(0, 1);
            grid_->setColumnStretch(3, 1);
            grid_->setRowStretch(0, 1);
            grid_->setRowStretch(2, 1);
        } else {
            grid_->setVerticalSpacing(kNarrowGap);
            grid_->addWidget(illustrationFrame_, 1, 1, Qt::AlignCenter);
            grid_->addWidget(textColumn_, 2, 1, Qt::AlignHCenter | Qt::AlignTop);
            grid_->setColumnStretch(0, 1);
            grid_->setColumnStretch(2, 1);
            grid_->setRowStretch(0, 1);
            grid_->setRowStretch(3, 1);
        }
    }
    illustrationFrame_->setFixedWidth(wide ? kIllustrationWide : column);
    textColumn_->setFixedWidth(wide ? kTextWide : column);
    content_->setMinimumHeight(int(metrics_.page.height()));
    fitGaps();
}

// A pager too low for the page closes its gaps to half, so that what the page
// offers shows whole where it can.
void IntroScaffold::fitGaps() {
    auto* text = static_cast<QBoxLayout*>(textColumn_->layout());
    // Both columns have the fixed widths given above.
    const auto heightOf = [](QWidget* widget) {
        return widget->hasHeightForWidth() ? widget->heightForWidth(widget->maximumWidth())
                                           : widget->sizeHint().height();
    };
    text->setSpacing(kTextGap);
    const int block = wide_ ? std::max(heightOf(illustrationFrame_), heightOf(textColumn_))
                            : heightOf(illustrationFrame_) + kNarrowGap + heightOf(textColumn_);
    compact_ = block + 2 * kScaffoldPadY > int(metrics_.page.height());
    const int pad = compact_ ? kScaffoldPadY / 2 : kScaffoldPadY;
    text->setSpacing(compact_ ? kTextGap / 2 : kTextGap);
    grid_->setVerticalSpacing(compact_ ? kNarrowGap / 2 : kNarrowGap);
    grid_->setContentsMargins(kSideGap, pad, kSideGap, pad);
}

}  // namespace qv::app::pages
