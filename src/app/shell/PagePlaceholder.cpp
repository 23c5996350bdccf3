#include "app/shell/PagePlaceholder.h"

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

#include <QVBoxLayout>

namespace qv::app::shell {

namespace {
constexpr QMargins kPageMargins{28, 20, 28, 28};
constexpr int kSectionSpacing = 18;
constexpr int kEmptySymbol = 34;
constexpr int kEmptyHeight = 220;
constexpr qreal kEmptyTitleSize = design::type::kTitle;
constexpr qreal kEmptyTextSize = design::type::kRowTitle;

// What each page will hold, in a line.
QString pagePurpose(Dest dest) {
    switch (dest) {
        case Dest::dashboard: return QStringLiteral("The selected car at a glance: battery, charging, climate and more.");
        case Dest::map: return QStringLiteral("Every car of the account on one map, with its latest position.");
        case Dest::charges: return QStringLiteral("Charging history, charge curves and totals per site.");
        case Dest::drives: return QStringLiteral("Recorded drives and trips, with their routes and consumption.");
        case Dest::controls: return QStringLiteral("Commands for the selected car, confirmed before they are sent.");
        case Dest::data: return QStringLiteral("Every field the car reports, with its latest value.");
        case Dest::graphs: return QStringLiteral("History charts of the car's fields.");
        case Dest::automations: return QStringLiteral("Rules that act on the car's state.");
        case Dest::alerts: return QStringLiteral("The timeline of alerts, state changes and command results.");
        case Dest::settings: return QStringLiteral("Units, appearance, notifications and the account.");
        case Dest::diagnosis: return QStringLiteral("Battery balance, temperatures, isolation and tyres.");
    }
    return {};
}
}  // namespace

QString PagePlaceholder::emptyStateText(Dest dest) {
    return QStringLiteral("%1 arrives in a later version.").arg(destTitle(dest));
}

PagePlaceholder::PagePlaceholder(Dest dest, QWidget* parent) : QWidget(parent), dest_(dest) {
    setObjectName(QStringLiteral("qv.page.") + destId(dest));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPageMargins);
    column->setSpacing(kSectionSpacing);
    column->addWidget(new design::PageIntro(destTitle(dest), pagePurpose(dest),
                                            design::Icons::icon(destSymbol(dest), design::pureBlack()), this));

    auto* card = new design::Card(true, this);
    card->setMinimumHeight(kEmptyHeight);
    auto* inside = new QVBoxLayout(card);
    inside->setSpacing(8);
    inside->addStretch(1);
    auto* symbol = new design::SymbolView(
        destSymbol(dest), kEmptySymbol, [] { return QColor(design::mutedInk()); }, card);
    inside->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* title = new design::StyledLabel(
        emptyStateText(dest),
        [] { return design::TextStyle{design::themedFont(design::FontDesign::Default, kEmptyTitleSize, QFont::DemiBold)}; },
        [] { return design::titleInk(); }, card);
    title->setAlignment(Qt::AlignHCenter);
    inside->addWidget(title);
    auto* text = new design::StyledLabel(
        QStringLiteral("The window, the menus and the links already lead here."),
        [] { return design::TextStyle{design::themedFont(design::FontDesign::Default, kEmptyTextSize, QFont::Normal)}; },
        [] { return design::subtitleInk(); }, card);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    inside->addWidget(text);
    inside->addStretch(1);
    column->addWidget(card);
    column->addStretch(1);
}

}  // namespace qv::app::shell
