#include "app/page/PagePlaceholder.h"

#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/page/PageRegistry.h"

namespace qv::app {

namespace {
constexpr int kSectionSpacing = 18;
constexpr int kEmptySymbol = 34;
constexpr int kEmptyHeight = 220;
constexpr qreal kEmptyTitleSize = design::type::kTitle;
constexpr qreal kEmptyTextSize = design::type::kRowTitle;
}  // namespace

QString PagePlaceholder::emptyStateText(const QString& title) {
    return QStringLiteral("%1 arrives in a later version.").arg(title);
}

PagePlaceholder::PagePlaceholder(const PageEntry& entry, const QString& purpose, QWidget* parent)
    : Page(parent), pageId_(entry.id) {
    setObjectName(QStringLiteral("qv.page.") + entry.id);
    auto* column = design::pageColumn(this, design::spacing::kNotePageInsets);
    column->setSpacing(kSectionSpacing);
    column->addWidget(
        new design::PageIntro(entry.title, purpose, design::Icons::icon(entry.symbol, design::pureBlack()), this));

    auto* card = new design::Card(true, this);
    card->setMinimumHeight(kEmptyHeight);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    inside->setSpacing(8);
    inside->addStretch(1);
    auto* symbol = new design::SymbolView(
        entry.symbol, kEmptySymbol, [] { return QColor(design::mutedInk()); }, card);
    inside->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* title = new design::StyledLabel(
        emptyStateText(entry.title),
        [] {
            return design::TextStyle{design::themedFont(design::FontDesign::Default, kEmptyTitleSize, QFont::DemiBold)};
        },
        [] { return design::titleInk(); }, card);
    title->setAlignment(Qt::AlignHCenter);
    inside->addWidget(title);
    auto* text = new design::StyledLabel(
        QStringLiteral("The window, the menus and the links already lead here."),
        [] {
            return design::TextStyle{design::themedFont(design::FontDesign::Default, kEmptyTextSize, QFont::Normal)};
        },
        [] { return design::subtitleInk(); }, card);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    inside->addWidget(text);
    inside->addStretch(1);
    column->addWidget(card);
    column->addStretch(1);
}

void registerPlaceholderPage(PageRegistry& registry, PageEntry entry, const QString& purpose) {
    entry.make = [id = entry.id, title = entry.title, symbol = entry.symbol, purpose](PageContext&, QWidget* parent) {
        PageEntry shown;
        shown.id = id;
        shown.title = title;
        shown.symbol = symbol;
        return new PagePlaceholder(shown, purpose, parent);
    };
    registry.add(std::move(entry));
}

}  // namespace qv::app
