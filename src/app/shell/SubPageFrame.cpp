#include "app/shell/SubPageFrame.h"

#include <QVBoxLayout>

#include "app/design/Spacing.h"
#include "app/design/TextLink.h"
#include "app/design/TypeRoles.h"

namespace qv::app::shell {

namespace {
constexpr int kLinkTop = 6;
}

QString backLinkText(const QString& beneathTitle) {
    return QStringLiteral("\u2039 ") + (beneathTitle.isEmpty() ? QStringLiteral("Back") : beneathTitle);
}

SubPageFrame::SubPageFrame(const QString& beneathTitle, QWidget* page, std::function<void()> back, QWidget* parent)
    : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("qv.subPageFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    back_ = new design::TextLink(backLinkText(beneathTitle), design::type::kBody, std::move(back), this);
    back_->setObjectName(QStringLiteral("qv.subPageBack"));
    back_->setAccessibleName(beneathTitle.isEmpty() ? QStringLiteral("Back")
                                                    : QStringLiteral("Back to ") + beneathTitle);
    back_->setToolTip(QStringLiteral("Back (Alt+Left)"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(design::spacing::kPageMargin, kLinkTop, design::spacing::kPageMargin, 0);
    row->addWidget(back_);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(page, 1);
}

}  // namespace qv::app::shell
