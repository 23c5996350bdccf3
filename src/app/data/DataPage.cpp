#include "app/data/DataPage.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/data/DataLook.h"
#include "app/data/DataSheetTexts.h"
#include "app/data/FieldDetailSheet.h"
#include "app/data/FieldRowButton.h"
#include "app/data/RawDataSheet.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/kit/Chips.h"
#include "app/kit/FailureNote.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/FieldDataService.h"
#include "app/services/Units.h"
#include "core/fields/ReadingText.h"
#include "core/model/Account.h"
#include "core/text/Format.h"
#include "core/text/RelativeDate.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr int kEmptyPadding = 36;
constexpr int kFilterSpacing = 9;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

DataPage::DataPage(PageContext& context, QWidget* parent) : Page(parent), model_(context.model), loader_(this) {
    setObjectName(QStringLiteral("qv.page.data"));
    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kStackSpacing);
    column->addWidget(new design::PageIntro(
        QStringLiteral("Data"), QStringLiteral("Every field the car reports, with its latest value."),
        design::Icons::icon(QStringLiteral("list.bullet"), design::pureBlack()), content));

    search_ = new design::SearchField(QStringLiteral("Search fields by name, description or value\u2026"), content);
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& text) { setQuery(text); });
    column->addWidget(search_);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(kFilterSpacing);
    categories_ = new design::PopUpButton(content);
    categories_->setObjectName(QStringLiteral("qv.data.category"));
    categories_->setAccessibleName(QStringLiteral("Category"));
    connect(categories_, &design::PopUpButton::activated, this, [this](int index) {
        const auto names = fields::fieldCategories(catalog_);
        setCategory(index <= 0 || index > int(names.size())
                        ? std::nullopt
                        : std::optional<std::string>(names[std::size_t(index - 1)]));
    });
    filters->addWidget(categories_);
    onlyWithData_ = new design::QVChip(QStringLiteral("Only fields with data"), true, std::nullopt, {}, content);
    onlyWithData_->setAction([this] { setOnlyWithData(!filter_.onlyWithData); });
    filters->addWidget(onlyWithData_);
    filters->addStretch(1);
    column->addLayout(filters);

    failureNote_ = new design::FailureNote(
        QStringLiteral("Couldn\u2019t load the field catalogue"), [this] { load(true); }, true, content);
    failureNote_->setObjectName(QStringLiteral("qv.data.failure"));
    failureNote_->hide();
    column->addWidget(failureNote_);

    count_ = new design::SectionLabel(QString(), content);
    count_->setObjectName(QStringLiteral("qv.data.count"));
    column->addWidget(count_);
    auto* list = new design::Card(true, content);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    // The padding lives in a box around the text: a label's own margins did not reach the layout.
    empty_ = new QWidget(list);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, kEmptyPadding, 0, kEmptyPadding);
    auto* emptyText = dataLabel(
        QStringLiteral("No matching fields."), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, empty_);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyText);
    listColumn->addWidget(empty_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    listColumn->addLayout(rows_);
    column->addWidget(list);

    auto* snapshotHeader = new QHBoxLayout;
    snapshotHeader->setSpacing(8);
    snapshotHeader->addWidget(new design::SectionLabel(QString::fromUtf8(kSnapshotHeading), content));
    snapshotAge_ = dataLabel(
        QString(), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, content);
    snapshotHeader->addWidget(snapshotAge_);
    snapshotHeader->addStretch(1);
    column->addLayout(snapshotHeader);
    auto* snapshot = new design::Card(true, content);
    auto* snapshotRow = new QHBoxLayout(snapshot);
    snapshotRow->setContentsMargins(0, 0, 0, 0);
    snapshotButton_ = new design::QVBtn(
        QStringLiteral("Show full JSON"), design::QVBtnKind::plain, [this] { openRaw(); }, snapshot);
    snapshotButton_->setObjectName(QStringLiteral("qv.data.snapshot"));
    snapshotButton_->setSmall(true);
    snapshotRow->addWidget(snapshotButton_);
    snapshotRow->addStretch(1);
    snapshotNote_ = dataLabel(
        QStringLiteral("the last full snapshot the car returned"), design::type::kCompactNote, QFont::Normal,
        [] { return design::mutedInk(); }, snapshot);
    snapshotRow->addWidget(snapshotNote_);
    noSnapshot_ = dataLabel(
        QStringLiteral("No snapshot yet."), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); },
        snapshot);
    snapshotRow->addWidget(noSnapshot_);
    column->addWidget(snapshot);
    column->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new design::QuietScrollArea(content, this));

    rebuilds_ = new RebuildWhenShown(this, [this] { rebuild(); });
    connect(&model_, &AppModel::latestChanged, this, &DataPage::followModel);
    // Of the car list the rows show only the units: the driving probe's
    // speed and status, which come with every reading, change nothing here.
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        if (fields::unitPreferences(accountSettings(model_)) != shownUnits_) followModel();
    });
    connect(&model_, &AppModel::selectedCarChanged, this, [this] {
        if (isVisible()) load(false);
    });
    rebuildCategories();
    rebuild();
}

void DataPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::query) return;
    const auto text = Page::seededText(search_->text(), request);
    if (text == search_->text()) return;
    search_->setText(text);
    setQuery(text);
}

void DataPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    load(false);
}

void DataPage::load(bool force, std::function<void()> done) {
    const auto car = model_.selectedCar();
    if (!car) {
        if (done) done();
        return;
    }
    const std::string vin = car->vin;
    QPointer<DataPage> self(this);
    auto finish = [this](const QString& failure) {
        failure_ = failure;
        rebuild();
    };
    loader_.start(
        [vin, force, self] {
            return FieldDataService::loadCatalog(vin, force, [self](const FieldsCatalog& catalog) {
                handback::onWindowThread([self, catalog] {
                    if (self) self->presentCatalog(catalog);
                });
            });
        },
        [finish](const CachedLoad& outcome) {
            finish(outcome.error ? fromStd(errorDescription(outcome.error, "")) : QString());
        },
        [finish](std::exception_ptr error) { finish(fromStd(errorDescription(error, ""))); },
        std::move(done));  // also for a load another one replaced, or one a session change dropped
}

void DataPage::presentCatalog(const std::optional<FieldsCatalog>& catalog) {
    catalog_ = catalog;
    rebuildCategories();
    rebuild();
}

void DataPage::presentFailure(const QString& text) {
    failure_ = text;
    rebuild();
}

void DataPage::setQuery(const QString& query) {
    filter_.query = query.toStdString();
    if (search_->text() != query) search_->setText(query);
    rebuild();
}

void DataPage::setCategory(const std::optional<std::string>& category) {
    filter_.category = category;
    rebuildCategories();
    rebuild();
}

void DataPage::setOnlyWithData(bool only) {
    filter_.onlyWithData = only;
    onlyWithData_->setOn(only);
    rebuild();
}

void DataPage::rebuildCategories() {
    std::vector<design::PopUpItem> items{{QStringLiteral("All categories"), QVariant()}};
    int current = 0;
    const auto names = fields::fieldCategories(catalog_);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An unnamed category still needs words on its menu item.
        items.push_back({names[i].empty() ? QStringLiteral("(no category)") : fromStd(names[i]), int(i)});
        if (filter_.category == names[i]) current = int(i) + 1;
    }
    categories_->setItems(std::move(items));
    categories_->setCurrentIndex(current);
}

void DataPage::followModel() {
    if (followQueued_) return;
    followQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        followQueued_ = false;
        rebuilds_->request();
    });
}

FieldRowButton* DataPage::makeRow(const FieldRowTexts& texts) {
    auto* button = new FieldRowButton(texts);
    const std::string name = texts.name.toStdString();
    connect(button, &QAbstractButton::clicked, this, [this, name] { openDetail(name); });
    return button;
}

void DataPage::rebuild() {
    rebuilds_->rebuilt();
    const auto settings = accountSettings(model_);
    shownUnits_ = fields::unitPreferences(settings);
    const auto listing = fields::listFields(model_.latest(), catalog_, filter_, settings);
    std::map<std::string, FieldRowButton*> listed;
    std::vector<FieldRowButton*> order;
    order.reserve(listing.rows.size());
    for (const auto& row : listing.rows) {
        FieldRowTexts texts;
        texts.name = fromStd(row.name);
        texts.title = fromStd(fields::fieldTitle(catalog_, row.name));
        texts.subtitle = fromStd(fields::rowSubtitle(catalog_, row.name));
        const JSONValue value = row.entry && row.entry->v ? *row.entry->v : JSONValue();
        texts.value = fromStd(fields::formatTelemetryValue(row.name, value, settings));
        texts.reported = row.entry.has_value();
        if (!row.entry)
            texts.age = QStringLiteral("never reported");
        else if (row.entry->ts)
            texts.age = fromStd(formatRelativeDateInWindowWords(row.entry->ts));
        FieldRowButton* button = nullptr;
        if (const auto kept = rowOf_.extract(row.name)) {
            button = kept.mapped();
            button->setTexts(texts);
        } else {
            button = makeRow(texts);
        }
        listed.emplace(row.name, button);
        order.push_back(button);
    }
    for (const auto& [name, gone] : rowOf_) {
        rows_->removeWidget(gone);
        delete gone;
    }
    rowOf_ = std::move(listed);
    placeRows(order);
    empty_->setVisible(listing.rows.empty());
    count_->setSourceText(QString::number(listing.rows.size()) + QStringLiteral(" of ") +
                          QString::number(listing.total) + QStringLiteral(" fields"));
    failureNote_->setVisible(!failure_.isEmpty());
    failureNote_->setReason(failure_);

    const auto& latest = model_.latest();
    const bool hasSnapshot = latest && latest->vehicle_data;
    snapshotButton_->setVisible(hasSnapshot);
    snapshotNote_->setVisible(hasSnapshot);
    noSnapshot_->setVisible(!hasSnapshot);
    snapshotButton_->setText(QStringLiteral("Show full JSON") + fromStd(fields::snapshotSizeText(latest)));
    const bool dated = latest && latest->vehicle_data_ts && *latest->vehicle_data_ts > 0;
    snapshotAge_->setVisible(dated);
    if (dated) snapshotAge_->setSourceText(fromStd(formatAgo(latest->vehicle_data_ts)));
}

// Moves only the rows out of place: a reading that lists the same fields moves none.
void DataPage::placeRows(const std::vector<FieldRowButton*>& order) {
    for (int at = 0; at < int(order.size()); ++at) {
        const QLayoutItem* item = rows_->itemAt(at);
        if (item && item->widget() == order[std::size_t(at)]) continue;
        rows_->removeWidget(order[std::size_t(at)]);  // nothing for a row made just now
        rows_->insertWidget(at, order[std::size_t(at)]);
    }
}

QString DataPage::countLine() const { return count_->sourceText(); }

QStringList DataPage::categoryItems() const {
    QStringList items{QStringLiteral("All categories")};
    for (const auto& name : fields::fieldCategories(catalog_)) items << fromStd(name);
    return items;
}

std::vector<FieldRowButton*> DataPage::rows() const {
    std::vector<FieldRowButton*> out;
    for (int i = 0; i < rows_->count(); ++i)
        if (auto* row = qobject_cast<FieldRowButton*>(rows_->itemAt(i)->widget())) out.push_back(row);
    return out;
}

bool DataPage::emptyShown() const { return !empty_->isHidden(); }
QString DataPage::failureText() const {
    return failureNote_->isHidden() ? QString() : failureNote_->title() + QStringLiteral(": ") + failureNote_->reason();
}
QString DataPage::snapshotText() const {
    return snapshotButton_->isHidden() ? noSnapshot_->sourceText() : snapshotButton_->text();
}

FieldDetailSheet* DataPage::openDetail(const std::string& field) {
    FieldDetailInput input;
    input.field = field;
    input.title = fromStd(fields::fieldTitle(catalog_, field));
    if (const auto* meta = fields::fieldMeta(catalog_, field)) input.about = meta->description;
    const auto& latest = model_.latest();
    if (latest && latest->data)
        if (const auto found = latest->data->find(field); found != latest->data->end()) input.entry = found->second;
    auto* sheet = new FieldDetailSheet(model_, std::move(input));
    sheet->presentOver(this);
    return sheet;
}

RawDataSheet* DataPage::openRaw() {
    auto* sheet = new RawDataSheet(model_);
    sheet->presentOver(this);
    return sheet;
}

void registerDataPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::data;
    entry.title = QStringLiteral("Data");
    entry.symbol = QStringLiteral("list.bullet");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_8);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new DataPage(context, parent); };
    entry.refresh = refreshOf<DataPage>([](DataPage& page, RefreshCommand::Done done) {
        QPointer<DataPage> guard(&page);
        page.model().refresh(0, [guard, done] {
            if (guard)
                guard->load(true, done);
            else if (done)
                done();
        });
    });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
