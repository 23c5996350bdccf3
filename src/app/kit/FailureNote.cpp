#include "app/kit/FailureNote.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"

namespace qv::design {
namespace {

StyledLabel* noteLabel(qreal size, QFont::Weight weight, std::function<Color()> color, QWidget* parent) {
    auto* label = new StyledLabel(
        QString(),
        [size, weight] {
            return TextStyle{themedFont(FontDesign::Default, size, weight), 0, false};
        },
        std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

FailureNote::FailureNote(const QString& title, std::function<void()> retry, bool framed, QWidget* parent)
    : QWidget(parent), framed_(framed) {
    setObjectName(QStringLiteral("qv.failureNote"));
    auto* row = new QHBoxLayout(this);
    const int inset = framed ? spacing::kRoomy : 0;
    row->setContentsMargins(inset, framed ? spacing::kMedium : 0, inset, framed ? spacing::kMedium : 0);
    row->setSpacing(spacing::kCompact);
    row->addWidget(
        new SymbolView(
            QStringLiteral("exclamationmark.triangle.fill"), type::kHeadline, [] { return QColor(badInk()); }, this),
        0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(spacing::kTight);
    title_ = noteLabel(
        type::kFootnote, QFont::DemiBold, [] { return titleInk(); }, this);
    title_->setSourceText(title);
    texts->addWidget(title_);
    reason_ = noteLabel(
        type::kCaption, QFont::Normal, [] { return subtitleInk(); }, this);
    texts->addWidget(reason_);
    texts->addSpacing(spacing::kTight);
    retry_ = new QVBtn(
        QStringLiteral("Retry"), QVBtnKind::plain,
        [this] {
            if (retryAction_) retryAction_();
        },
        this);
    retry_->setSmall(true);
    retry_->setObjectName(QStringLiteral("qv.failureNote.retry"));
    texts->addWidget(retry_, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    setReason({});
    setRetry(std::move(retry));
    repaintOnAppearanceChange(this);
}

void FailureNote::setRetry(std::function<void()> retry) {
    retryAction_ = std::move(retry);
    retry_->setVisible(bool(retryAction_));
}

void FailureNote::setTitle(const QString& title) { title_->setSourceText(title); }

void FailureNote::setReason(const QString& reason) {
    reason_->setSourceText(reason);
    reason_->setVisible(!reason.isEmpty());
}

QString FailureNote::title() const { return title_->sourceText(); }
QString FailureNote::reason() const { return reason_->sourceText(); }
QAbstractButton* FailureNote::retryButton() const { return retry_->isHidden() ? nullptr : retry_; }

void FailureNote::paintEvent(QPaintEvent*) {
    if (!framed_) return;
    QPainter painter(this);
    CardStyle::paint(painter, rect());
}

}  // namespace qv::design
