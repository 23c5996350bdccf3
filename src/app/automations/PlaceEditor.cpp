#include "app/automations/PlaceEditor.h"

#include <QVBoxLayout>

#include "app/automations/RuleLimits.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/AutomationsService.h"
#include "core/model/Latest.h"

namespace qv::app::pages {
namespace {

constexpr QSize kPlaceEditorMinimumSize{460, 520};
// A place's name in a dialog's title is cut after this many characters.
constexpr int kTitleNameCharacters = 60;

}  // namespace

PlaceEditor::PlaceEditor(AppModel& model, std::optional<Place> place, QWidget* parent)
    : design::Sheet(place ? QStringLiteral("Edit place") : QStringLiteral("Add a place"), QStringLiteral("Save"),
                    kPlaceEditorMinimumSize, parent),
      model_(model),
      place_(std::move(place)) {
    setObjectName(QStringLiteral("qv.automations.place"));
    const auto opened = placeFormOf(place_);

    QWidget* well = nullptr;
    name_ = design::formTextField(QStringLiteral("Home"), &well);
    name_->setText(QString::fromStdString(opened.name));
    addSection(QStringLiteral("Name"))->addWidget(well);

    auto* find = addSection(QStringLiteral("Find it by address"));
    query_ = design::formTextField(QStringLiteral("Alexanderplatz 1, Berlin"), &well);
    find->addWidget(well);
    results_ = new QVBoxLayout;
    results_->setSpacing(design::spacing::kTight);
    find->addLayout(results_);
    status_ = autoLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
    find->addWidget(status_);

    auto* position = addSection(
        QStringLiteral("Position"),
        QStringLiteral("Search for an address above, enter decimal coordinates, or drop the pin where the car is."));
    lat_ = design::formTextField(QStringLiteral("52.520008"), &well);
    lat_->setText(QString::fromStdString(opened.lat));
    position->addWidget(design::formRow(QStringLiteral("Latitude"), well));
    latNote_ = design::fieldNote(this);
    latNote_->setObjectName(QStringLiteral("qv.automations.latitudeNote"));
    position->addWidget(latNote_);
    lon_ = design::formTextField(QStringLiteral("13.404954"), &well);
    lon_->setText(QString::fromStdString(opened.lon));
    position->addWidget(design::formRow(QStringLiteral("Longitude"), well));
    lonNote_ = design::fieldNote(this);
    lonNote_->setObjectName(QStringLiteral("qv.automations.longitudeNote"));
    position->addWidget(lonNote_);
    auto* car = new design::QVBtn(
        QStringLiteral("Use where the car is now"), design::QVBtnKind::plain, [this] { useCarPosition(); }, this);
    car->setSmall(true);
    carButton_ = car;
    position->addWidget(car, 0, Qt::AlignLeft);
    note_ = autoLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
    note_->setWordWrap(true);
    position->addWidget(note_);

    radius_ =
        new design::Stepper(25, 5000, 25, [](double metres) { return QString::fromStdString(radiusLabel(metres)); });
    radius_->setValue(opened.radius);
    addSection(QStringLiteral("Radius"))->addWidget(radius_);

    if (place_) {
        auto* remove = new design::QVBtn(
            QStringLiteral("Remove this place"), design::QVBtnKind::plain, [this] { askToRemove(); }, this);
        remove->setSmall(true);
        addSection({}, QStringLiteral("Automations using it will stop firing."))->addWidget(remove, 0, Qt::AlignLeft);
    }

    initial_ = placeSnapshot(form());
    debounce_.setSingleShot(true);
    debounce_.setInterval(kSearchDelayMs);
    connect(&debounce_, &QTimer::timeout, this, [this] { search(false); });
    connect(query_, &QLineEdit::textEdited, this, [this] {
        // Each keystroke drops the search before it; too short a text clears the list at once.
        lookup_.cancel();
        debounce_.stop();
        if (!searchText(query_->text().toStdString(), false)) {
            hits_.clear();
            searchState_ = {};
            rebuildResults();
            return;
        }
        debounce_.start();
    });
    connect(query_, &QLineEdit::returnPressed, this, &PlaceEditor::submitSearch);
    for (auto* field : {name_, lat_, lon_}) connect(field, &QLineEdit::textEdited, this, &PlaceEditor::sync);
    connect(radius_, &design::Stepper::valueChanged, this, &PlaceEditor::sync);
    connect(&model_, &AppModel::latestChanged, this, &PlaceEditor::sync);
    // A running save keeps the sheet: its answer closes it or says why not.
    setCancelGuard([this] { return changed(); }, [this] { return busy(); });
    connect(this, &design::Sheet::confirmRequested, this, &PlaceEditor::save);
    rebuildResults();
    sync();
}

PlaceFormState PlaceEditor::form() const {
    return {name_->text().toStdString(), lat_->text().toStdString(), lon_->text().toStdString(), radius_->value()};
}

bool PlaceEditor::canSave() const {
    return validCoordinates(lat_->text().toStdString(), lon_->text().toStdString()).has_value() &&
           !actions_.isRunning("save");
}

bool PlaceEditor::changed() const { return placeSnapshot(form()) != initial_; }

QString PlaceEditor::searchStatus() const { return status_->isHidden() ? QString() : status_->sourceText(); }
QString PlaceEditor::note() const { return note_->sourceText(); }
QString PlaceEditor::latitudeNote() const { return latNote_->isHidden() ? QString() : latNote_->sourceText(); }
QString PlaceEditor::longitudeNote() const { return lonNote_->isHidden() ? QString() : lonNote_->sourceText(); }

QStringList PlaceEditor::resultTitles() const {
    QStringList titles;
    for (const auto& hit : hits_) titles << QString::fromStdString(hit.label.value_or(hit.address.value_or("")));
    return titles;
}

void PlaceEditor::submitSearch() {
    debounce_.stop();
    search(true);
}

void PlaceEditor::search(bool submitted) {
    lookup_.cancel();
    const auto text = searchText(query_->text().toStdString(), submitted);
    if (!text) {
        hits_.clear();
        searchState_ = {};
        rebuildResults();
        return;
    }
    searchState_.searching = true;
    searchState_.failed = false;
    rebuildResults();
    lookup_.start([query = *text] { return AutomationsService::geocode(query); },
                  [this](const std::vector<GeocodeResult>& hits) {
                      hits_ = hits;
                      searchState_ = {false, false, true, hits_.empty()};
                      rebuildResults();
                  },
                  [this](std::exception_ptr) {
                      hits_.clear();
                      searchState_ = {false, true, true, true};
                      rebuildResults();
                  });
}

void PlaceEditor::rebuildResults() {
    while (auto* item = results_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const auto& hit = hits_[i];
        const auto title = hit.label.value_or(hit.address.value_or(""));
        auto* row = new PillButton(
            QString::fromStdString(title), [] { return design::titleInk(); }, this);
        if (hit.address && !hit.address->empty() && hit.label != hit.address)
            row->setToolTip(design::plainToolTip(QString::fromStdString(*hit.address)));
        connect(row, &QAbstractButton::clicked, this, [this, i] { pick(i); });
        results_->addWidget(row, 0, Qt::AlignLeft);
    }
    searchState_.empty = hits_.empty();
    const auto line = searchStatusLine(searchState_);
    status_->setSourceText(QString::fromStdString(line));
    status_->setVisible(!line.empty());
}

void PlaceEditor::pick(std::size_t index) {
    if (index >= hits_.size()) return;
    const auto hit = hits_[index];
    lat_->setText(QString::fromStdString(coordinateText(hit.lat)));
    lon_->setText(QString::fromStdString(coordinateText(hit.lon)));
    picked_ = hit;
    note_->setSourceText(QString::fromStdString(pickNote(hit)));
    name_->setText(QString::fromStdString(pickedName(name_->text().toStdString(), hit)));
    hits_.clear();
    searchState_.searched = false;
    rebuildResults();
    sync();
}

std::optional<Coordinates> PlaceEditor::carPosition() const {
    const auto& latest = model_.latest();
    if (!latest || !latest->data) return std::nullopt;
    const auto found = latest->data->find("Location");
    if (found == latest->data->end() || !found->second.v || !found->second.v->asObject()) return std::nullopt;
    const auto& location = *found->second.v->asObject();
    const auto lat = location.find("latitude");
    const auto lon = location.find("longitude");
    if (lat == location.end() || lon == location.end() || !lat->second.asNumber() || !lon->second.asNumber())
        return std::nullopt;
    return Coordinates{*lat->second.asNumber(), *lon->second.asNumber()};
}

bool PlaceEditor::carPositionOffered() const { return !carButton_->isHidden(); }

void PlaceEditor::useCarPosition() {
    const auto at = carPosition();
    if (!at) return;
    lat_->setText(QString::fromStdString(coordinateText(at->lat)));
    lon_->setText(QString::fromStdString(coordinateText(at->lon)));
    picked_.reset();
    note_->setSourceText(QString::fromStdString(carPositionNote(at->lat, at->lon)));
    sync();
}

void PlaceEditor::sync() {
    carButton_->setVisible(carPosition().has_value());
    note_->setVisible(!note_->sourceText().isEmpty());
    const auto lat = lat_->text().toStdString();
    const auto lon = lon_->text().toStdString();
    const bool valid = validCoordinates(lat, lon).has_value();
    if (auto* footer = sectionFooter(2)) footer->setVisible(!valid);
    design::setFieldNote(latNote_, latitudeProblem(lat));
    design::setFieldNote(lonNote_, longitudeProblem(lon));
    confirmButton()->setActionEnabled(canSave());
    QString blocker;
    if (!valid)
        blocker = lat.empty() || lon.empty() ? QStringLiteral("To save, give it a latitude and a longitude.")
                                             : QStringLiteral("To save, correct the position.");
    setNotice(blocker);
}

// After a save or a removal: the page reloads, and the sheet goes once
// nothing of its own is on its way any more.
void PlaceEditor::finished() {
    emit saved();
    if (actions_.isIdle()) closeSheet();
}

void PlaceEditor::save() {
    const auto at = validCoordinates(lat_->text().toStdString(), lon_->text().toStdString());
    if (!at || actions_.isRunning("save")) return;
    PlaceSave body;
    if (place_) body.id = place_->id;
    body.name = savedPlaceName(name_->text().toStdString());
    body.lat = at->lat;
    body.lon = at->lon;
    body.radius = radius_->value();
    body.address = addressToKeep(*at, picked_, place_);
    confirmButton()->setBusy(true);
    actions_.startOnce(
        "save",
        [body] {
            AutomationsService::savePlace(body);
            return true;
        },
        [this](bool) {
            confirmButton()->setBusy(false);
            finished();
        },
        [this](std::exception_ptr error) {
            confirmButton()->setBusy(false);
            sync();
            failed(error);
        });
    sync();
}

void PlaceEditor::failed(std::exception_ptr error) {
    const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
    if (outcome.unknown()) emit outcomeUnknown();
    design::AlertSheet::open(this,
                             {QString::fromStdString(outcome.title("Couldn\u2019t save the place")),
                              QString::fromStdString(outcome.reason()),
                              {},
                              {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                             QStringLiteral("qv.automations.placeError"));
}

void PlaceEditor::askToRemove() {
    if (!place_) return;
    QString name = place_->name ? QString::fromStdString(*place_->name) : QStringLiteral("this place");
    if (name.size() > kTitleNameCharacters) name = name.left(kTitleNameCharacters - 1) + QStringLiteral("\u2026");
    auto* ask = design::AlertSheet::open(this,
                                         {QStringLiteral("Remove ") + name + QStringLiteral("?"),
                                          QStringLiteral("Automations using it will stop firing."),
                                          {},
                                          {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                           {QStringLiteral("Remove"), design::AlertButton::Role::destructive}}},
                                         QStringLiteral("qv.automations.removePlace"));
    connect(ask, &design::AlertSheet::chosen, this, [this, id = place_->id](int index) {
        if (index != 1) return;
        actions_.startOnce(
            "remove",
            [id] {
                AutomationsService::removePlace(id);
                return true;
            },
            [this](bool) { finished(); }, [this](std::exception_ptr error) { failed(error); });
    });
}

}  // namespace qv::app::pages
