#include "app/shell/SidebarFoot.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"
#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextMeasure.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Segmented.h"
#include "app/shell/AccountLabel.h"

namespace qv::app::shell {

namespace {
using design::FontDesign;

constexpr int kSpacing = 8;
constexpr qreal kSearchSize = design::type::kBody;
constexpr qreal kEmailSize = design::type::kFootnote;
constexpr qreal kSignOutSize = design::type::kCallout;
constexpr qreal kSymbolGap = 6;
constexpr qreal kPlainRingRadius = 4;

design::Color mutedInk() { return design::idleGrey(); }

QFont bodyFont(qreal size) { return design::themedFont(FontDesign::Default, size, QFont::Normal); }

// A plain button: an optional symbol and a title in muted ink.
class PlainButton : public QAbstractButton {
public:
    PlainButton(const QString& title, const QString& symbol, qreal size, QWidget* parent = nullptr)
        : QAbstractButton(parent), symbol_(symbol), size_(size) {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        design::FocusRing::setRadius(this, kPlainRingRadius);
        design::repaintOnAppearanceChange(this);
        connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
                &QWidget::updateGeometry);
    }
    QSize sizeHint() const override {
        const QFont font = bodyFont(size_);
        const QFontMetricsF metrics(font);
        const qreal side = design::Icons::sideForFontSize(size_);
        qreal width = side;
        if (!text().isEmpty()) width += kSymbolGap + design::textAdvance(font, text());
        return QSizeF(width + 2, std::max(metrics.height(), side) + 4).toSize();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = mutedInk();
        if (isDown()) ink.setAlphaF(ink.alphaF() * 0.6);
        const qreal side = design::Icons::sideForFontSize(size_);
        design::Icons::paint(painter, QRectF(1, (height() - side) / 2, side, side), symbol_, ink);
        if (text().isEmpty()) return;
        painter.setFont(bodyFont(size_));
        painter.setPen(ink);
        painter.drawText(QRectF(1 + side + kSymbolGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QString symbol_;
    qreal size_;
};

// One line of text, cut with an ellipsis rather than wrapped; the whole text
// is the tooltip.
class OneLine : public QWidget {
public:
    OneLine(const QString& text, qreal size, QWidget* parent = nullptr) : QWidget(parent), text_(text), size_(size) {
        // The address is the member's own text, never markup.
        setToolTip(design::plainToolTip(text));
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        design::repaintOnAppearanceChange(this);
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(bodyFont(size_));
        return QSizeF(metrics.horizontalAdvance(text_) + 1, metrics.height()).toSize();
    }
    QSize minimumSizeHint() const override { return QSize(24, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFont font = bodyFont(size_);
        painter.setFont(font);
        painter.setPen(QColor(mutedInk()));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width()));
    }

private:
    QString text_;
    qreal size_;
};

}  // namespace

SidebarFoot::SidebarFoot(qv::app::AppModel& model, Router& router, QWidget* parent)
    : QWidget(parent), model_(model), router_(router) {
    setObjectName(QStringLiteral("qv.sidebarFoot"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    search_ = new PlainButton(QStringLiteral("Search"), QStringLiteral("magnifyingglass"), kSearchSize);
    search_->setToolTip(QStringLiteral("Search (Ctrl+K)"));
    connect(search_, &QAbstractButton::clicked, this, [this] { router_.setShowSearch(true); });
    column->addWidget(search_, 0, Qt::AlignLeft);

    switch_ = new design::ThemeSwitch(10.5, 25, 12.5);
    connect(switch_, &design::ThemeSwitch::selectionWritten, this,
            [this](const QString& id) { model_.applyAppearance(id.toStdString()); });
    column->addWidget(switch_);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            &SidebarFoot::showAppearance);
    showAppearance();

    connect(&model_, &qv::app::AppModel::userChanged, this, &SidebarFoot::showAccount);
    showAccount();
}

void SidebarFoot::showAppearance() { switch_->setSelection(design::AppearancePreference::instance().text()); }

void SidebarFoot::showAccount() {
    const std::optional<std::string> email = accountLabel(model_.user());
    const QString text = email ? QString::fromStdString(*email) : QString();
    if (accountRow_) {
        if (email && accountEmail_ == text) return;
        // Later: the sign-out button in it may be what signed the member out.
        accountRow_->hide();
        accountRow_->deleteLater();
        accountRow_ = nullptr;
        signOut_ = nullptr;
    }
    accountEmail_ = text;
    if (!email) return;
    accountRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(accountRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* address = new OneLine(text, kEmailSize, accountRow_);
    address->setObjectName(QStringLiteral("qv.sidebarAccount"));
    row->addWidget(address, 1);
    signOut_ =
        new PlainButton(QString(), QStringLiteral("rectangle.portrait.and.arrow.right"), kSignOutSize, accountRow_);
    signOut_->setToolTip(QStringLiteral("Sign out"));
    signOut_->setAccessibleName(QStringLiteral("Sign out"));
    // No confirmation: the model signs out locally at once.
    connect(signOut_, &QAbstractButton::clicked, this, [this] { model_.logout(); });
    row->addWidget(signOut_);
    static_cast<QVBoxLayout*>(layout())->addWidget(accountRow_);
}

}  // namespace qv::app::shell
