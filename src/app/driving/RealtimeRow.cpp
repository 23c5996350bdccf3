#include "app/driving/RealtimeRow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/design/HudStyle.h"
#include "app/design/Icons.h"
#include "app/kit/AlertSheet.h"
#include "app/services/RealtimeSession.h"

namespace qv::app::pages {
namespace {

namespace hud = design::hud;

constexpr int kRealtimeRowPadX = 12;
constexpr int kRealtimeRowPadY = 8;
constexpr int kIcon = 14;
constexpr int kIconGap = 6;
constexpr int kRowHeight = 34;
constexpr int kTickMs = 1000;

}  // namespace

RealtimeButtonView::RealtimeButtonView(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("qv.hudRealtime"));
    setCursor(Qt::PointingHandCursor);
}

void RealtimeButtonView::setButton(const RealtimeButton& button) {
    button_ = button;
    setEnabled(button.enabled);
    setAccessibleName(QString::fromStdString(button.spoken));
    setToolTip(QString::fromStdString(button.spoken));
    updateGeometry();
    update();
}

QSize RealtimeButtonView::sizeHint() const {
    const QFontMetrics metrics(hud::realtimeFont());
    const int text = metrics.horizontalAdvance(QString::fromStdString(button_.title));
    return {2 * kRealtimeRowPadX + kIcon + kIconGap + text, std::max(metrics.height(), kIcon) + 2 * kRealtimeRowPadY};
}

void RealtimeButtonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(hud::realtimeFill(button_.live)));
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QPixmap icon =
        design::Icons::pixmap(QString::fromStdString(button_.symbol), kIcon, hud::ink(), devicePixelRatioF());
    painter.drawPixmap(QPointF(kRealtimeRowPadX, (height() - kIcon) / 2.0), icon);
    painter.setFont(hud::realtimeFont());
    painter.setPen(hud::ink());
    painter.drawText(rect().adjusted(kRealtimeRowPadX + kIcon + kIconGap, 0, -kRealtimeRowPadX, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(button_.title));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(hud::needleLight()), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0 - 1, height() / 2.0 - 1);
    }
}

RealtimeRow::RealtimeRow(RealtimeSession& session, QWidget* parent)
    : QWidget(parent), session_(session), button_(new RealtimeButtonView(this)), side_(new QLabel(this)) {
    setFixedHeight(kRowHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(button_);
    layout->addWidget(side_);
    layout->addStretch(1);
    side_->setObjectName(QStringLiteral("qv.hudRealtimeSide"));
    side_->setTextFormat(Qt::PlainText);
    connect(button_, &QAbstractButton::clicked, this, [this] { session_.toggle(); });
    connect(&session_, &RealtimeSession::changed, this, [this] { follow(); });
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] { follow(); });
    follow();
}

QString RealtimeRow::sideText() const { return side_->text(); }

design::AlertSheet* RealtimeRow::alert() const { return alert_; }

void RealtimeRow::follow() {
    button_->setButton(realtimeButton(session_.status(), session_.active(), session_.pending()));
    side_->setFont(hud::realtimeSide());
    QPalette palette = side_->palette();
    palette.setColor(QPalette::WindowText, hud::ink());
    side_->setPalette(palette);
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    side_->setText(QString::fromStdString(realtimeSideText(session_.status(), session_.active(), now)));
    const bool counting = session_.active() && session_.status() && session_.status()->ends_at;
    if (counting && !tick_.isActive()) tick_.start();
    if (!counting) tick_.stop();
    if (!session_.error().isEmpty() && !alert_ && isVisible()) {
        alert_ = design::AlertSheet::open(this,
                                          {QStringLiteral("Realtime"),
                                           session_.error(),
                                           {},
                                           {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                                          QStringLiteral("qv.hudRealtimeAlert"));
        connect(alert_, &design::AlertSheet::finished, this, [this] { session_.clearError(); });
    }
}

}  // namespace qv::app::pages
