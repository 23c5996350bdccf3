#include "app/settings/DesktopLinksCard.h"

#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/settings/SettingsCard.h"
#include "core/model/Car.h"

namespace qv::app::pages {

namespace {

design::StyledLabel* wrapped(const QString& text, qreal size, QFont::Weight weight,
                             design::StyledLabel::ColorSource ink, QWidget* parent,
                             design::FontDesign face = design::FontDesign::Default) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(ink), parent, face);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QList<IntentExample> intentExamples() {
    return {{QStringLiteral("quorvel intent status"), QStringLiteral("How's my car in Quorvel")},
            {QStringLiteral("quorvel intent location"), QStringLiteral("Where is my car in Quorvel")},
            {QStringLiteral("quorvel intent locks"), QStringLiteral("Is my car locked in Quorvel")},
            {QStringLiteral("quorvel intent climate on"), QStringLiteral("Turn on the climate in Quorvel")}};
}

QStringList desktopLinkExamples(const QString& vin) {
    return {QStringLiteral("xdg-open quorvel://go/charges"),
            QStringLiteral("xdg-open \"quorvel://car/%1?page=controls\"").arg(vin),
            QStringLiteral("xdg-open \"quorvel://car/%1?command=door_lock\"").arg(vin),
            QStringLiteral("xdg-open quorvel://search")};
}

DesktopLinksCard::DesktopLinksCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent), model_(context.page.model) {
    setObjectName(QStringLiteral("qv.settings.desktopLinks"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kSnug);
    column->addWidget(wrapped(
        QStringLiteral("Ask about any car on your account by name, or the one you're looking at here, from a "
                       "terminal, a script or a keyboard shortcut. Answers never wake a sleeping car; commands do. "
                       "Unlocking, opening a trunk and venting the windows ask first. More actions \u2014 honk, flash, "
                       "Sentry, windows, trunks, wake, tyres \u2014 are listed by quorvel intent --help."),
        design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); }, this));
    column->addWidget(wrapped(
        QStringLiteral("Try running"), design::type::kCaption, QFont::DemiBold, [] { return design::subtitleInk(); },
        this));
    for (const auto& example : intentExamples()) {
        auto* command = wrapped(
            example.command, design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); }, this,
            design::FontDesign::Monospaced);
        command->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(command);
        column->addWidget(wrapped(
            QStringLiteral("\u201C%1\u201D").arg(example.phrase), design::type::kCaption, QFont::Normal,
            [] { return design::subtitleInk(); }, this));
    }
    column->addWidget(wrapped(
        QStringLiteral("Programs and shortcuts can ask the same on the session bus: com.quorvel.app.Intents, while "
                       "Quorvel runs. A command asked there is confirmed in this window."),
        design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this));
    column->addWidget(wrapped(
        QStringLiteral("Open a page, pick a car or prepare one of its commands: hand the system a quorvel:// link."),
        design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); }, this));
    rows_ = new QWidget(this);
    auto* rows = new QVBoxLayout(rows_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(design::spacing::kTight);
    column->addWidget(rows_);
    column->addWidget(wrapped(
        QStringLiteral("Bind them to keyboard shortcuts or launcher entries in your desktop's settings. A command that "
                       "arrives by a link is only prepared: the controls page shows it and sends it once you confirm. "
                       "A link naming a car that isn't on your account does nothing."),
        design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this));
    connect(&model_, &AppModel::selectedCarChanged, this, &DesktopLinksCard::refill);
    refill();
}

QStringList DesktopLinksCard::examples() const {
    QStringList shown;
    for (const auto& example : intentExamples()) shown << example.command;
    for (const auto* label : rows_->findChildren<design::StyledLabel*>()) shown << label->sourceText();
    return shown;
}

void DesktopLinksCard::refill() {
    auto* rows = static_cast<QVBoxLayout*>(rows_->layout());
    while (auto* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto car = model_.selectedCar();
    const QString vin = car ? QString::fromStdString(car->vin) : QStringLiteral("VIN");
    for (const auto& example : desktopLinkExamples(vin)) {
        auto* row = wrapped(
            example, design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); }, rows_,
            design::FontDesign::Monospaced);
        row->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addWidget(row);
    }
}

}  // namespace qv::app::pages
