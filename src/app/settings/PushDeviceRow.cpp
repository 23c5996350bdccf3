#include "app/settings/PushDeviceRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "app/settings/NotifyCardParts.h"
#include "app/settings/PushDeviceTexts.h"

namespace qv::app::pages::settings {
namespace {

constexpr int kPushSymbolBox = 20;
constexpr int kPushTitleSpacing = 2;

}  // namespace

PushDeviceRow::PushDeviceRow(const PushDevice& device, bool thisComputer, QWidget* parent)
    : QWidget(parent), device_(device) {
    setObjectName(QStringLiteral("qv.settings.pushDevice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(design::spacing::kCompact);

    auto* symbol = new design::SymbolView(
        QString::fromStdString(pushPlatformSymbol(device.platform)), design::type::kBody,
        [] { return design::idleGrey().resolved(); }, this);
    symbol->setBoxWidth(kPushSymbolBox);
    row->addWidget(symbol, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(kPushTitleSpacing);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(design::spacing::kSnug);
    title_ = design::plainTextLabel(
        QString::fromStdString(pushDeviceTitle(device)), design::type::kFootnote, QFont::DemiBold,
        [] { return design::titleInk(); }, this);
    titleLine->addWidget(title_);
    for (const auto& badge : pushDeviceBadges(device, thisComputer))
        titleLine->addWidget(new design::QVBadge(QString::fromStdString(badge), design::QVTone::Neutral, false, this));
    titleLine->addStretch(1);
    column->addLayout(titleLine);
    const auto detail = pushDeviceDetail(device);
    failing_ = detail.failing;
    if (!detail.text.empty()) {
        const bool failing = detail.failing;
        detail_ = cardText(
            QString::fromStdString(detail.text), design::type::kCaption, QFont::Normal,
            [failing] { return failing ? design::warningInk() : design::idleGrey(); }, this);
        column->addWidget(detail_);
    }
    row->addLayout(column, 1);

    auto* forget = new CardLink(QStringLiteral("Forget"), design::type::kCaption, this);
    forget->setAccessibleName(QStringLiteral("Forget %1").arg(title_->sourceText()));
    connect(forget, &QAbstractButton::clicked, this, [this] { emit forgetRequested(device_); });
    forget_ = forget;
    row->addWidget(forget, 0, Qt::AlignVCenter);
}

QString PushDeviceRow::title() const { return title_->sourceText(); }

QString PushDeviceRow::detail() const { return detail_ ? detail_->sourceText() : QString(); }

}  // namespace qv::app::pages::settings
