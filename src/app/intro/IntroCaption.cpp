#include "app/intro/IntroCaption.h"

#include <QVBoxLayout>

#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"
#include "app/intro/IntroBodyText.h"
#include "app/intro/IntroTexts.h"

namespace qv::app::pages {

namespace {
constexpr int kCaptionSpacing = 16;
constexpr int kCaptionMostWidth = 370;

using design::intro::Text;

design::StyledLabel* captionLabel(const QString& text, Text role, design::Color (*ink)(), QWidget* parent) {
    auto* label = new design::StyledLabel(
        text, [role] { return design::intro::style(role); }, [ink] { return ink(); }, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

IntroCaption::IntroCaption(int page, bool authed, QWidget* parent) : QWidget(parent), page_(page) {
    setMaximumWidth(kCaptionMostWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionSpacing);
    column->addWidget(captionLabel(introEyebrow(page), Text::eyebrow, &design::intro::accent, this));
    title_ = captionLabel(introPageTitle(page), Text::title, &design::intro::ink, this);
    title_->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(title_);
    body_ = new IntroBodyText(introPageBody(page, authed), this);
    column->addWidget(body_);
}

void IntroCaption::setAuthed(bool authed) { body_->setText(introPageBody(page_, authed)); }

void IntroCaption::setTight(bool tight) {
    static_cast<QVBoxLayout*>(layout())->setSpacing(tight ? kCaptionSpacing / 2 : kCaptionSpacing);
}

QString IntroCaption::titleText() const { return title_->sourceText(); }
QString IntroCaption::bodyText() const { return body_->text(); }

}  // namespace qv::app::pages
