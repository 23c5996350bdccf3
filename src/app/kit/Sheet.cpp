#include "app/kit/Sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"

namespace qv::design {

namespace {
constexpr int kSheetPadding = 16;
}  // namespace

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent) {}

void SheetSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pageSurface().resolved());
    const qreal radius = CardStyle::radius(currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

SheetLayer* presentSheet(QWidget* over, QWidget* panel) {
    auto* layer = new SheetLayer(over, panel);
    QObject::connect(layer, &SheetLayer::dismissRequested, layer, &SheetLayer::close);
    layer->present();
    return layer;
}

Sheet::Sheet(const QString& title, const QString& confirmTitle, QSize minimum, QWidget* parent)
    : SheetSurface(parent), title_(title), minimum_(minimum) {
    setMinimumWidth(minimum.width());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kSheetPadding, 0, 0);
    outer->setSpacing(spacing::kSmall);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kSheetPadding, 0, kSheetPadding, 0);
    auto* heading = new ElidedLabel(
        title, [] { return TextStyle{themedFont(FontDesign::Default, type::kHeadline, QFont::DemiBold)}; },
        [] { return titleInk(); }, 1, this);
    heading->setObjectName(QStringLiteral("qv.sheet.title"));
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(heading, 1);
    cancel_ = new QVBtn(
        QStringLiteral("Cancel"), QVBtnKind::plain, [this] { cancel(); }, this);
    cancel_->setSmall(true);
    header->addWidget(cancel_);
    if (!confirmTitle.isEmpty()) {
        confirm_ = new QVBtn(
            confirmTitle, QVBtnKind::primary, [this] { emit confirmRequested(); }, this);
        confirm_->setSmall(true);
        header->addWidget(confirm_);
    }
    outer->addLayout(header);
    notice_ = plainTextLabel(
        {}, type::kFootnote, QFont::Normal, [] { return subtitleInk(); }, this);
    notice_->setObjectName(QStringLiteral("qv.sheet.notice"));
    notice_->setWordWrap(true);
    notice_->setContentsMargins(kSheetPadding, 0, kSheetPadding, 0);
    notice_->hide();
    outer->addWidget(notice_);

    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(kSheetPadding, spacing::kSmall, kSheetPadding, kSheetPadding);
    body_->setSpacing(spacing::kMedium);
    body_->addStretch(1);
    outer->addWidget(new QuietScrollArea(content, this), 1);
    // The form's wanted height does not reach past its scroll area by
    // itself: the layer hears of it through the sheet's own.
    content->installEventFilter(this);
}

bool Sheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_->parentWidget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return SheetSurface::eventFilter(watched, event);
}

QVBoxLayout* Sheet::addSection(const QString& title, const QString& footer) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::kTight * 2);
    if (!title.isEmpty()) column->addWidget(new SectionLabel(title, holder));
    auto* card = new Card(true);  // made apart, so that it keeps its padding
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing::kCompact);
    column->addWidget(card);
    auto* footnote = plainTextLabel(
        footer, type::kCaption, QFont::Normal, [] { return idleGrey(); }, holder);
    footnote->setWordWrap(true);
    footnote->setVisible(!footer.isEmpty());
    column->addWidget(footnote);
    footers_.push_back(footnote);
    body_->insertWidget(body_->count() - 1, holder);  // before the closing stretch
    return rows;
}

StyledLabel* Sheet::sectionFooter(int index) const {
    return index >= 0 && index < int(footers_.size()) ? footers_[std::size_t(index)] : nullptr;
}

void Sheet::setNotice(const QString& text) {
    notice_->setSourceText(text);
    notice_->setVisible(!text.isEmpty());
}

QString Sheet::notice() const { return notice_->isHidden() ? QString() : notice_->sourceText(); }

// As tall as the form wants, at least the minimum; the sheet's layer cuts it
// to the window.
QSize Sheet::sizeHint() const { return {minimum_.width(), heightForWidth(minimum_.width())}; }

// The layer sizes the sheet by this where it can: the wrapped lines of the
// form take the height the width gives them, the scrolling form none of its own.
int Sheet::heightForWidth(int width) const {
    const auto* outer = static_cast<const QVBoxLayout*>(layout());
    const QMargins margins = outer->contentsMargins();
    int header = outer->itemAt(0)->sizeHint().height();
    if (!notice_->isHidden()) header += outer->spacing() + notice_->heightForWidth(width);
    const QWidget* form = body_->parentWidget();
    const int formHeight = form->hasHeightForWidth() ? form->heightForWidth(width) : form->sizeHint().height();
    const int wanted = margins.top() + header + outer->spacing() + formHeight + margins.bottom();
    return std::max(minimum_.height(), wanted);
}

void Sheet::setCancelGuard(std::function<bool()> edited, std::function<bool()> busy) {
    edited_ = std::move(edited);
    busy_ = std::move(busy);
}

void Sheet::cancel() {
    if (busy_ && busy_()) return;
    if (!edited_ || !edited_()) {
        closeSheet();
        return;
    }
    auto* ask = AlertSheet::open(this,
                                 {QStringLiteral("Discard changes?"),
                                  {},
                                  {},
                                  {{QStringLiteral("Keep editing"), AlertButton::Role::cancel},
                                   {QStringLiteral("Discard"), AlertButton::Role::destructive}}},
                                 QStringLiteral("qv.sheet.discard"));
    connect(ask, &AlertSheet::chosen, this, [this](int index) {
        if (index == 1) closeSheet();
    });
}

SheetLayer* Sheet::present(QWidget* over) {
    layer_ = new SheetLayer(over, this);
    connect(layer_, &SheetLayer::dismissRequested, this, &Sheet::cancel);
    layer_->present();
    return layer_;
}

void Sheet::closeSheet() {
    if (layer_) layer_->close();
}

}  // namespace qv::design
