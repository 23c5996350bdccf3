#include "app/settings/SettingsCategoryTile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/settings/SettingsPanel.h"

namespace qv::app::pages {

namespace {

constexpr int kTilePadding = 14;
constexpr int kTileStackGap = 9;
constexpr int kTileMinimumHeight = 100;

}  // namespace

SettingsCategoryTile::SettingsCategoryTile(const SettingsCategory& category, QWidget* parent)
    : QAbstractButton(parent), id_(category.id) {
    setObjectName(category.accessibleId());
    setAccessibleName(QString::fromUtf8(category.title));
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    setMinimumSize(kMinimumWidth, kTileMinimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kTilePadding, kTilePadding, kTilePadding, kTilePadding);
    column->setSpacing(kTileStackGap);
    auto* top = new QHBoxLayout;
    top->addWidget(clickThrough(new design::SymbolView(
        QString::fromLatin1(category.symbol), design::type::kTitle, [] { return QColor(design::accent()); }, this)));
    top->addStretch(1);
    mark_ = clickThrough(new design::SymbolView(
        QStringLiteral("chevron.right"), design::type::kCallout,
        [this] { return QColor(chosen_ ? design::accent() : design::subtitleInk()); }, this));
    top->addWidget(mark_);
    column->addLayout(top);
    auto* title = clickThrough(design::plainTextLabel(
        QString::fromUtf8(category.title), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); },
        this));
    title->setWordWrap(true);
    column->addWidget(title);
    auto* subtitle = clickThrough(design::plainTextLabel(
        QString::fromUtf8(category.subtitle), design::type::kCaption, QFont::Normal,
        [] { return design::subtitleInk(); }, this));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addStretch(1);
}

void SettingsCategoryTile::setChosen(bool chosen) {
    setChecked(chosen);  // what assistive tools read as chosen; a click's own toggle is put right here
    if (chosen_ == chosen) return;
    chosen_ = chosen;
    mark_->setSymbol(chosen ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("chevron.right"));
    update();
}

void SettingsCategoryTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSettingsPanel(painter, QRectF(rect()), chosen_);
}

}  // namespace qv::app::pages
