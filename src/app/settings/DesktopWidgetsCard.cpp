#include "app/settings/DesktopWidgetsCard.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/services/notify/AppLaunch.h"
#include "app/settings/DesktopLinksCard.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSectionBox.h"
#include "app/shared/widgets/WidgetConfigSheet.h"
#include "core/model/Account.h"
#include "core/model/Car.h"

namespace qv::app::pages {

using widgets::PlacedWidget;
using widgets::WidgetKind;
using widgets::WidgetSize;

namespace {

design::StyledLabel* cardText(const QString& text, qreal size, QFont::Weight weight,
                              design::StyledLabel::ColorSource ink, QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

design::QVBtn* cardButton(const QString& title, std::function<void()> action, QWidget* parent) {
    auto* button = new design::QVBtn(title, design::QVBtnKind::plain, std::move(action), parent);
    button->setSmall(true);
    return button;
}

}  // namespace

QString DesktopWidgetsCard::widgetTitle(const PlacedWidget& widget) {
    if (widget.kind == WidgetKind::controls) return QStringLiteral("Car & Controls");
    return widget.size == WidgetSize::medium ? QStringLiteral("Car \u00b7 Medium") : QStringLiteral("Car \u00b7 Small");
}

DesktopWidgetsCard::DesktopWidgetsCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent), syncWidgets(notify::syncDesktopWidgets), model_(context.page.model) {
    setObjectName(QStringLiteral("qv.settings.desktopWidgets"));
    // The searched-for card of its section: an anchor of its own.
    setProperty(kSettingsSubAnchorProperty, QLatin1String(anchor::desktopWidgets));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kSnug);
    column->addWidget(cardText(
        QStringLiteral("Desktop widgets"), design::type::kCaption, QFont::DemiBold,
        [] { return design::subtitleInk(); }, this));
    column->addWidget(cardText(
        QStringLiteral("Your car's battery, state and quick commands on the desktop, below your windows. Drag a "
                       "widget to move it; right-click it to edit, resize or remove it. They come back when you "
                       "sign in to your desktop."),
        design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); }, this));
    rows_ = new QWidget(this);
    auto* rows = new QVBoxLayout(rows_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(design::spacing::kTight);
    column->addWidget(rows_);
    auto* adds = new QHBoxLayout;
    adds->setSpacing(design::spacing::kSmall);
    adds->addWidget(cardButton(
        QStringLiteral("Add Car"), [this] { add(WidgetKind::battery, false); }, this));
    adds->addWidget(cardButton(
        QStringLiteral("Add Car & Controls"), [this] { add(WidgetKind::controls, false); }, this));
    adds->addStretch(1);
    column->addLayout(adds);
    note_ = cardText(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
    note_->hide();
    column->addWidget(note_);
    refill();
}

void DesktopWidgetsCard::showEvent(QShowEvent* event) {
    // The widgets' own menus change them too, while this page is away.
    refill();
    QWidget::showEvent(event);
}

void DesktopWidgetsCard::add(WidgetKind kind, bool medium) {
    store([widget = widgets::newWidget(kind, medium)](std::vector<PlacedWidget>& placed) { placed.push_back(widget); });
}

void DesktopWidgetsCard::remove(const std::string& id) {
    store([id](std::vector<PlacedWidget>& placed) {
        std::erase_if(placed, [&](const PlacedWidget& widget) { return widget.id == id; });
    });
}

void DesktopWidgetsCard::edit(const std::string& id) {
    const auto placed = widgets::loadPlacements();
    const auto found =
        std::find_if(placed.begin(), placed.end(), [&](const PlacedWidget& widget) { return widget.id == id; });
    if (found == placed.end()) return refill();
    // The cars as this window knows them, rather than the widgets' cache.
    Summary cars;
    cars.vehicles = model_.vehicles();
    auto* sheet = new WidgetConfigSheet(*found, cars);
    QPointer<DesktopWidgetsCard> self(this);
    connect(sheet, &WidgetConfigSheet::confirmRequested, sheet, [self, sheet, id] {
        const widgets::CarConfig config = sheet->config();
        sheet->closeSheet();
        if (!self) return;
        // Only its configuration: the widget may have moved meanwhile.
        self->store([id, config](std::vector<PlacedWidget>& stored) {
            for (PlacedWidget& widget : stored)
                if (widget.id == id) widget.config = config;
        });
    });
    sheet->present(this);
}

void DesktopWidgetsCard::store(std::function<void(std::vector<PlacedWidget>&)> change) {
    const WriteResult written = widgets::changePlacements(std::move(change)).written;
    refill();
    if (!written) {
        // Woken now, the widget program would read the widgets it already shows.
        note_->setColorSource([] { return design::badInk(); });
        note_->setSourceText(QStringLiteral("Couldn\u2019t save the widgets: ") +
                             QString::fromStdString(written.reason()) + QStringLiteral("."));
        note_->show();
        return;
    }
    const bool woken = !syncWidgets || syncWidgets();
    note_->setColorSource([] { return design::idleGrey(); });
    note_->setSourceText(woken ? QString()
                               : QStringLiteral("Saved. The widget program quorvel-widgets could not be started; they "
                                                "show once it runs."));
    note_->setVisible(!woken);
}

void DesktopWidgetsCard::refill() {
    auto* rows = static_cast<QVBoxLayout*>(rows_->layout());
    while (auto* item = rows->takeAt(0)) {
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    shown_.clear();
    const auto placed = widgets::loadPlacements();
    if (placed.empty()) {
        rows->addWidget(cardText(
            QStringLiteral("No widgets on the desktop."), design::type::kFootnote, QFont::Normal,
            [] { return design::idleGrey(); }, rows_));
        return;
    }
    for (const PlacedWidget& widget : placed) {
        auto* row = new QWidget(rows_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(design::spacing::kSmall);
        QString car = QStringLiteral("the selected car");
        if (widget.config.car)
            for (const Vehicle& known : model_.vehicles())
                if (known.vin == *widget.config.car)
                    car = QString::fromStdString(known.name.wrappedValue.value_or(known.vin));
        line->addWidget(cardText(
                            widgetTitle(widget) + QStringLiteral(" \u2014 ") + car, design::type::kFootnote,
                            QFont::Normal, [] { return design::titleInk(); }, row),
                        1);
        const std::string id = widget.id;
        line->addWidget(cardButton(
            QStringLiteral("Edit\u2026"), [this, id] { edit(id); }, row));
        line->addWidget(cardButton(
            QStringLiteral("Remove"),
            [this, id] {
                // The button goes with its row: after its click has run.
                QMetaObject::invokeMethod(
                    this, [this, id] { remove(id); }, Qt::QueuedConnection);
            },
            row));
        rows->addWidget(row);
        shown_.push_back(id);
    }
}

QWidget* makeDesktopSection(settings::SettingsCardContext& context, QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new DesktopLinksCard(context, section));
    column->addWidget(new DesktopWidgetsCard(context, section));
    return section;
}

}  // namespace qv::app::pages
