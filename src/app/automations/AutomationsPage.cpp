#include "app/automations/AutomationsPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/automations/AutomationCard.h"
#include "app/automations/AutomationEditor.h"
#include "app/automations/AutomationsLook.h"
#include "app/automations/PlaceEditor.h"
#include "app/automations/PlaceRow.h"
#include "app/automations/ToastRow.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "app/kit/Segmented.h"
#include "app/kit/SummaryRows.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/AutomationsService.h"
#include "core/fields/ReadingText.h"
#include "core/model/Account.h"
#include "core/model/Latest.h"
#include "core/task/Cancellation.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr int kToastMs = 2600;

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

QString emptyExample(const std::optional<ServerSettings>& settings) {
    return QStringLiteral(
               "Build one like \u201cwhen the cabin is above %1 for 5 minutes, turn the climate on at %2\u201d.")
        .arg(QString::fromStdString(fields::formatFieldValue("InsideTemp", settings, 23)),
             QString::fromStdString(fields::formatFieldValue("InsideTemp", settings, 22)));
}

}  // namespace

AutomationsPage::AutomationsPage(PageContext& context, QWidget* parent)
    : Page(parent), model_(context.model), context_(context) {
    setObjectName(QStringLiteral("qv.page.automations"));
    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kStackSpacing);

    // The header: intro, counts, search and status.
    auto* header = new design::Card(true);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(design::spacing::kMedium);
    headerColumn->addWidget(new design::PageIntro(
        QStringLiteral("Automations"), QStringLiteral("Routines that look after your car, even with the app closed."),
        design::Icons::icon(QStringLiteral("arrow.triangle.branch"), design::pureBlack()), header));
    counts_ = new design::SummaryRow({}, header);
    counts_->setBalanced(true);  // three counts share the row
    headerColumn->addWidget(counts_);
    search_ = new design::SearchField(QStringLiteral("Search automations\u2026"), header);
    connect(search_, &design::SearchField::textWritten, this, &AutomationsPage::setQuery);
    headerColumn->addWidget(search_);
    statusPicker_ = new design::Segment({{int(StatusFilter::all), QStringLiteral("All")},
                                         {int(StatusFilter::active), QStringLiteral("Active")},
                                         {int(StatusFilter::paused), QStringLiteral("Paused")}},
                                        true, header);
    statusPicker_->setAccessibleName(QStringLiteral("Automation status"));
    statusPicker_->setSelection(int(StatusFilter::all));
    connect(statusPicker_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { setStatus(StatusFilter(value.toInt())); });
    headerColumn->addWidget(statusPicker_);
    column->addWidget(header);

    // The actions and the footer under them.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(design::spacing::kSmall);
    auto* create = new design::QVBtn(
        QStringLiteral("New automation"), design::QVBtnKind::primary, [this] { openEditor(std::nullopt); }, content);
    create->setSmall(true);
    auto* addPlace = new design::QVBtn(
        QStringLiteral("Add a place"), design::QVBtnKind::plain, [this] { openPlaceEditor(std::nullopt); }, content);
    addPlace->setSmall(true);
    actions->addWidget(create);
    actions->addWidget(addPlace);
    actions->addStretch(1);
    column->addLayout(actions);
    footer_ = autoLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, content);
    footer_->setWordWrap(true);
    column->addWidget(footer_);

    // The automations: a state row, the cards, or the note that the filters hide them all.
    auto* list = new design::Card(true);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(design::spacing::kMedium);
    stateRow_ = new QWidget(list);
    auto* stateColumn = new QVBoxLayout(stateRow_);
    stateColumn->setContentsMargins(0, 4, 0, 4);
    stateColumn->setSpacing(9);
    stateTitle_ = autoLabel(
        {}, design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }, stateRow_);
    stateText_ = autoLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, stateRow_);
    stateText_->setWordWrap(true);
    auto* createOne = new design::QVBtn(
        QStringLiteral("Create one"), design::QVBtnKind::primary, [this] { openEditor(std::nullopt); }, stateRow_);
    createOne->setSmall(true);
    createOne_ = createOne;
    stateColumn->addWidget(stateTitle_);
    stateColumn->addWidget(stateText_);
    stateColumn->addWidget(createOne, 0, Qt::AlignLeft);
    listColumn->addWidget(stateRow_);
    cards_ = new QVBoxLayout;
    cards_->setSpacing(design::spacing::kLarge);
    listColumn->addLayout(cards_);
    noMatch_ = autoLabel(
        QStringLiteral("No automations match these filters."), design::type::kFootnote, QFont::Normal,
        [] { return design::subtitleInk(); }, list);
    noMatch_->setContentsMargins(0, 12, 0, 12);
    listColumn->addWidget(noMatch_);
    column->addWidget(list);

    // The places.
    placesSection_ = new QWidget(content);
    auto* placesColumn = new QVBoxLayout(placesSection_);
    placesColumn->setContentsMargins(0, 0, 0, 0);
    placesColumn->setSpacing(design::spacing::kSnug);
    auto* placesHeader = new QHBoxLayout;
    placesHeader->addWidget(new design::SectionLabel(QStringLiteral("Places"), placesSection_));
    placesHeader->addStretch(1);
    placeCount_ = autoLabel(
        {}, design::type::kSectionLabel, QFont::DemiBold, [] { return design::idleGrey(); }, placesSection_);
    placesHeader->addWidget(placeCount_);
    placesColumn->addLayout(placesHeader);
    auto* placesCard = new design::Card(true);  // made apart, so that it keeps its padding
    places_ = new QVBoxLayout(placesCard);
    places_->setContentsMargins(0, 0, 0, 0);
    places_->setSpacing(design::spacing::kSmall);
    placesColumn->addWidget(placesCard);
    auto* placesFooter = autoLabel(
        QStringLiteral("A geofence is a place plus a radius. Automations can trigger when the car arrives or leaves, "
                       "or use one as a condition. Removing a place stops the automations using it."),
        design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, placesSection_);
    placesFooter->setWordWrap(true);
    placesColumn->addWidget(placesFooter);
    column->addWidget(placesSection_);

    column->addStretch(1);

    // The report of a change stays in view under the list, wherever it is scrolled to.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    scroll_ = new design::QuietScrollArea(content, this);
    stack->addWidget(scroll_, 1);
    toast_ = new ToastRow(this);
    stack->addWidget(toast_);

    connect(&model_, &AppModel::selectedCarChanged, this, [this] {
        // Another car's fields: the open editor waits for the new catalogue.
        catalog_.reset();
        catalogError_.clear();
        if (editor_) editor_->setFieldGroups(fieldGroups());
        if (isVisible()) load(false);
    });
    // The summary changes with each reading of a driving car, and the page
    // shows only whether a car is chosen and the units it reads in: another
    // reading changes nothing here. A hidden page rebuilds once it is seen.
    auto* rebuilds = RebuildWhenShown::refreshing(this, [this] { rebuild(); });
    connect(&model_, &AppModel::summaryChanged, rebuilds, [this, rebuilds] {
        if (summaryShown() != summaryShown_) rebuilds->request();
    });
    // Without a catalogue the editor offers the car's latest value names, which
    // may arrive after it opened.
    connect(&model_, &AppModel::latestChanged, this, [this] {
        if (editor_ && !catalog_) editor_->setFieldGroups(fieldGroups());
    });
    rebuild();
}

void AutomationsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    load(false);
}

namespace {

// Hands each answer to the main thread at once, and only while the page
// still shows that car.
auto answerOnMain(QPointer<AutomationsPage> self, std::string vin) {
    return [self, vin](auto apply) {
        handback::onWindowThread([self, vin, apply] {
            if (!self || self->shownVin() != vin) return;
            apply(*self);
        });
    };
}

// The car's field catalogue; a failure is handed over as its text, the
// editors then offer the car's latest value names meanwhile.
template <class OnMain>
void fetchCatalog(const std::string& vin, bool force, const OnMain& onMain) {
    try {
        AutomationsService::loadFieldCatalog(vin, force, [&](const FieldsCatalog& catalog) {
            onMain([catalog](AutomationsPage& page) { page.presentCatalog(catalog, {}); });
        });
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        const auto text = QString::fromStdString(
            errorDescription(std::current_exception(), "The car\u2019s fields could not be loaded."));
        onMain([text](AutomationsPage& page) { page.presentCatalog(std::nullopt, text); });
    }
}

}  // namespace

Automation::Object AutomationsPage::otherKeysOf(const Automation& automation) const {
    if (!automation.id) return {};
    const auto found = otherKeys_.find(*automation.id);
    return found == otherKeys_.end() ? Automation::Object{} : found->second;
}

std::string AutomationsPage::shownVin() const {
    const auto car = model_.selectedCar();
    return car ? car->vin : std::string();
}

void AutomationsPage::load(bool force, std::function<void()> done) {
    // A reload that a change asked for still reaches the server when a plain
    // load (the page shown again) takes its place.
    force = force || (loader_.isRunning() && loadForced_);
    loadForced_ = force;
    if (done) loadWaiters_.push_back(std::move(done));
    const std::string vin = shownVin();
    const auto onMain = answerOnMain(this, vin);
    loader_.start(
        [vin, force, onMain] {
            AutomationsService::loadAutomations(vin, force, [&](const AutomationsAnswer& answer) {
                onMain([answer, vin](AutomationsPage& page) {
                    page.data_ = answer.response;
                    page.otherKeys_ = answer.otherKeys;
                    page.loadedVin_ = vin;
                    page.loadError_.clear();
                    page.rebuild();
                });
            });
            if (!vin.empty()) fetchCatalog(vin, force, onMain);
            return true;
        },
        [this](bool) {
            rebuild();
            loadEnded();
        },
        [this](std::exception_ptr error) {
            loadError_ = QString::fromStdString(errorDescription(error, "The automations could not be loaded."));
            rebuild();
            loadEnded();
        });
    rebuild();
}

// Everyone who waited hears of the load that ended, also those whose own
// load a later one replaced: two changes in a row both report.
void AutomationsPage::loadEnded() {
    loadForced_ = false;
    for (auto& waiter : std::exchange(loadWaiters_, {})) waiter();
}

void AutomationsPage::loadCatalog() {
    const std::string vin = shownVin();
    if (vin.empty()) return;
    const auto onMain = answerOnMain(this, vin);
    catalogError_.clear();
    if (editor_) editor_->setCatalogProblem({}, true);
    catalogLoader_.start(
        [vin, onMain] {
            fetchCatalog(vin, true, onMain);
            return true;
        },
        [](bool) {}, [](std::exception_ptr) {});
}

void AutomationsPage::presentCatalog(const std::optional<FieldsCatalog>& catalog, const QString& error) {
    if (catalog) catalog_ = catalog;
    catalogError_ = error;
    if (!editor_) return;
    editor_->setFieldGroups(fieldGroups());
    editor_->setCatalogProblem(catalogError_, false);
}

void AutomationsPage::present(const AutomationsResponse& answer, const std::optional<FieldsCatalog>& catalog) {
    data_ = answer;
    otherKeys_.clear();
    catalog_ = catalog;
    catalogError_.clear();
    loadError_.clear();
    rebuild();
}

void AutomationsPage::presentError(const QString& text) {
    loadError_ = text;
    rebuild();
}

void AutomationsPage::setQuery(const QString& query) {
    query_ = query;
    if (search_->text() != query) search_->setText(query);
    rebuildCards();
}

void AutomationsPage::setStatus(StatusFilter status) {
    status_ = status;
    statusPicker_->setSelection(int(status));
    rebuildCards();
}

AutomationsPage::SummaryShown AutomationsPage::summaryShown() const {
    const auto car = model_.selectedCar();
    return {car ? std::optional(car->vin) : std::nullopt, model_.summary() ? model_.summary()->settings : std::nullopt};
}

void AutomationsPage::rebuild() {
    summaryShown_ = summaryShown();
    const auto counts = countsOf(data_ ? &*data_ : nullptr);
    counts_->setCells({{QString::number(counts.active), std::nullopt, QStringLiteral("active")},
                       {QString::number(counts.paused), std::nullopt, QStringLiteral("paused")},
                       {QString::number(counts.places), std::nullopt, QStringLiteral("places")}});
    const bool hasList = data_ && data_->automations;
    footer_->setSourceText(hasList ? QString::fromStdString(listFooter(data_->automations->size())) : QString());
    footer_->setVisible(hasList);
    // The member stays where they were while the rows are made again.
    auto* scroll = static_cast<design::QuietScrollArea*>(scroll_);
    const int scrolled = scroll->verticalScrollBar()->value();
    rebuildCards();
    rebuildPlaces();
    scroll->keepPosition(scrolled);
}

void AutomationsPage::rebuildCards() {
    const auto car = model_.selectedCar();
    const auto all = data_ ? data_->automations.value_or(std::vector<Automation>{}) : std::vector<Automation>{};
    const bool failed = !loadError_.isEmpty() && !data_;
    const bool empty = car && data_ && all.empty();
    stateRow_->setVisible(!car || empty || failed);
    createOne_->setVisible(empty && car);
    if (!car) {
        stateTitle_->setSourceText(QStringLiteral("No vehicle selected"));
        stateText_->setSourceText({});
    } else if (failed) {
        stateTitle_->setSourceText(QStringLiteral("Couldn\u2019t load the automations"));
        stateText_->setSourceText(loadError_);
    } else {
        stateTitle_->setSourceText(QStringLiteral("No automations yet"));
        stateText_->setSourceText(emptyExample(model_.summary() ? model_.summary()->settings : std::nullopt));
    }
    stateText_->setVisible(!stateText_->sourceText().isEmpty());

    const auto shown = filteredAutomations(all, status_, query_.toStdString());
    noMatch_->setVisible(shown.empty() && !all.empty());
    static const std::vector<Place> noPlaces;
    static const std::vector<CommandSpec> noCommands;
    static const std::vector<RuleDef> noRules;
    const auto settings = model_.summary() ? model_.summary()->settings : std::nullopt;
    const SentenceSources sources{data_ && data_->places ? *data_->places : noPlaces,
                                  data_ && data_->commands ? *data_->commands : noCommands,
                                  data_ && data_->rules ? *data_->rules : noRules, settings};
    // A card stays for its automation and shows the new record: new cards
    // would drop the focus and, while they wait to be shown, the list's
    // height, and the page would jump back to the top.
    const auto before = cards();
    while (auto* item = cards_->takeAt(0)) delete item;
    std::map<std::int64_t, AutomationCard*> byId;
    for (auto* card : before)
        if (card->automation().id) byId.emplace(*card->automation().id, card);
    std::vector<AutomationCard*> kept;
    const double now = nowMs();
    for (const auto& automation : shown) {
        AutomationCard* card = nullptr;
        if (automation.id)
            if (const auto found = byId.find(*automation.id); found != byId.end()) {
                card = found->second;
                byId.erase(found);
                card->setAutomation(automation, sources, now);
            }
        if (!card) card = makeCard(automation, sources, now);
        cards_->addWidget(card);
        card->show();
        kept.push_back(card);
    }
    for (auto* card : before)
        if (std::find(kept.begin(), kept.end(), card) == kept.end()) {
            card->hide();
            card->deleteLater();
        }
}

AutomationCard* AutomationsPage::makeCard(const Automation& automation, const SentenceSources& sources, double nowMs) {
    auto* card = new AutomationCard(automation, sources, nowMs, cards_->parentWidget());
    // A reload gives the card a new record: each request reads the one it has then.
    connect(card, &AutomationCard::editRequested, this, [this, card] { openEditor(card->automation()); });
    connect(card, &AutomationCard::deleteRequested, this, [this, card] { askToDelete(card->automation()); });
    connect(card, &AutomationCard::runRequested, this, [this, card] { runNow(card->automation()); });
    connect(card, &AutomationCard::enabledChangeRequested, this,
            [this, card](bool on) { setEnabled(card->automation(), on); });
    return card;
}

void AutomationsPage::rebuildPlaces() {
    while (auto* item = places_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto places = data_ ? data_->places.value_or(std::vector<Place>{}) : std::vector<Place>{};
    placesSection_->setVisible(!places.empty());
    placeCount_->setSourceText(QString::number(places.size()));
    for (const auto& place : places) {
        // Made in the card that shows it and shown at once: a row waiting to
        // be shown would take its height from the page meanwhile.
        auto* row = new PlaceRow(place, places_->parentWidget());
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QAbstractButton::clicked, this, [this, place] { openPlaceEditor(place); });
        connect(row, &QWidget::customContextMenuRequested, this, [this, place] { askToRemove(place); });
        places_->addWidget(row);
        row->show();
    }
}

void AutomationsPage::showToast(const QString& text, bool isError) {
    const int serial = ++toastSerial_;
    toast_->present(text, isError);
    emit toastShown(text, isError);
    // Each timer clears only the toast it was started for.
    QTimer::singleShot(kToastMs, this, [this, serial] {
        if (serial == toastSerial_) toast_->dismiss();
    });
}

QString AutomationsPage::toastText() const { return toast_->text(); }
bool AutomationsPage::toastIsError() const { return toast_->isError(); }

namespace {

// The same change to the same target goes once while it runs.
std::string changeKey(const char* change, std::optional<std::int64_t> id) {
    return std::string(change) + ":" + std::to_string(id.value_or(-1));
}

}  // namespace

// After a change the list comes from the server, never from the cache, so
// that what was removed is gone from the page.
void AutomationsPage::afterChange(const QString& toast) {
    load(true, [self = QPointer<AutomationsPage>(this), toast] {
        if (self) self->showToast(toast, false);
    });
}

void AutomationsPage::failedChange(const QString& prefix, std::exception_ptr error) {
    if (outcomeUnknown(error)) rereadOnAnswer();
    showToast(QString::fromStdString(WriteOutcome::of(error, "Please try again.").line(prefix.toStdString())),
              !outcomeUnknown(error));
}

void AutomationsPage::rereadOnAnswer() {
    rereadWhenServerAnswers(model_, this, [this] { load(true); });
}

void AutomationsPage::setEnabled(const Automation& automation, bool enabled) {
    auto changed = automation;
    changed.enabled = enabled;
    const bool started = changes_.startOnce(
        changeKey("enabled", automation.id),
        [changed, otherKeys = otherKeysOf(automation)] {
            AutomationsService::save(changed, otherKeys);
            return true;
        },
        [this, enabled](bool) { afterChange(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled")); },
        [this](std::exception_ptr error) {
            // The switch goes back to what the server says before the failure shows.
            const bool unknown = outcomeUnknown(error);
            const QString text =
                QString::fromStdString(WriteOutcome::of(error, "Please try again.").line("Could not change it: "));
            if (unknown) rereadOnAnswer();
            load(true, [self = QPointer<AutomationsPage>(this), text, unknown] {
                if (self) self->showToast(text, !unknown);
            });
        });
    // A second flip while the first is on its way is not sent: the switch
    // shows the record again until the first one's answer reloads it.
    if (!started) rebuildCards();
}

void AutomationsPage::runNow(const Automation& automation) {
    if (!automation.id) return;
    const auto id = *automation.id;
    changes_.startOnce(
        changeKey("run", id),
        [id] {
            AutomationsService::run(id);
            return true;
        },
        [this](bool) { afterChange(QStringLiteral("Ran it \u2014 check Alerts for the result")); },
        [this](std::exception_ptr error) { failedChange(QStringLiteral("Could not run it: "), error); });
}

void AutomationsPage::askToDelete(const Automation& automation) {
    auto* alert = design::AlertSheet::open(this,
                                           {QStringLiteral("Delete this automation?"),
                                            {},
                                            {},
                                            {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                             {QStringLiteral("Delete"), design::AlertButton::Role::destructive}}},
                                           QStringLiteral("qv.automations.confirmDelete"));
    connect(alert, &design::AlertSheet::chosen, this, [this, automation](int index) {
        if (index != 1) return;
        if (!automation.id) {
            afterChange(QStringLiteral("Deleted"));
            return;
        }
        const auto id = *automation.id;
        changes_.startOnce(
            changeKey("delete", id),
            [id] {
                AutomationsService::remove(id);
                return true;
            },
            [this](bool) { afterChange(QStringLiteral("Deleted")); },
            [this](std::exception_ptr error) { failedChange(QStringLiteral("Could not remove it: "), error); });
    });
}

void AutomationsPage::askToRemove(const Place& place) {
    auto* alert = design::AlertSheet::open(this,
                                           {QStringLiteral("Remove this place?"),
                                            QStringLiteral("Automations using it will stop firing."),
                                            {},
                                            {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                             {QStringLiteral("Remove"), design::AlertButton::Role::destructive}}},
                                           QStringLiteral("qv.automations.confirmRemove"));
    connect(alert, &design::AlertSheet::chosen, this, [this, id = place.id](int index) {
        if (index != 1) return;
        changes_.startOnce(
            changeKey("remove-place", id),
            [id] {
                AutomationsService::removePlace(id);
                return true;
            },
            [this](bool) { afterChange(QStringLiteral("Place removed")); },
            [this](std::exception_ptr error) { failedChange(QStringLiteral("Could not remove it: "), error); });
    });
}

std::vector<std::string> AutomationsPage::latestNames() const {
    std::vector<std::string> names;
    if (model_.latest() && model_.latest()->data)
        for (const auto& [name, entry] : *model_.latest()->data) names.push_back(name);
    return names;
}

FieldGroups AutomationsPage::fieldGroups() const {
    return groupFieldKeys(editorFieldKeys(catalog_, latestNames()), catalog_ ? catalog_->catalog : std::nullopt);
}

AutomationEditor* AutomationsPage::openEditor(const std::optional<Automation>& automation) {
    Automation record;
    if (automation) {
        record = *automation;
    } else {
        if (const auto car = model_.selectedCar()) record.vin = car->vin;
        record.enabled = true;
    }
    EditorInputs inputs{data_, fieldGroups(),
                        data_ && data_->commands ? AutomationsService::commandArgs(*data_->commands)
                                                 : std::map<std::string, std::vector<std::string>>{},
                        record, otherKeysOf(record)};
    auto* editor = new AutomationEditor(model_, std::move(inputs));
    editor_ = editor;
    editor->setCatalogProblem(catalogError_, false);
    connect(editor, &AutomationEditor::retryCatalogRequested, this, &AutomationsPage::loadCatalog);
    connect(editor, &AutomationEditor::saved, this, [this] { load(true); });
    connect(editor, &AutomationEditor::outcomeUnknown, this, &AutomationsPage::rereadOnAnswer);
    editor->present(this);
    return editor;
}

PlaceEditor* AutomationsPage::openPlaceEditor(const std::optional<Place>& place) {
    auto* editor = new PlaceEditor(model_, place);
    connect(editor, &PlaceEditor::saved, this, [this] { load(true); });
    connect(editor, &PlaceEditor::outcomeUnknown, this, &AutomationsPage::rereadOnAnswer);
    editor->present(this);
    return editor;
}

std::vector<AutomationCard*> AutomationsPage::cards() const {
    std::vector<AutomationCard*> out;
    for (int i = 0; i < cards_->count(); ++i)
        if (auto* card = qobject_cast<AutomationCard*>(cards_->itemAt(i)->widget())) out.push_back(card);
    return out;
}

QString AutomationsPage::stateText() const {
    if (stateRow_->isHidden()) return {};
    return stateTitle_->sourceText();
}

QString AutomationsPage::footerText() const { return footer_->isHidden() ? QString() : footer_->sourceText(); }

QStringList AutomationsPage::placeRowTitles() const {
    QStringList titles;
    for (int i = 0; i < places_->count(); ++i)
        if (auto* row = qobject_cast<QAbstractButton*>(places_->itemAt(i)->widget())) titles << row->text();
    return titles;
}

void registerAutomationsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::automations;
    entry.title = QStringLiteral("Automations");
    entry.symbol = QStringLiteral("sun.max");
    entry.section = PageSection::watch;
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new AutomationsPage(context, parent); };
    entry.refresh = refreshOf<AutomationsPage>(
        [](AutomationsPage& page, RefreshCommand::Done done) { page.load(true, std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
