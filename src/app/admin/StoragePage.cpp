#include "app/admin/StoragePage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/Icons.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/Disclosure.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/StorageServer.h"
#include "core/model/Account.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

using storage::KeyedLabel;

// A short label beside a figure keeps to one line.
design::StyledLabel* unwrapped(design::StyledLabel* label) {
    label->setWordWrap(false);
    return label;
}

design::StyledLabel* greyCaption(const QString& text) {
    return ops::caption(text, [] { return design::idleGrey(); });
}

template <std::size_t N>
std::vector<std::pair<QString, QVariant>> keyedItems(const std::array<KeyedLabel, N>& choices) {
    std::vector<std::pair<QString, QVariant>> items;
    for (const auto& choice : choices)
        items.emplace_back(QString::fromUtf8(choice.label), QString::fromUtf8(choice.key));
    return items;
}

design::PopUpButton* resolutionPicker(double chosen, std::function<void(double)> changed) {
    std::vector<std::pair<QString, QVariant>> items;
    for (const auto& choice : storage::resolutionChoices())
        items.emplace_back(QString::fromUtf8(choice.label), choice.seconds);
    return design::valuePicker(items, chosen,
                               [changed = std::move(changed)](const QVariant& value) { changed(value.toDouble()); });
}

// Shows the picker's entry of `value`, or none when it offers no such entry.
void choose(design::PopUpButton* picker, const QVariant& value) { picker->setCurrentIndex(picker->findData(value)); }

QWidget* carRow(const StorageCar& car, double nowMs) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("qv.storage.car"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(4);
    column->addWidget(design::spreadRow(
        ops::label(storage::carTitle(car), design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }),
        ops::label(QString::fromStdString(formatBytes(car.bytes)), design::type::kCaption, QFont::Medium,
                   [] { return design::titleInk(); })));
    const QString owner = storage::ownerLine(car);
    if (owner.isEmpty())
        column->addWidget(ops::label(QStringLiteral("unassigned"), design::type::kSectionLabel, QFont::Normal,
                                     [] { return design::mutedInk(); }));
    else
        column->addWidget(
            ops::label(owner, design::type::kSectionLabel, QFont::Normal, [] { return design::subtitleInk(); }));
    column->addWidget(ops::label(storage::historyLine(car, nowMs), design::type::kSectionLabel, QFont::Normal,
                                 [] { return design::idleGrey(); }));
    column->addWidget(ops::label(storage::countsLine(car), design::type::kSectionLabel, QFont::Normal,
                                 [] { return design::mutedInk(); }));
    return row;
}

}  // namespace

StoragePage::StoragePage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.storage"), kName, parent), clock_(&ownClock_) {
    buildFloorsCard();
    buildCarsCard();
    buildHistoryCard();
    buildAccessCard();
    noteRow_ = new QWidget;
    auto* noteLine = new QHBoxLayout(noteRow_);
    noteLine->setContentsMargins(4, 0, 4, 0);
    noteLine->setSpacing(6);
    noteSymbol_ = new design::SymbolView(QStringLiteral("checkmark.circle.fill"), design::type::kFootnote, [this] {
        return QColor(noteIsError_ ? design::paletteRed() : design::paletteGreen());
    });
    noteText_ = ops::label({}, design::type::kFootnote, QFont::Normal,
                           [this] { return noteIsError_ ? design::paletteRed() : design::paletteGreen(); });
    noteText_->setObjectName(QStringLiteral("qv.storage.note"));
    noteLine->addWidget(noteSymbol_, 0, Qt::AlignTop);
    noteLine->addWidget(noteText_, 1);
    noteRow_->hide();
    cards()->addWidget(noteRow_);
    showFloors();
}

// ---- building ----------------------------------------------------------------------

void StoragePage::buildFloorsCard() {
    size_ = new design::QVBadge(QStringLiteral("0 B"), design::QVTone::Neutral);
    size_->setObjectName(QStringLiteral("qv.storage.size"));
    cards()->addWidget(design::spreadRow(new design::SectionLabel(QStringLiteral("Storage")), size_));
    QVBoxLayout* column = nullptr;
    auto* card = ops::card({}, std::nullopt, column);
    drivePicker_ = resolutionPicker(floors_.drive, [this](double seconds) { floors_.drive = seconds; });
    chargePicker_ = resolutionPicker(floors_.charge, [this](double seconds) { floors_.charge = seconds; });
    parkedPicker_ = resolutionPicker(floors_.parked, [this](double seconds) { floors_.parked = seconds; });
    column->addWidget(design::formRow(QStringLiteral("While driving, store at most"), drivePicker_));
    column->addWidget(design::formRow(QStringLiteral("While charging"), chargePicker_));
    column->addWidget(design::formRow(QStringLiteral("Parked or idle"), parkedPicker_));
    retention_ = new design::Stepper(storage::kMinDays, storage::kMaxDays, storage::kDaysStep, [](double days) {
        return QStringLiteral("Delete readings and alerts older than %1 days").arg(qint64(days));
    });
    retention_->setObjectName(QStringLiteral("qv.storage.retention"));
    connect(retention_, &design::Stepper::valueChanged, this, [this](double days) { floors_.retention = days; });
    column->addWidget(retention_);
    saveButton_ = new design::QVBtn(QStringLiteral("Save"), design::QVBtnKind::primary, [this] { save(); });
    saveButton_->setObjectName(QStringLiteral("qv.storage.save"));
    column->addWidget(saveButton_, 0, Qt::AlignLeft);
    column->addWidget(greyCaption(
        QStringLiteral("Each floor applies to what the car is doing at the time \u2014 a drive keeps every few seconds "
                       "for its replay and peaks, a charge needs less, a parked car least. Live values and alerts "
                       "are never thinned. Drives and charging sessions are kept for good.")));
    cards()->addWidget(card);
    cards()->addWidget(ops::footer(
        QStringLiteral("How much history this installation is holding, and how finely it keeps it \u2014 one setting "
                       "for drives (replays and peaks want detail), one for charges, one for the long parked hours. "
                       "Applies to polled and streamed cars alike; live values are never thinned.")));
}

void StoragePage::buildCarsCard() {
    carsCard_ = new QWidget;
    auto* section = new QVBoxLayout(carsCard_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(6);
    carsTitle_ = new design::SectionLabel(QStringLiteral("Per car \u00b7 0"));
    section->addWidget(carsTitle_);
    QVBoxLayout* column = nullptr;
    auto* card = ops::card({}, std::nullopt, column);
    auto* search = new design::SearchField(QStringLiteral("Search car, owner or VIN\u2026"));
    search->setObjectName(QStringLiteral("qv.storage.search"));
    connect(search, &design::SearchField::textWritten, this, [this](const QString& text) { setSearch(text); });
    column->addWidget(search);
    column->addWidget(design::formRow(
        QStringLiteral("Sort by"),
        design::valuePicker(keyedItems(storage::sortChoices()), QString::fromStdString(sortKey_),
                            [this](const QVariant& key) { setSort(key.toString().toStdString(), sortAsc_); })));
    auto* ascending = new design::QuorvelToggle(QStringLiteral("Ascending"));
    connect(ascending, &QAbstractButton::toggled, this, [this](bool on) { setSort(sortKey_, on); });
    column->addWidget(ascending);
    carRows_ = new QVBoxLayout;
    carRows_->setSpacing(8);
    column->addLayout(carRows_);
    section->addWidget(card);
    carsCard_->hide();
    cards()->addWidget(carsCard_);
}

void StoragePage::buildHistoryCard() {
    QVBoxLayout* column = nullptr;
    auto* card = ops::card({}, std::nullopt, column);
    keepPicker_ = design::valuePicker(keyedItems(storage::historyKeepChoices()), QString::fromStdString(keep_),
                                      [this](const QVariant& key) { keep_ = key.toString().toStdString(); });
    column->addWidget(design::formRow(QStringLiteral("Delete history"), keepPicker_));
    vinPicker_ = design::valuePicker({{QStringLiteral("every car"), QString()}}, QString(),
                                     [this](const QVariant& vin) { pruneVin_ = vin.toString().toStdString(); });
    column->addWidget(design::formRow(QStringLiteral("for"), vinPicker_));
    clearHistoryButton_ = new design::QVBtn(QStringLiteral("Delete\u2026"), design::QVBtnKind::plain,
                                            [this] { askClearHistory(keep_, pruneVin_); });
    clearHistoryButton_->setObjectName(QStringLiteral("qv.storage.clearHistory"));
    column->addWidget(clearHistoryButton_, 0, Qt::AlignLeft);
    cards()->addWidget(card);
    cards()->addWidget(ops::footer(QStringLiteral(
        "Readings, events, drives and charges all go. The database is vacuumed afterwards, so the file really does "
        "shrink.")));
}

void StoragePage::buildAccessCard() {
    cards()->addWidget(new design::SectionLabel(QStringLiteral("Access log")));
    QVBoxLayout* column = nullptr;
    auto* card = ops::card({}, std::nullopt, column);
    accessFigures_ = new QVBoxLayout;
    accessFigures_->setSpacing(4);
    column->addLayout(accessFigures_);
    accessDays_ = new design::Stepper(storage::kMinDays, storage::kMaxDays, storage::kDaysStep, [](double days) {
        return QStringLiteral("Keep the access log for %1 days").arg(qint64(days));
    });
    accessDays_->setObjectName(QStringLiteral("qv.storage.accessDays"));
    connect(accessDays_, &design::Stepper::valueChanged, this, [this](double days) { floors_.accessDays = days; });
    column->addWidget(accessDays_);
    accessKeepPicker_ =
        design::valuePicker(keyedItems(storage::accessKeepChoices()), QString::fromStdString(accessKeep_),
                            [this](const QVariant& key) { accessKeep_ = key.toString().toStdString(); });
    column->addWidget(design::formRow(QStringLiteral("Delete access log"), accessKeepPicker_));
    clearAccessButton_ = new design::QVBtn(QStringLiteral("Delete\u2026"), design::QVBtnKind::plain,
                                           [this] { askClearAccessLog(accessKeep_); });
    clearAccessButton_->setObjectName(QStringLiteral("qv.storage.clearAccessLog"));
    column->addWidget(clearAccessButton_, 0, Qt::AlignLeft);
    cards()->addWidget(card);
    cards()->addWidget(ops::footer(
        QStringLiteral("Who reached the server \u2014 the Access log screen. Rows older than the retention are pruned "
                       "on their own; Save above stores the retention with the other floors.")));
}

// ---- loading and showing -------------------------------------------------------------

void StoragePage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    // `done` waits for the run to settle: a load that replaces this one ends it too.
    loader_.start([] { return storageserver::fetchStorage(); },
                  [this](StorageReport report) { present(std::move(report)); },
                  [this](std::exception_ptr error) {
                      if (isNoAnswer(error)) loadWhenServerAnswers();
                      loadFailed(QString::fromStdString(describeFailure(error)));
                  },
                  std::move(done));
}

void StoragePage::loadFailed(const QString& reason) {
    present(std::nullopt);
    showLoadFailure(QStringLiteral("Could not load the storage report: ") + reason,
                    QStringLiteral("Couldn't load the storage report"), reason, true, false);
}

void StoragePage::present(std::optional<StorageReport> report) {
    report_ = std::move(report);
    // The floors start from the server once; later loads leave the member's edits.
    if (!hydrated_) {
        const auto& summary = model_.summary();
        setFloors(storage::startingFloors(summary ? summary->settings : std::nullopt, report_));
        hydrated_ = true;
    }
    clearLoadFailure();
    showReport();
}

void StoragePage::setFloors(const storage::Floors& floors) {
    floors_ = floors;
    showFloors();
}

void StoragePage::showFloors() {
    choose(drivePicker_, floors_.drive);
    choose(chargePicker_, floors_.charge);
    choose(parkedPicker_, floors_.parked);
    const QSignalBlocker quietRetention(retention_);
    retention_->setValue(floors_.retention);
    const QSignalBlocker quietAccess(accessDays_);
    accessDays_->setValue(floors_.accessDays);
}

void StoragePage::showReport() {
    size_->setText(QString::fromStdString(formatBytes(report_ ? report_->bytes : std::optional<double>(0))));
    carsCard_->setVisible(report_.has_value());
    std::vector<design::PopUpItem> targets{{QStringLiteral("every car"), QString()}};
    if (report_ && report_->cars)
        for (const auto& car : *report_->cars)
            targets.push_back({storage::carTitle(car) + QStringLiteral(" only"), QString::fromStdString(car.vin)});
    vinPicker_->setItems(std::move(targets));
    choose(vinPicker_, QString::fromStdString(pruneVin_));
    showCars();
    showAccessLog();
}

void StoragePage::showCars() {
    const int count = report_ && report_->cars ? int(report_->cars->size()) : 0;
    carsTitle_->setSourceText(QStringLiteral("Per car \u00b7 %1").arg(count));
    design::clearLayout(carRows_);
    if (!report_) return;
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    const auto cars = storage::visibleCars(report_, search_, sortKey_, sortAsc_);
    for (const auto& car : cars) carRows_->addWidget(carRow(car, now));
    if (cars.empty()) {
        auto* none = ops::label(QStringLiteral("No car matches \u201c") + search_ + QStringLiteral("\u201d."),
                                design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); });
        none->setObjectName(QStringLiteral("qv.storage.noMatch"));
        carRows_->addWidget(none);
    }
    if (report_->orphanRows && *report_->orphanRows > 0 && search_.isEmpty())
        carRows_->addWidget(
            design::spreadRow(unwrapped(ops::label(QStringLiteral("Cars no longer connected"), design::type::kFootnote,
                                                   QFont::Normal, [] { return design::idleGrey(); })),
                              greyCaption(QString::fromStdString(formatGroupedInteger(*report_->orphanRows)) +
                                          QStringLiteral(" readings"))));
    auto* total = new QWidget;
    auto* line = new QHBoxLayout(total);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(ops::label(QStringLiteral("Total"), design::type::kFootnote, QFont::DemiBold,
                               [] { return design::titleInk(); }));
    line->addStretch(1);
    line->addWidget(greyCaption(QString::fromStdString(formatGroupedInteger(storage::totalRows(report_))) +
                                QStringLiteral(" rows")));
    line->addWidget(ops::label(QString::fromStdString(formatBytes(report_->bytes)), design::type::kFootnote,
                               QFont::Bold, [] { return design::titleInk(); }));
    carRows_->addWidget(total);
}

void StoragePage::showAccessLog() {
    design::clearLayout(accessFigures_);
    if (!report_ || !report_->accessLog) return;
    const AccessLogSize& log = *report_->accessLog;
    QString size = QString::fromStdString(formatBytes(log.bytes));
    if (log.estimated.value_or(false)) size += QStringLiteral(" \u2248");
    accessFigures_->addWidget(design::spreadRow(
        ops::label(QString::fromStdString(formatGroupedInteger(log.rows.value_or(0))) + QStringLiteral(" rows"),
                   design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); }),
        ops::label(size, design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); })));
    if (log.oldest && *log.oldest > 0)
        accessFigures_->addWidget(ops::label(QStringLiteral("since ") + storage::storageDate(*log.oldest),
                                             design::type::kSectionLabel, QFont::Normal,
                                             [] { return design::idleGrey(); }));
}

void StoragePage::setSearch(const QString& text) {
    search_ = text;
    showCars();
}

void StoragePage::setSort(const std::string& key, bool ascending) {
    sortKey_ = key;
    sortAsc_ = ascending;
    showCars();
}

QStringList StoragePage::listedCars() const {
    QStringList names;
    for (const auto& car : storage::visibleCars(report_, search_, sortKey_, sortAsc_)) names << storage::carTitle(car);
    return names;
}

// ---- actions ------------------------------------------------------------------------------

void StoragePage::setBusy(bool busy) {
    busy_ = busy;
    for (auto* button : {saveButton_, clearHistoryButton_, clearAccessButton_}) button->setEnabled(!busy);
}

void StoragePage::showNote(const QString& text, bool isError) {
    note_ = text;
    noteIsError_ = isError;
    noteSymbol_->setSymbol(isError ? QStringLiteral("exclamationmark.triangle.fill")
                                   : QStringLiteral("checkmark.circle.fill"));
    noteText_->setSourceText(text);
    noteRow_->show();
    // The note goes after its seconds, and with it the wait of the other buttons.
    QPointer<StoragePage> self(this);
    clock_->after(kNoteSeconds, [self] {
        if (!self) return;
        self->note_.reset();
        self->noteIsError_ = false;
        self->noteRow_->hide();
        self->setBusy(false);
    });
}

QString StoragePage::note() const { return note_.value_or(QString()); }

void StoragePage::save() {
    if (busy_) return;
    setBusy(true);
    const AccountSettings::Patch patch{
        {"store_resolution_drive_seconds", JSONValue::number(floors_.drive)},
        {"store_resolution_charge_seconds", JSONValue::number(floors_.charge)},
        {"store_resolution_seconds", JSONValue::number(floors_.parked)},
        {"retention_days", JSONValue::number(floors_.retention)},
        {"access_log_days", JSONValue::number(floors_.accessDays)},
    };
    QPointer<StoragePage> self(this);
    model_.account().save(
        patch, this,
        [self] {
            if (!self) return;
            self->model_.refresh(0, [self] {
                if (self) self->showNote(QStringLiteral("Storage settings saved"), false);
            });
        },
        [self](std::exception_ptr error) {
            if (self) self->showWriteFailure("Could not save storage settings: ", error);
        });
}

void StoragePage::showWriteFailure(const std::string& prefix, std::exception_ptr error) {
    const bool unknown = outcomeUnknown(error);
    // The server may still carry it out: the report tells, once it answers.
    if (unknown) loadWhenServerAnswers();
    showNote(QString::fromStdString(WriteOutcome::of(error).line(prefix)), !unknown);
}

void StoragePage::askClearHistory(const std::string& keep, const std::string& vin) {
    keep_ = keep;
    pruneVin_ = vin;
    confirm_ = design::AlertSheet::open(this,
                                        {storage::historyConfirmTitle(keep_),
                                         storage::historyConfirmMessage(report_, keep_, pruneVin_),
                                         {},
                                         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                          {QStringLiteral("Delete"), design::AlertButton::Role::destructive}}},
                                        QStringLiteral("qv.storage.confirmHistory"));
    connect(confirm_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) clearHistory();
    });
}

void StoragePage::clearHistory() {
    if (busy_) return;
    setBusy(true);
    const auto keep = storage::historyKeepArgument(keep_);
    const std::vector<std::string> vins = pruneVin_.empty() ? std::vector<std::string>{} : std::vector{pruneVin_};
    actions_.start([keep, vins] { return storageserver::clearHistory(keep, vins); },
                   [this](ClearHistoryResult result) {
                       if (result.storage) {
                           report_ = std::move(result.storage);
                           showReport();
                       }
                       showNote(
                           storage::historyClearedNote(result.removedTotal(), report_ ? report_->bytes : std::nullopt),
                           false);
                   },
                   [this](std::exception_ptr error) { showWriteFailure("Could not delete history: ", error); });
}

void StoragePage::askClearAccessLog(const std::string& keep) {
    accessKeep_ = keep;
    confirm_ = design::AlertSheet::open(this,
                                        {storage::accessConfirmTitle(accessKeep_),
                                         storage::accessConfirmMessage(accessKeep_),
                                         {},
                                         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                          {QStringLiteral("Delete"), design::AlertButton::Role::destructive}}},
                                        QStringLiteral("qv.storage.confirmAccessLog"));
    connect(confirm_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) clearAccessLog();
    });
}

void StoragePage::clearAccessLog() {
    if (busy_) return;
    setBusy(true);
    const std::string keep = accessKeep_;
    actions_.start([keep] { return storageserver::clearAccessLog(keep); },
                   [this](ClearAccessLogResult result) {
                       if (result.storage) {
                           report_ = std::move(result.storage);
                           showReport();
                       }
                       showNote(storage::accessClearedNote(result.removed, report_ ? report_->bytes : std::nullopt),
                                false);
                   },
                   [this](std::exception_ptr error) { showWriteFailure("Could not delete the access log: ", error); });
}

}  // namespace qv::app::pages
