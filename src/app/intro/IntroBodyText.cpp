#include "app/intro/IntroBodyText.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "app/design/Appearance.h"
#include "app/design/SystemPrefs.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr int kMostWidth = 370;
constexpr int kLeastWidth = 120;

using design::intro::Text;
}  // namespace

struct IntroBodyText::Lines {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

IntroBodyText::IntroBodyText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text_);
    const auto restyle = [this] {
        setFont(design::intro::style(Text::body).spacedFont());
        updateGeometry();
        update();
    };
    restyle();
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, restyle);
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this, restyle);
}

void IntroBodyText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

IntroBodyText::Lines IntroBodyText::lay(int width) const {
    Lines lines;
    lines.layout = std::make_unique<QTextLayout>(text_, font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    lines.layout->setTextOption(option);
    lines.layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = lines.layout->createLine(); line.isValid(); line = lines.layout->createLine()) {
        line.setLineWidth(std::max(width, 1));
        if (y > 0) y += kLineGap;
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    lines.layout->endLayout();
    lines.height = y;
    return lines;
}

int IntroBodyText::lineCount(int width) const { return lay(width).layout->lineCount(); }

int IntroBodyText::heightForWidth(int width) const { return int(std::ceil(lay(width).height)); }

QSize IntroBodyText::sizeHint() const {
    const int width = std::min(kMostWidth, int(std::ceil(fontMetrics().horizontalAdvance(text_))) + 1);
    return {width, heightForWidth(width)};
}

QSize IntroBodyText::minimumSizeHint() const { return {kLeastWidth, heightForWidth(kLeastWidth)}; }

void IntroBodyText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(design::intro::muted()));
    lay(width()).layout->draw(&painter, QPointF(0, 0));
}

}  // namespace qv::app::pages
