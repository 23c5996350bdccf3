#include "app/controls/RecentCommandsCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controls/CommandCatalogue.h"
#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "core/text/RelativeDate.h"

namespace qv::app::pages {

namespace type = design::type;

RecentCommandsCard::RecentCommandsCard(const std::vector<AppEvent>& events, const std::vector<CommandSpec>& catalogue,
                                       QWidget* parent)
    : ControlsCard(QStringLiteral("Recent commands"), parent) {
    auto* card = this;
    const auto shownEvents = recentCommandEvents(events);
    if (shownEvents.empty())
        card->column()->addWidget(textLabel(
            QStringLiteral("No commands sent yet."), type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
            card));
    for (const AppEvent& event : shownEvents) {
        auto* row = new QHBoxLayout;
        const std::string severity = event.severity.value_or("");
        const design::QVTone tone = severity == "info"      ? design::QVTone::Good
                                    : severity == "warning" ? design::QVTone::Warning
                                    : severity == "serious" ? design::QVTone::Serious
                                                            : design::QVTone::Critical;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel(
            QString::fromStdString(recentCommandTitle(event.name, catalogue)), type::kFootnote, QFont::Medium,
            [] { return design::titleInk(); }, card));
        if (event.detail && !event.detail->empty())
            texts->addWidget(textLabel(
                QString::fromStdString(*event.detail), type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
                card));
        row->addWidget(new design::QVBadge(QString(), tone, true, card), 0, Qt::AlignTop);
        row->addLayout(texts, 1);
        if (event.ts)
            row->addWidget(textLabel(
                               QString::fromStdString(formatRelativeDateInWindowWords(*event.ts)), type::kCaption,
                               QFont::Normal, [] { return design::mutedInk(); }, card),
                           0, Qt::AlignTop);
        card->column()->addLayout(row);
    }
}

std::string RecentCommandsCard::shown(const std::vector<AppEvent>& events, const std::vector<CommandSpec>& catalogue,
                                      int catalogueGeneration) {
    ShownKey key;
    key << catalogueGeneration;
    for (const AppEvent& event : recentCommandEvents(events))
        key << recentCommandTitle(event.name, catalogue) << event.severity << event.detail
            << (event.ts ? std::optional(formatRelativeDateInWindowWords(*event.ts)) : std::nullopt);
    return key.text();
}

}  // namespace qv::app::pages
