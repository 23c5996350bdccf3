#include "app/shell/StatusStrip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/model/AppModel.h"
#include "app/shell/PageChromeButton.h"

namespace qv::app::shell {

namespace {
using namespace qv::design;

constexpr int kOuterX = 16;       // in line with the top bar's own edges
constexpr int kOuterBottom = 12;  // before the page
constexpr int kPadLeft = 12;
constexpr int kPadRight = 6;
constexpr int kPadY = 6;
constexpr int kStatusStripSymbolGap = spacing::kSmall;
constexpr int kLineGap = 1;
constexpr qreal kSymbolSize = type::kBody;
constexpr qreal kActionHeight = 26;
constexpr qreal kRadius = 10;
constexpr qreal kWashOpacity = 0.1;
constexpr qreal kBorderOpacity = 0.45;
constexpr const char* kSeparator = " \u00b7 ";

QFont sentenceFont() { return themedFont(FontDesign::Default, type::kCallout, QFont::Medium); }
QFont headlineFont() { return themedFont(FontDesign::Default, type::kCallout, QFont::DemiBold); }
QFont stripDetailFont() { return themedFont(FontDesign::Default, type::kCaption, QFont::Normal); }

// Offline reads as critical, a failure as a warning: the fixed tone for the
// frame, the readable ink of that tone for the symbol.
Color toneFor(TopBarStatus::Kind kind) { return kind == TopBarStatus::Kind::offline ? paletteRed() : paletteAmber(); }
Color symbolInkFor(TopBarStatus::Kind kind) { return kind == TopBarStatus::Kind::offline ? badInk() : warningInk(); }
QString symbolFor(TopBarStatus::Kind kind) {
    return kind == TopBarStatus::Kind::offline ? QStringLiteral("wifi.slash") : QStringLiteral("wifi.exclamationmark");
}
}  // namespace

// ---- StatusText -----------------------------------------------------------------

StatusText::StatusText(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

void StatusText::setStatus(const TopBarStatus& status) {
    headline_ = QString::fromStdString(status.headline);
    sentence_ = QString::fromStdString(status.sentence);
    detail_ = QString::fromStdString(status.detail);
    setToolTip(headlineAndSentence());
    setAccessibleName(headlineAndSentence());
    setAccessibleDescription(detailShown() ? detail_ : QString());
    updateGeometry();
    update();
}

void StatusText::setDetailShown(bool shown) {
    detailShown_ = shown;
    setAccessibleDescription(detailShown() ? detail_ : QString());
    updateGeometry();
    update();
}

QString StatusText::headlineAndSentence() const {
    return headline_.isEmpty() ? sentence_ : headline_ + QString::fromUtf8(kSeparator) + sentence_;
}

QSize StatusText::sizeHint() const {
    const qreal first = QFontMetricsF(headlineFont()).horizontalAdvance(headline_ + QString::fromUtf8(kSeparator)) +
                        QFontMetricsF(sentenceFont()).horizontalAdvance(sentence_);
    const qreal second = detailShown() ? QFontMetricsF(stripDetailFont()).horizontalAdvance(detail_) : 0;
    return {int(std::ceil(std::max(first, second))) + 1, minimumSizeHint().height()};
}

QSize StatusText::minimumSizeHint() const {
    qreal height = QFontMetricsF(sentenceFont()).height();
    if (detailShown()) height += kLineGap + QFontMetricsF(stripDetailFont()).height();
    return {40, int(std::ceil(height))};
}

void StatusText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF sentenceMetrics(sentenceFont());
    qreal x = 0;
    const qreal lineHeight = sentenceMetrics.height();
    if (!headline_.isEmpty()) {
        const QString lead = headline_ + QString::fromUtf8(kSeparator);
        painter.setFont(headlineFont());
        painter.setPen(QColor(titleInk()));
        painter.drawText(QRectF(0, 0, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, lead);
        x = QFontMetricsF(headlineFont()).horizontalAdvance(lead);
    }
    painter.setFont(sentenceFont());
    painter.setPen(QColor(subtitleInk()));
    painter.drawText(QRectF(x, 0, width() - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     sentenceMetrics.elidedText(sentence_, Qt::ElideRight, std::max<qreal>(0, width() - x)));
    if (!detailShown()) return;
    const QFontMetricsF detailMetrics(stripDetailFont());
    painter.setFont(stripDetailFont());
    painter.setPen(QColor(idleGrey()));
    painter.drawText(QRectF(0, lineHeight + kLineGap, width(), detailMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, detailMetrics.elidedText(detail_, Qt::ElideRight, width()));
}

// ---- StatusStrip ----------------------------------------------------------------

StatusStrip::StatusStrip(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("qv.statusStrip"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kOuterX + kPadLeft, kPadY, kOuterX + kPadRight, kOuterBottom + kPadY);
    row->setSpacing(kStatusStripSymbolGap);
    symbol_ = new SymbolView(
        symbolFor(status_.kind), kSymbolSize, [this] { return QColor(symbolInkFor(status_.kind)); }, this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    text_ = new StatusText(this);
    row->addWidget(text_, 1, Qt::AlignVCenter);
    details_ = new GhostButton(QStringLiteral("Details"), QStringLiteral("chevron.down"), idleGrey(), this);
    details_->setObjectName(QStringLiteral("qv.statusStrip.details"));
    details_->setCheckable(true);
    details_->setToolTip(QStringLiteral("Show the technical details"));
    connect(details_, &QAbstractButton::toggled, this, &StatusStrip::showDetail);
    row->addWidget(details_, 0, Qt::AlignVCenter);
    retry_ = new QVBtn(
        QStringLiteral("Retry"), QVBtnKind::plain, [this] { retry(); }, this);
    retry_->setSmall(true);
    retry_->setVisualHeight(kActionHeight);
    retry_->setToolTip(QStringLiteral("Ask the server again"));
    row->addWidget(retry_, 0, Qt::AlignVCenter);
    dismiss_ = new GhostButton(QString(), QStringLiteral("xmark"), idleGrey(), this);
    dismiss_->setToolTip(QStringLiteral("Dismiss"));
    dismiss_->setAccessibleName(QStringLiteral("Dismiss"));
    connect(dismiss_, &QAbstractButton::clicked, this, [this] { model_.setLastError(std::nullopt); });
    row->addWidget(dismiss_, 0, Qt::AlignVCenter);

    connect(&model_, &AppModel::lastErrorChanged, this, &StatusStrip::follow);
    connect(&model_, &AppModel::serverUnreachableChanged, this, &StatusStrip::follow);
    connect(&model_, &AppModel::refreshEnded, this, [this] { setRetrying(false); });
    follow();
}

QAbstractButton* StatusStrip::dismissButton() const { return dismiss_; }
QAbstractButton* StatusStrip::detailsButton() const { return details_; }

void StatusStrip::follow() {
    const TopBarStatus next = topBarStatus(model_.serverUnreachable(), model_.lastError(), model_.lastErrorDetail());
    // A new status starts with its details closed.
    if (next != status_) {
        const QSignalBlocker quiet(details_);
        details_->setChecked(false);
        text_->setDetailShown(false);
    }
    status_ = next;
    setVisible(status_.kind != TopBarStatus::Kind::none);
    symbol_->setSymbol(symbolFor(status_.kind));
    text_->setStatus(status_);
    details_->setVisible(!status_.detail.empty());
    showDetail(details_->isChecked());
    // Offline is not the member's to dismiss: it ends when the server answers,
    // which "Retry" asks. A failure is put aside; the window's refresh (Ctrl+R)
    // is the way to try again, not a button that might seem to resend.
    const bool offline = status_.kind == TopBarStatus::Kind::offline;
    retry_->setVisible(offline);
    dismiss_->setVisible(!offline);
    fitHeight();
}

void StatusStrip::showDetail(bool shown) {
    text_->setDetailShown(shown);
    details_->setText(shown ? QStringLiteral("Hide details") : QStringLiteral("Details"));
    details_->setToolTip(shown ? QStringLiteral("Hide the technical details")
                               : QStringLiteral("Show the technical details"));
    fitHeight();
}

void StatusStrip::fitHeight() {
    // One height for both kinds, so that the page below does not jump.
    const int content =
        std::max({text_->minimumSizeHint().height(), retry_->sizeHint().height(), dismiss_->sizeHint().height()});
    setFixedHeight(content + 2 * kPadY + kOuterBottom);
    update();
}

void StatusStrip::retry() {
    setRetrying(true);
    model_.refresh(0);
    if (!model_.refreshRunning()) setRetrying(false);  // nothing to wait for (signed out)
}

void StatusStrip::setRetrying(bool retrying) {
    retry_->setBusy(retrying);
    retry_->setActionEnabled(!retrying);
}

QRectF StatusStrip::boxRect() const {
    return QRectF(rect()).adjusted(kOuterX + 0.5, 0.5, -kOuterX - 0.5, -kOuterBottom - 0.5);
}

void StatusStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    const Color tone = toneFor(status_.kind);
    QColor wash = tone;
    wash.setAlphaF(kWashOpacity);
    QColor border = tone;
    border.setAlphaF(kBorderOpacity);
    painter.setPen(QPen(border, 1));
    painter.setBrush(QColor(cardFill()));
    painter.drawRoundedRect(box, kRadius, kRadius);
    painter.setBrush(wash);
    painter.drawRoundedRect(box, kRadius, kRadius);
}

}  // namespace qv::app::shell
