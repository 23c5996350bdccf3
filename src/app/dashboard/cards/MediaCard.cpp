#include "app/dashboard/cards/MediaCard.h"

#include <QHBoxLayout>

#include "app/dashboard/cards/CardParts.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
using design::FontDesign;

constexpr int kTextGap = 4;
constexpr int kProgressGap = 8;
constexpr int kTransportGap = 18;
constexpr int kVolumeGap = 10;
constexpr qreal kBarHeight = 4;
constexpr int kVolumeTextWidth = 34;
constexpr qreal kSubtitleSize = type::kSectionLabel;
}  // namespace

MediaCard::MediaCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("media"));
    setView({});
}

void MediaCard::refresh(const DashCardContext& context) {
    auto send = context.send;
    send_ = [send](const std::string& command) {
        if (send) send(command, {}, std::nullopt);
    };
    const auto& latest = context.model.latest();
    setView(mediaCardView(latest ? &*latest : nullptr, context.canSendCommands));
}

QWidget* MediaCard::button(const MediaButton& spec) {
    auto* widget =
        new SymbolButton(QString::fromStdString(spec.symbol), QString::fromStdString(spec.help), spec.prominent, this);
    widget->setObjectName(QString::fromStdString(spec.command));
    connect(widget, &QAbstractButton::clicked, this, [this, command = spec.command] {
        if (send_) send_(command);
    });
    return widget;
}

void MediaCard::setView(const MediaCardView& view) {
    if (laidOut_ && view == view_) return;
    laidOut_ = true;
    view_ = view;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Media"), std::nullopt, this));

    auto* text = new QVBoxLayout;
    text->setSpacing(kTextGap);
    const bool known = view_.titleKnown;
    auto* title = new design::ElidedLabel(
        QString::fromStdString(view_.title),
        [] {
            const auto look = design::currentAppearance();
            const qreal tracking = look == design::Appearance::Space ? 0
                                   : look == design::Appearance::Art ? 0.2
                                                                     : -0.34;
            return design::TextStyle{design::displayFont(type::kTitle, QFont::DemiBold), tracking, false};
        },
        [known] { return known ? design::titleInk() : design::idleGrey(); }, 1, this);
    title->setObjectName(QStringLiteral("mediaTitle"));
    text->addWidget(title);
    if (view_.subtitle) {
        auto* subtitle = new design::ElidedLabel(
            QString::fromStdString(*view_.subtitle),
            [] {
                const bool art = design::currentAppearance() == design::Appearance::Art;
                return design::TextStyle{design::themedFont(art ? FontDesign::Monospaced : FontDesign::Default,
                                                            kSubtitleSize, QFont::DemiBold),
                                         art ? 1.2 : 0.95, false};
            },
            [] { return design::mutedInk(); }, 1, this);
        subtitle->setObjectName(QStringLiteral("mediaSubtitle"));
        text->addWidget(subtitle);
    }
    column->addLayout(text);

    if (view_.progress) {
        auto* progress = new QHBoxLayout;
        progress->setSpacing(kProgressGap);
        progress->addWidget(new design::Bar(*view_.progress, design::accent(), kBarHeight, this), 1);
        auto* clock = cardLabel(
            view_.clock, type::kCaption, QFont::Normal, [] { return design::mutedInk(); }, this);
        clock->setObjectName(QStringLiteral("mediaClock"));
        progress->addWidget(clock);
        column->addLayout(progress);
    }

    if (view_.showsControls) {
        auto* transport = new QHBoxLayout;
        transport->setSpacing(kTransportGap);
        transport->addStretch(1);
        for (const auto& spec : view_.transport) transport->addWidget(button(spec), 0, Qt::AlignVCenter);
        transport->addStretch(1);
        column->addLayout(transport);

        auto* volume = new QHBoxLayout;
        volume->setSpacing(kVolumeGap);
        volume->addWidget(button(view_.volumeDown));
        volume->addWidget(new design::Bar(view_.volumeFraction, design::accent(), kBarHeight, this), 1);
        volume->addWidget(button(view_.volumeUp));
        auto* level = cardLabel(
            view_.volumeText, type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
        level->setObjectName(QStringLiteral("mediaVolume"));
        level->setFixedWidth(kVolumeTextWidth);
        level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        volume->addWidget(level);
        column->addLayout(volume);
    }
}

}  // namespace qv::app::pages
