#include "app/drives/DrivesPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/ScrollAnchor.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/drives/DriveMenu.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DriveSheets.h"
#include "app/drives/DriveTotals.h"
#include "app/drives/DrivesCustomPeriod.h"
#include "app/drives/DrivesListCard.h"
#include "app/drives/DrivesLiveFrame.h"
#include "app/drives/DrivesLoading.h"
#include "app/drives/DrivesLook.h"
#include "app/drives/DrivesPickBar.h"
#include "app/drives/DrivesStatus.h"
#include "app/drives/RowsPickMotion.h"
#include "app/drives/TripChanges.h"
#include "app/drives/TripDialogs.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/PeriodRange.h"
#include "app/kit/PeriodRangeBar.h"
#include "app/kit/SearchField.h"
#include "app/kit/SummaryRows.h"
#include "app/model/AppModel.h"
#include "app/model/DriveTexts.h"
#include "app/model/ErrorText.h"
#include "app/model/ViewPreferences.h"
#include "app/page/DriveSheetDoor.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/DrivesService.h"
#include "app/shared/PeriodRouteCard.h"
#include "core/model/Account.h"
#include "core/store/Preferences.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr int kDrivesPageRowSpacing = 8;
constexpr int kSearchWidth = 200;
constexpr int kSearchLeastWidth = 150;
constexpr double kCustomDefaultSeconds = 2'592'000;  // 30 days

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

}  // namespace

DrivesPage::DrivesPage(PageContext& context, QWidget* parent) : Page(parent), model_(context.model), context_(context) {
    setObjectName(QStringLiteral("qv.page.drives"));
    TripChanges::Hooks hooks;
    hooks.changed = [this] { rebuild(); };
    hooks.reload = [this](std::function<void()> then) { load(true, std::move(then)); };
    hooks.failed = [this](const QString& message, bool outcomeUnknown) { showError(message, outcomeUnknown); };
    changes_ = new TripChanges(model_, std::move(hooks), this);
    DrivesLoading::Hooks loads;
    loads.range = [this] { return range(); };
    loads.began = [this] {
        rowCap_ = kRowStep;
        picks_.reset();
    };
    loads.changed = [this] { rebuild(); };
    loads.arrived = [this] { pageRebuild_.start(); };
    loading_ = new DrivesLoading(std::move(loads), this);
    preset_ = design::loadRangePreset(prefs::drivesRangePreset);
    customToSeconds_ = std::floor(nowMs() / 1000);
    customFromSeconds_ = customToSeconds_ - kCustomDefaultSeconds;

    auto* content = new QWidget;
    auto* column = design::pageColumn(content, design::spacing::kHistoryPageInsets);
    column->setSpacing(kStackSpacing);

    liveFrame_ = new DrivesLiveFrame(model_);  // made apart, so that it keeps its padding
    // The driving view is a whole-window page of the registry: asked for by id.
    connect(liveFrame_, &DrivesLiveFrame::fullScreenRequested, this, [this] { context_.openPage(pageid::driving); });
    column->addWidget(liveFrame_);

    column->addWidget(new design::PageIntro(
        QStringLiteral("Drives"), QStringLiteral("Your journeys, energy use and routes at a glance."),
        design::Icons::icon(QStringLiteral("road.lanes"), design::pureBlack()), content));

    auto* controls = new QHBoxLayout;
    controls->setSpacing(kDrivesPageRowSpacing);
    rangeBar_ = new design::RangeBar(preset_, content);
    connect(rangeBar_, &design::RangeBar::presetWritten, this, [this](const QString& preset) { setPreset(preset); });
    controls->addWidget(rangeBar_);
    controls->addStretch(1);
    search_ = new design::SearchField(QStringLiteral("Search drives\u2026"), content);
    // 200 wide where the row has the room; a narrow window takes it from the search.
    search_->setMaximumWidth(kSearchWidth);
    search_->setMinimumWidth(kSearchLeastWidth);
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& query) { setQuery(query); });
    controls->addWidget(search_);
    column->addLayout(controls);

    customCard_ = new DrivesCustomPeriod(customFromSeconds_, customToSeconds_, content);
    connect(customCard_, &DrivesCustomPeriod::rangeWritten, this, [this](const QDateTime& from, const QDateTime& to) {
        customFromSeconds_ = double(from.toSecsSinceEpoch());
        customToSeconds_ = double(to.toSecsSinceEpoch());
        load(false);
    });
    column->addWidget(customCard_);

    summary_ = new design::SummaryRow({}, content);
    column->addWidget(summary_);

    pickTotals_ = new QWidget(content);
    auto* pickTotalsRow = new QHBoxLayout(pickTotals_);
    pickTotalsRow->setContentsMargins(4, 0, 4, 0);
    pickTotalsRow->setSpacing(6);
    pickTotalsText_ = drivesLabel(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, pickTotals_);
    pickTotalsRow->addWidget(pickTotalsText_);
    pickTotalsRow->addWidget(drivesLabel(
        QStringLiteral("\u00b7"), design::type::kCallout, QFont::Normal, [] { return design::titleInk(0.35); },
        pickTotals_));
    auto* showAll = new DrivesLink(
        QStringLiteral("Show all"), [this] { clearPicks(); }, pickTotals_);
    showAll->setObjectName(QStringLiteral("drives-show-all"));
    pickTotalsRow->addWidget(showAll);
    pickTotalsRow->addStretch(1);
    column->addWidget(pickTotals_);

    consumptionNote_ = new design::Card(true);  // made apart, so that it keeps its padding
    auto* noteColumn = new QVBoxLayout(consumptionNote_);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    auto* note = drivesLabel(
        QStringLiteral("Consumption figures need a pack size. Once a few charges are recorded the measured capacity "
                       "is used automatically."),
        design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, consumptionNote_);
    note->setWordWrap(true);
    noteColumn->addWidget(note);
    column->addWidget(consumptionNote_);

    // The card's links run while the page shows them: the page owns the card.
    DrivesListCard::Actions listActions;
    listActions.togglePickMode = [this] { togglePickMode(); };
    listActions.pickAll = [this] { pickAll(); };
    listActions.pickNone = [this] { pickNone(); };
    listActions.merge = [this] { askMerge(); };
    listActions.retry = [this] { load(true); };
    listActions.offer = [this](const QString& preset) { setPreset(preset); };
    listActions.showMore = [this] { showMore(); };
    list_ = new DrivesListCard(std::move(listActions));  // made apart, so that it keeps its padding
    column->addWidget(list_);
    routeCard_ = new PeriodRouteCard;
    connect(routeCard_, &PeriodRouteCard::detailsRequested, this,
            [this](const Drive& drive) { DriveSheet::open(this, drive, packKwh(), units()); });
    column->addWidget(routeCard_);
    column->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new design::QuietScrollArea(content, this);
    // A drive that starts while the member reads the top of the page shows.
    scroll->anchor()->addNotice(liveFrame_);
    outer->addWidget(scroll);

    connect(&model_, &AppModel::selectedCarChanged, this, [this] { load(false); });
    connect(&model_, &AppModel::batteryChanged, this, [this] { rebuild(); });
    connect(&model_, &AppModel::drivingChanged, this, [this] { syncLive(); });
    connect(&model_, &AppModel::streamLiveChanged, this, [this] { syncLive(); });
    syncLive();

    rowFill_.setSingleShot(true);
    rowFill_.setInterval(0);
    connect(&rowFill_, &QTimer::timeout, this, [this] { rebuildRows(leadingItems(std::size_t(rowCap_))); });
    pageRebuild_.setSingleShot(true);
    pageRebuild_.setInterval(0);
    connect(&pageRebuild_, &QTimer::timeout, this, [this] { rebuild(); });

    pickMotion_ = new RowsPickMotion(this);
    rebuild();
}

void DrivesPage::movePicks(PickChange change, const std::function<void()>& apply) {
    apply();
    nextChange_ = change;
    rebuild();
    nextChange_.reset();
}

void DrivesPage::holdPickMotion(double progress) { pickMotion_->hold(progress); }

bool DrivesPage::pickMoving() const { return pickMotion_->running(); }

void DrivesPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::query) return;
    const QString seeded = seededText(search_->text(), request);
    search_->setText(seeded);
    setQuery(seeded);
}

void DrivesPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    load(false);
}

DriveRange DrivesPage::range() const {
    const auto car = model_.selectedCar();
    return {car ? car->vin : std::string(), preset_, customFromSeconds_, customToSeconds_};
}

fields::UnitPreferences DrivesPage::units() const {
    static const std::optional<ServerSettings> none;
    return fields::unitPreferences(model_.summary() ? model_.summary()->settings : none);
}

std::optional<double> DrivesPage::packKwh() const {
    return packCapacityKwh(model_.battery() ? &*model_.battery() : nullptr);
}

bool DrivesPage::canEditTrips() const {
    if (model_.isDemo()) return false;
    const auto car = model_.selectedCar();
    return !car || car->can_control != false;
}

DriveIds DrivesPage::allLoadedIds() const {
    DriveIds ids;
    for (const Drive& drive : loadState().list.drives) ids.insert(drive.id);
    return ids;
}

std::vector<DriveItem> DrivesPage::visibleItems() const {
    return searchCache_.match(loadState().itemsFor(range().rangeKey()), loadState().generation, query_.toStdString(),
                              packKwh(), units());
}

std::vector<DriveItem> DrivesPage::leadingItems(std::size_t count) const {
    // Without a search the list is the loaded one as it is: years of drives
    // are not copied for a batch of rows.
    if (query_.trimmed().isEmpty()) {
        const auto& items = loadState().itemsFor(range().rangeKey());
        return {items.begin(), items.begin() + std::ptrdiff_t(std::min(count, items.size()))};
    }
    auto items = visibleItems();
    if (items.size() > count) items.resize(count);
    return items;
}

void DrivesPage::load(bool force, std::function<void()> done) { loading_->load(force, std::move(done)); }

void DrivesPage::present(const std::vector<Drive>& drives, bool failed) { loading_->present(drives, failed); }

void DrivesPage::presentLoading() { loading_->presentLoading(); }

void DrivesPage::setPreset(const QString& preset) {
    if (preset == preset_) return;
    preset_ = preset;
    rangeBar_->setPreset(preset);
    ViewPreferences::setDrivesPreset(preset.toStdString());
    load(false);
}

void DrivesPage::setQuery(const QString& query) {
    query_ = query;
    rebuild();
}

void DrivesPage::showMore() {
    rowCap_ += kRowStep;
    rebuild();
}

void DrivesPage::rebuild() {
    pageRebuild_.stop();
    const std::string key = range().rangeKey();
    customCard_->setVisible(preset_ == design::kCustomRange);
    const auto shown = visibleItems();
    const auto pack = packKwh();
    const auto unitChoice = units();
    auto scope = pickedDrives(shown, picks_.picked);
    const auto counted = std::size_t(std::count_if(
        shown.begin(), shown.end(), [this](const DriveItem& item) { return driveItemCounted(item, picks_.picked); }));

    cells_ = driveTotalsCells(scope, counted, pack, unitChoice);
    summary_->setCells(cells_);

    const auto current = range();
    const auto window = current.window();
    routeCard_->setUnits(unitChoice);
    routeCard_->setPackKwh(model_.battery() ? model_.battery()->measuredKwh : std::nullopt,
                           model_.battery() ? model_.battery()->originalKwh : std::nullopt);
    routeCard_->setDrives(std::move(scope), picks_.picked && counted == 0);
    routeCard_->setPeriod(current.vin, window.from, window.to, key);

    pickTotals_->setVisible(picks_.picked && !picks_.selecting);
    pickTotalsText_->setSourceText(QStringLiteral("Totals for %1 of %2 drives").arg(counted).arg(shown.size()));
    consumptionNote_->setVisible(!pack);

    QString count = QStringLiteral("Drives ") + QString::number(shown.size());
    if (picks_.picked && counted != shown.size())
        count = QStringLiteral("Drives %1 of %2").arg(counted).arg(shown.size());
    list_->setHeader(count, !shown.empty(), picks_.selecting);

    auto* pickBar = list_->pickBar();
    pickBar->setVisible(picks_.selecting && holdsAnyDrive(shown));
    const auto plan = currentMergePlan();
    pickBar->setPicks(counted, canEditTrips(), plan ? std::optional(plan->legs.size()) : std::nullopt,
                      changes_->running() > 0);

    // The status block: the first rule that holds.
    const bool waiting = (loadState().loading || loadState().dataKey != key) && shown.empty();
    const DrivesStatus status =
        drivesStatus({waiting, loadState().loadFailed, shown.empty(), !query_.trimmed().isEmpty(), preset_});
    list_->setStatus(waiting, status);

    rebuildRows(shown);
    if (tripSheet_)
        for (const DriveItem& item : shown)
            if (const auto* trip = std::get_if<Trip>(&item)) tripSheet_->follow(*trip);
    const int hidden = int(shown.size()) - rowCap_;
    list_->setHidden(hidden, kRowStep);
}

void DrivesPage::rebuildRows(const std::vector<DriveItem>& shown) {
    pickMotion_->begin(nextChange_);
    const std::size_t limit = std::min(shown.size(), std::size_t(rowCap_));
    // Rows whose entries still lead the list in the same order are kept (a
    // pick, a rename, more pages or rows arriving): only what changed in them
    // is redone.
    auto kept = rows();
    const bool sameEntries =
        kept.size() <= limit &&
        std::equal(kept.begin(), kept.end(), shown.begin(), [](const DriveRow* row, const DriveItem& item) {
            return driveItemId(row->item()) == driveItemId(item);
        });
    if (!sameEntries) {
        kept.clear();
        list_->clearRows();
    }
    const auto pack = packKwh();
    const auto unitChoice = units();
    const std::size_t made = std::min(limit, kept.size() + std::size_t(kRowBatch));
    for (std::size_t i = 0; i < made; ++i) {
        const DriveItem& item = shown[i];
        const bool keeps = i < kept.size();
        DriveRow* row = keeps ? kept[i] : addRow(item);
        if (keeps) row->setItem(item);
        const bool counted = driveItemCounted(item, picks_.picked);
        row->setContent(driveRowTexts(item, pack, unitChoice),
                        {picks_.picked.has_value(), counted, !picks_.selecting && !counted, i == 0});
        pickMotion_->place(driveItemId(item), row);
    }
    pickMotion_->end();
    if (made < limit) rowFill_.start();
}

DriveRow* DrivesPage::addRow(const DriveItem& item) {
    auto* row = new DriveRow(item);
    // The row's entry is read at the click: a kept row may hold a newer copy.
    connect(row, &DriveRow::clicked, this, [this, row](ClickModifiers modifiers) {
        const DriveItem clicked = row->item();
        bool opens = false;
        movePicks(PickChange::toggle, [&] { opens = picks_.tap(clicked, modifiers, visibleItems(), allLoadedIds()); });
        if (opens) openSheet(clicked);
    });
    connect(row, &DriveRow::checkClicked, this, [this, row] {
        const DriveItem clicked = row->item();
        movePicks(PickChange::toggle, [&] { picks_.togglePick(clicked, allLoadedIds()); });
    });
    connect(row, &DriveRow::menuRequested, this, [this, row](const QPoint& at) { showMenu(row->item(), at); });
    list_->addRow(row);
    return row;
}

void DrivesPage::clickRow(int index, ClickModifiers modifiers) {
    const auto all = rows();
    if (index < 0 || index >= int(all.size())) return;
    emit all[std::size_t(index)]->clicked(modifiers);
}

design::ContextMenu* DrivesPage::openMenu(int index) {
    const auto all = rows();
    if (index < 0 || index >= int(all.size())) return nullptr;
    emit all[std::size_t(index)]->menuRequested(mapToGlobal(QPoint(0, 0)));
    return menu_;
}

void DrivesPage::togglePickMode() {
    movePicks(PickChange::pickMode, [this] { picks_.togglePickMode(allLoadedIds()); });
}
void DrivesPage::pickAll() {
    picks_.pickAll(allLoadedIds());
    rebuild();
}
void DrivesPage::pickNone() {
    picks_.pickNone();
    rebuild();
}
void DrivesPage::clearPicks() {
    movePicks(PickChange::showAll, [this] { picks_.clearPicks(); });
}

std::optional<MergePlan> DrivesPage::currentMergePlan() const {
    if (!picks_.selecting || !picks_.picked) return std::nullopt;  // not the list's copy on every rebuild
    return mergePlan(picks_, visibleItems(), loadState().list.drives);
}

void DrivesPage::askMerge() {
    const auto plan = currentMergePlan();
    if (!plan || !canEditTrips()) return;
    TripQuestion::Spec spec;
    spec.title = QStringLiteral("Merge %1 drives into one trip?").arg(plan->legs.size());
    spec.message = QString::fromStdString(mergeExplanation(*plan, units()));
    spec.field = QStringLiteral("Name (optional)");
    spec.fieldText = QString::fromStdString(firstTripName(plan->legs).value_or(""));
    spec.confirm = QStringLiteral("Merge");
    QPointer<DrivesPage> self(this);
    TripQuestion::ask(this, spec, [self](const QString& name) {
        if (self) self->mergePicked(name.toStdString());
    });
}

void DrivesPage::showError(const QString& message, bool outcomeUnknown) {
    actionError_ = message;
    rebuild();
    TripQuestion::Spec spec;
    // Nothing failed when no answer came: the sentence says it may still happen.
    spec.title = outcomeUnknown ? message : QStringLiteral("That didn't work");
    if (!outcomeUnknown) spec.message = message;
    spec.confirm = QStringLiteral("OK");
    spec.offersCancel = false;
    TripQuestion::ask(this, spec, {});
}

void DrivesPage::mergePicked(const std::string& name, TripChangeDone done) {
    const auto plan = currentMergePlan();
    if (!plan) return;
    std::vector<std::int64_t> ids;
    for (const Drive& leg : plan->legs) ids.push_back(leg.id);
    actionError_.clear();
    changes_->run(
        [ids, name] {
            DrivesService::merge(ids, name);
            return std::string();
        },
        [this] { movePicks(PickChange::mergeReset, [this] { picks_.leavePickMode(); }); }, std::move(done));
}

void DrivesPage::renameTrip(const Trip& trip, const std::string& name, TripChangeDone done) {
    const auto id = trip.legs.front().id;
    actionError_.clear();
    changes_->run([id, name] { return DrivesService::rename(id, name); }, {}, std::move(done));
}

void DrivesPage::splitTrip(const Trip& trip, TripChangeDone done) {
    const auto id = trip.legs.front().id;
    actionError_.clear();
    changes_->run(
        [id] {
            DrivesService::split(id);
            return std::string();
        },
        {}, std::move(done));
}

void DrivesPage::openSheet(const DriveItem& item) {
    emit sheetOpened(QString::fromStdString(driveItemId(item)));
    QPointer<DrivesPage> self(this);
    if (const auto* trip = std::get_if<Trip>(&item)) {
        tripSheet_ =
            TripSheet::open(this, *trip, packKwh(), units(), canEditTrips(),
                            [self](const Trip& changed, std::optional<std::string> name, TripChangeDone answered) {
                                if (!self) return;
                                if (name)
                                    self->renameTrip(changed, *name, std::move(answered));
                                else
                                    self->splitTrip(changed, std::move(answered));
                            });
        return;
    }
    auto* sheet = DriveSheet::open(this, std::get<Drive>(item), packKwh(), units());
    sheet->offerReplay([self, sheet, id = std::get<Drive>(item).id] {
        emit sheet->doneRequested();
        if (self) self->context_.openPage(pageid::map, PageRequest::command(kReplayDriveRequest, QString::number(id)));
    });
}

void DrivesPage::showMenu(const DriveItem& item, const QPoint& at) {
    // The menu's entries run after the click that chose them: the page may be gone.
    QPointer<DrivesPage> self(this);
    DriveMenuActions actions;
    actions.show = [self, item] {
        if (self) self->openSheet(item);
    };
    actions.rename = [self](const Trip& trip, const std::string& name) {
        if (self) self->renameTrip(trip, name);
    };
    actions.split = [self](const Trip& trip) {
        if (self) self->splitTrip(trip);
    };
    actions.pickToMerge = [self, item](const Drive& drive) {
        if (self) self->movePicks(PickChange::pickToMerge, [&] { self->picks_.pickToMerge(drive, item); });
    };
    menu_ = openDriveMenu(this, item, canEditTrips(), std::move(actions), at);
}

void DrivesPage::syncLive() { liveFrame_->sync(units()); }

std::vector<DriveRow*> DrivesPage::rows() const { return list_->rows(); }

QString DrivesPage::statusText() const { return list_->statusText(); }
QString DrivesPage::countText() const { return list_->countText(); }
QString DrivesPage::showMoreText() const { return list_->showMoreText(); }
bool DrivesPage::spinnerShown() const { return list_->spinnerShown(); }
bool DrivesPage::consumptionNoteShown() const { return !consumptionNote_->isHidden(); }
const DriveLoadState& DrivesPage::loadState() const { return loading_->state(); }
int DrivesPage::changesRunning() const { return changes_->running(); }
bool DrivesPage::liveCardShown() const { return !liveFrame_->isHidden(); }
design::BrakeFlashLayer* DrivesPage::brakeFlash() const { return liveFrame_->brakeFlash(); }

void registerDrivesPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::drives;
    entry.title = QStringLiteral("Drives");
    entry.symbol = QStringLiteral("road.lanes");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_6);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new DrivesPage(context, parent); };
    entry.refresh =
        refreshOf<DrivesPage>([](DrivesPage& page, RefreshCommand::Done done) { page.load(true, std::move(done)); });
    registry.add(std::move(entry));
    // Opened from elsewhere (the dashboard) a sheet is only for reading.
    setDriveSheetPresenter([](const DriveSheetRequest& request) {
        if (const auto* drive = std::get_if<Drive>(&request.item))
            DriveSheet::open(request.over, *drive, request.packKwh, request.units);
        else
            TripSheet::open(request.over, std::get<Trip>(request.item), request.packKwh, request.units, false, {});
    });
}

}  // namespace qv::app::pages
