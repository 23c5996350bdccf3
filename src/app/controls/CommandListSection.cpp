#include "app/controls/CommandListSection.h"

#include <QVBoxLayout>

#include "app/controls/CommandCatalogue.h"
#include "app/controls/ControlTexts.h"
#include "app/controls/ControlsParts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/services/commands/CommandRules.h"

namespace qv::app::pages {

namespace {
constexpr int kCommandCardGap = 16;
constexpr int kNothingMatchesPadding = 30;

bool searchingFor(const std::string& query) { return !normalizedQuery(query).empty(); }

std::vector<CommandSection> shownSections(const CommandListSection::Inputs& in) {
    const bool searching = searchingFor(in.query);
    const CoverInputs cover{in.latest, searching, in.permitted,
                            mediaAvailable(in.latest) && mediaControlsEnabled(in.latest, in.permitted)};
    std::vector<std::string> unavailable;
    for (const CommandSpec& spec : in.catalogue)
        if (!isCommandAvailable(spec.name, in.latest)) unavailable.push_back(spec.name);
    return commandSections(in.catalogue, {in.category, in.query, coveredCommands(cover), unavailable});
}
}  // namespace

CommandListSection::CommandListSection(const Inputs& in, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCommandCardGap);
    const auto sections = shownSections(in);
    if (sections.empty() && !in.catalogue.empty() && searchingFor(in.query)) {
        auto* none = textLabel(
            QStringLiteral("Nothing matches that."), design::type::kFootnote, QFont::Normal,
            [] { return design::idleGrey(); }, this);
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, kNothingMatchesPadding, 0, kNothingMatchesPadding);
        column->addWidget(none);
    }
    for (const CommandSection& section : sections) {
        auto* card = new ControlsCard(QString::fromStdString(section.title), this);
        card->setObjectName(QString::fromStdString("section." + section.title));
        card->column()->setSpacing(0);
        for (const CommandSpec& spec : section.rows) {
            const bool allowed = in.permitted && commands::scopeAllows(in.summary, spec.scope);
            const auto hint = commandHint(spec.name, in.latest, in.fahrenheit);
            const bool noArgs = !spec.args || spec.args->empty();
            auto* row = new CommandRowButton(QString::fromStdString(commandSymbol(spec.name)),
                                             QString::fromStdString(commandLabel(spec)),
                                             QString::fromStdString(hint.value_or("")), spec.confirm.value_or(false),
                                             noArgs && spec.confirm.value_or(false), card);
            row->setObjectName(QString::fromStdString("command." + spec.name));
            row->setEnabled(allowed && !in.busy);
            connect(row, &QAbstractButton::clicked, this, [this, spec] { emit commandOpened(spec); });
            card->column()->addWidget(row);
        }
        column->addWidget(card);
    }
}

std::string CommandListSection::shown(const Inputs& in) {
    ShownKey key;
    key << in.catalogueGeneration << searchingFor(in.query) << in.catalogue.empty() << in.busy;
    for (const CommandSection& section : shownSections(in)) {
        key << section.title;
        for (const CommandSpec& spec : section.rows)
            key << spec.name << commandHint(spec.name, in.latest, in.fahrenheit)
                << (in.permitted && commands::scopeAllows(in.summary, spec.scope));
    }
    return key.text();
}

}  // namespace qv::app::pages
