#include "app/graphs/GraphsPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/charts/ChartCursor.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/graphs/CombinedChartCard.h"
#include "app/graphs/FieldChartCard.h"
#include "app/graphs/GraphFieldChip.h"
#include "app/graphs/GraphsLook.h"
#include "app/graphs/StateTimeline.h"
#include "app/handback/WindowThread.h"
#include "app/kit/DateRangePicker.h"
#include "app/kit/FailureNote.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/kit/Sheet.h"
#include "app/kit/TileGrid.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/services/GraphHistoryLoad.h"
#include "app/services/GraphPreferences.h"
#include "app/services/Units.h"
#include "core/fields/FieldListing.h"
#include "core/model/Account.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr int kNoCarPadding = 70;
constexpr double kTileMinimum = 304;
constexpr double kTileSpacing = 12;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

GraphsStart storedStart() {
    GraphsStart start;
    start.storedFields = GraphPreferences::fields();
    start.preset = GraphPreferences::preset();
    start.resolutionMs = GraphPreferences::resolutionMs();
    start.combined = GraphPreferences::combined();
    start.linked = GraphPreferences::linkedCursor();
    return start;
}

}  // namespace

GraphsPage::GraphsPage(PageContext& context, QWidget* parent, GraphCacheGate* gate)
    : Page(parent),
      model_(context.model),
      gate_(gate ? gate : &serverGraphCache()),
      state_(storedStart(), double(QDateTime::currentSecsSinceEpoch())),
      cursor_(std::make_unique<design::charts::ChartCursor>()),
      loader_(this) {
    setObjectName(QStringLiteral("qv.page.graphs"));
    state_.setSettings(accountSettings(model_));
    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kStackSpacing);
    column->addWidget(new design::PageIntro(
        QStringLiteral("Graphs"), QStringLiteral("History charts of the car\u2019s fields on one time axis."),
        design::Icons::icon(QStringLiteral("chart.xyaxis.line"), design::pureBlack()), content));

    // The padding lives in a box around the text: a label's own margins did not reach the layout.
    noCar_ = new QWidget(content);
    auto* noCarColumn = new QVBoxLayout(noCar_);
    noCarColumn->setContentsMargins(0, kNoCarPadding, 0, kNoCarPadding);
    auto* noCarText = graphLabel(
        QStringLiteral("No vehicle selected"), design::type::kTitle, QFont::DemiBold, [] { return design::idleGrey(); },
        noCar_);
    noCarText->setAlignment(Qt::AlignHCenter);
    noCarColumn->addWidget(noCarText);
    column->addWidget(noCar_);

    body_ = new QWidget(content);
    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kStackSpacing);

    std::vector<design::Segment::Option> presetOptions;
    for (const auto& preset : fields::rangePresets())
        presetOptions.push_back({fromStd(std::string(preset.value)), fromStd(std::string(preset.label))});
    presets_ = new design::Segment(std::move(presetOptions), false, body_);
    presets_->setObjectName(QStringLiteral("qv.graphs.presets"));
    connect(presets_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { choosePreset(value.toString()); });
    stack->addWidget(presets_, 0, Qt::AlignLeft);

    customRange_ = new design::Card(true, body_);
    auto* customRow = new QHBoxLayout(customRange_);
    customRow->setContentsMargins(0, 0, 0, 0);
    customPicker_ = new design::DateRangePicker(customRange_);
    customPicker_->setLatestFollowsNow(true);
    customPicker_->setRange(QDateTime::fromSecsSinceEpoch(qint64(state_.range().customFrom)),
                            QDateTime::fromSecsSinceEpoch(qint64(state_.range().customTo)));
    customRow->addWidget(customPicker_);
    connect(customPicker_, &design::DateRangePicker::rangeWritten, this,
            [this](const QDateTime& from, const QDateTime& to) {
                state_.setCustomRange(double(from.toSecsSinceEpoch()), double(to.toSecsSinceEpoch()));
                showState();
                loadWhenKeyChanged();
            });
    stack->addWidget(customRange_);

    auto* controlsBox = new QWidget(body_);
    // Centred: the switches stand taller than the buttons beside them.
    auto* controls = new design::FlowLayout(controlsBox, {9, 8, design::FlowAlignment::Center});
    detail_ = new design::PopUpButton(controlsBox);
    detail_->setObjectName(QStringLiteral("qv.graphs.detail"));
    detail_->setAccessibleName(QStringLiteral("Detail"));
    std::vector<design::PopUpItem> levels;
    int currentLevel = -1;
    for (std::size_t i = 0; i < fields::detailLevels().size(); ++i) {
        const auto& level = fields::detailLevels()[i];
        levels.push_back({fromStd(std::string(level.label)), QVariant::fromValue<qint64>(level.ms)});
        if (level.ms == state_.resolutionMs()) currentLevel = int(i);
    }
    detail_->setItems(std::move(levels));
    detail_->setCurrentIndex(currentLevel);
    connect(detail_, &design::PopUpButton::activated, this, [this](int index) {
        if (index >= 0 && index < int(fields::detailLevels().size()))
            chooseResolution(fields::detailLevels()[std::size_t(index)].ms);
    });
    controls->addWidget(detail_);
    auto* addField = new design::QVBtn(
        QStringLiteral("+ Add field\u2026"), design::QVBtnKind::plain, [this] { openPicker(); }, controlsBox);
    addField->setSmall(true);
    controls->addWidget(addField);
    addAll_ = new design::QVBtn(
        QString(), design::QVBtnKind::plain, [this] { addAll(); }, controlsBox);
    addAll_->setSmall(true);
    controls->addWidget(addAll_);
    clear_ = new design::QVBtn(
        QStringLiteral("Clear"), design::QVBtnKind::ghost, [this] { clearFields(); }, controlsBox);
    clear_->setSmall(true);
    controls->addWidget(clear_);
    combinedSwitch_ = new design::QuorvelToggle(QStringLiteral("One combined chart"), true, controlsBox);
    combinedSwitch_->setChecked(state_.combined);
    connect(combinedSwitch_, &QAbstractButton::toggled, this, [this](bool on) { setCombined(on); });
    controls->addWidget(combinedSwitch_);
    linkedSwitch_ = new design::QuorvelToggle(QStringLiteral("Linked cursor"), true, controlsBox);
    linkedSwitch_->setChecked(state_.linked);
    connect(linkedSwitch_, &QAbstractButton::toggled, this, [this](bool on) { setLinked(on); });
    controls->addWidget(linkedSwitch_);
    stack->addWidget(controlsBox);

    chipsBox_ = new QWidget(body_);
    chips_ = new design::FlowLayout(chipsBox_, {5, 6, design::FlowAlignment::Top});
    stack->addWidget(chipsBox_);
    noFields_ = graphLabel(
        QStringLiteral("Add a field to start graphing."), design::type::kCallout, QFont::Normal,
        [] { return design::idleGrey(); }, body_);
    stack->addWidget(noFields_);
    // Beside the chips, where "Add all" put them: below the charts nobody saw it.
    capNote_ = graphLabel(
        QString(), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, body_);
    capNote_->setWordWrap(true);
    stack->addWidget(capNote_);

    failureNote_ = new design::FailureNote(
        QString(), [this] { load(true); }, true, body_);
    failureNote_->setObjectName(QStringLiteral("qv.graphs.failure"));
    stack->addWidget(failureNote_);

    auto* timelineCard = new design::Card(true, body_);
    auto* timelineColumn = new QVBoxLayout(timelineCard);
    timelineColumn->setContentsMargins(0, 0, 0, 0);
    timeline_ = new StateTimelineCard(timelineCard);
    timelineColumn->addWidget(timeline_);
    stack->addWidget(timelineCard);

    auto showWeek = [this] { choosePreset(QString::fromLatin1(fields::kWeekPreset.data())); };
    combined_ = new CombinedChartCard(*cursor_, showWeek, body_);
    stack->addWidget(combined_);
    gridBox_ = new QWidget(body_);
    grid_ = new design::TileGrid(gridBox_, {kTileMinimum, kTileSpacing, true});
    stack->addWidget(gridBox_);

    column->addWidget(body_);
    column->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new design::QuietScrollArea(content, this));

    connect(&model_, &AppModel::selectedCarChanged, this, [this] {
        showState();
        if (isVisible()) loadWhenKeyChanged();
    });
    connect(&model_, &AppModel::latestChanged, this, [this] {
        addAll_->setText(QStringLiteral("Add all ") + QString::number(fields::graphableFields(model_.latest()).size()));
        if (picker_) picker_->setRows(pickerRows());
    });
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        state_.setSettings(accountSettings(model_));
        renderCharts();
    });
    showState();
}

GraphsPage::~GraphsPage() { loader_.cancelAndWait(); }

double GraphsPage::nowSeconds() const { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; }

void GraphsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    state_.reloadSelection(GraphPreferences::fields());
    showState();
    loadWhenKeyChanged();
}

void GraphsPage::loadWhenKeyChanged() {
    const auto car = model_.selectedCar();
    const auto key =
        fields::graphTaskKey(car ? car->vin : std::string(), state_.range(), state_.resolutionMs(), state_.selected());
    if (loadedKey_ == key) return;
    load(false);
}

void GraphsPage::load(bool force, std::function<void()> done) {
    const auto car = model_.selectedCar();
    if (!car) {
        showState();
        if (done) done();
        return;
    }
    if (state_.seed(GraphPreferences::fields(), model_.latest())) showState();
    loadedKey_ = fields::graphTaskKey(car->vin, state_.range(), state_.resolutionMs(), state_.selected());
    const auto window = fields::currentWindow(state_.range(), nowSeconds());
    state_.beginLoad(window);
    state_.clearHistoryFailures();
    run({car->vin, force, !state_.catalog(), window, fields::presetKey(state_.range()), state_.resolutionMs(),
         state_.selected()},
        std::move(done));
}

void GraphsPage::retryField(const std::string& field) {
    const auto car = model_.selectedCar();
    if (!car) return;
    state_.clearHistoryFailure(field);
    renderCharts();
    GraphLoadPlan plan{
        car->vin, true, false, state_.shownWindow(), fields::presetKey(state_.range()), state_.resolutionMs(), {field}};
    plan.needStates = false;
    run(std::move(plan), {});
}

void GraphsPage::run(GraphLoadPlan plan, std::function<void()> done) {
    const int generation = ++generation_;
    QPointer<GraphsPage> self(this);
    // Each answer goes to the main thread, and only while this run is the page's latest.
    auto onMain = [self, generation](std::function<void(GraphsPage&)> apply) {
        handback::onWindowThread([self, generation, apply = std::move(apply)] {
            if (self && self->generation_ == generation) apply(*self);
        });
    };
    GraphDeliveries deliveries{
        [onMain](const FieldsCatalog& catalog) {
            onMain([catalog](GraphsPage& page) {
                page.state_.applyCatalog(catalog);
                page.showState();
            });
        },
        [onMain](const StateHistoryResponse& states) {
            onMain([states](GraphsPage& page) {
                page.state_.applyStates(states);
                page.showState();
            });
        },
        [onMain](const std::string& field, const HistoryResponse& answer) {
            // Read on the worker: the main thread gets the points, not the whole answer.
            auto points =
                answer.points ? fields::chartPointsInServerUnits(*answer.points) : std::vector<fields::ChartPoint>{};
            onMain([field, points = std::move(points)](GraphsPage& page) mutable {
                page.state_.applyServerPoints(field, std::move(points));
                page.renderCharts();
            });
        },
    };
    GraphCacheGate* gate = gate_;
    // The labels as they stand, without the series: the worker never reads the page.
    const auto catalog = state_.catalog();
    const bool wholeRun = plan.needStates;
    loader_.start(
        [plan, gate, deliveries, catalog] {
            return runGraphLoad(plan, *gate, deliveries,
                                [&catalog](const std::string& field) { return fields::fieldTitle(catalog, field); });
        },
        [this, generation, wholeRun](const GraphLoadOutcome& outcome) {
            if (generation == generation_) {
                if (wholeRun) setFailure({}, {});
                for (const auto& [field, error] : outcome.fieldErrors)
                    state_.applyHistoryFailure(field, errorDescription(error, ""));
                // Each field's failure shows on its chart; the rest, and all of them
                // while one chart holds every field, on the page.
                QStringList parts;
                if (outcome.catalogError) parts << QStringLiteral("the field list");
                if (outcome.statesError) parts << QStringLiteral("the state history");
                if (state_.combined)
                    for (const auto& [field, error] : outcome.fieldErrors) parts << fromStd(state_.fieldLabel(field));
                const auto reason = outcome.catalogError  ? outcome.catalogError
                                    : outcome.statesError ? outcome.statesError
                                                          : outcome.firstError;
                if (!parts.isEmpty())
                    setFailure(QStringLiteral("Couldn\u2019t load ") + parts.join(QStringLiteral(", ")),
                               fromStd(errorDescription(reason, "")));
                showState();
            }
        },
        [this](std::exception_ptr error) {
            setFailure(QStringLiteral("Couldn\u2019t load the graphs"), fromStd(errorDescription(error, "")));
            showState();
        },
        std::move(done));  // also for a run another one replaced, or one a session change dropped
}

void GraphsPage::present(const std::optional<FieldsCatalog>& catalog, const std::optional<StateHistoryResponse>& states,
                         const std::map<std::string, HistoryResponse>& histories, const QString& failure,
                         const QString& failureReason, const std::map<std::string, QString>& fieldFailures) {
    const auto car = model_.selectedCar();
    loadedKey_ =
        fields::graphTaskKey(car ? car->vin : std::string(), state_.range(), state_.resolutionMs(), state_.selected());
    state_.beginLoad(fields::currentWindow(state_.range(), nowSeconds()));
    state_.clearHistoryFailures();
    if (catalog) state_.applyCatalog(*catalog);
    if (states) state_.applyStates(*states);
    for (const auto& [field, answer] : histories) state_.applyHistory(field, answer);
    setFailure(failure, failureReason);
    for (const auto& [field, reason] : fieldFailures) state_.applyHistoryFailure(field, reason.toStdString());
    showState();
}

void GraphsPage::selectFields(const std::vector<std::string>& fields) {
    state_.clear();
    for (const auto& field : fields) state_.toggle(field);
    showState();
}

void GraphsPage::storeFields() {
    if (const auto written = GraphPreferences::setFields(state_.selected()); !written)
        setFailure(QStringLiteral("Couldn\u2019t save the chosen fields"), fromStd(written.reason()));
}

void GraphsPage::choosePreset(const QString& preset) {
    state_.setPreset(preset.toStdString());
    GraphPreferences::setPreset(preset.toStdString());
    showState();
    loadWhenKeyChanged();
}

void GraphsPage::chooseResolution(std::int64_t ms) {
    state_.setResolutionMs(ms);
    GraphPreferences::setResolutionMs(ms);
    loadWhenKeyChanged();
}

void GraphsPage::addAll() {
    state_.addAll(model_.latest());
    storeFields();
    showState();
    loadWhenKeyChanged();
    // Fewer than the button's number: say so where it cannot be missed.
    if (const auto& note = state_.capNote()) model_.postNotice({.kind = Notice::Kind::info, .text = *note});
}

void GraphsPage::clearFields() {
    state_.clear();
    storeFields();
    showState();
    loadWhenKeyChanged();
}

void GraphsPage::removeField(const std::string& field) {
    state_.remove(field);
    storeFields();
    showState();
    loadWhenKeyChanged();
}

void GraphsPage::toggleField(const std::string& field) {
    state_.toggle(field);
    storeFields();
    if (picker_) picker_->setRows(pickerRows());
    showState();
    loadWhenKeyChanged();
}

void GraphsPage::setCombined(bool combined) {
    if (combinedSwitch_->isChecked() != combined) combinedSwitch_->setChecked(combined);
    if (state_.combined == combined) return;
    state_.combined = combined;
    cursor_->setDate(std::nullopt);
    GraphPreferences::setCombined(combined);
    showState();
}

void GraphsPage::setLinked(bool linked) {
    if (linkedSwitch_->isChecked() != linked) linkedSwitch_->setChecked(linked);
    if (state_.linked == linked) return;
    state_.linked = linked;
    GraphPreferences::setLinkedCursor(linked);
    renderCharts();
}

std::vector<PickerRow> GraphsPage::pickerRows() const {
    std::vector<PickerRow> rows;
    const auto& chosen = state_.selected();
    for (const auto& field : fields::graphableFields(model_.latest()))
        rows.push_back(
            {field, fromStd(state_.fieldLabel(field)), std::find(chosen.begin(), chosen.end(), field) != chosen.end()});
    return rows;
}

GraphFieldPicker* GraphsPage::openPicker() {
    auto* picker = new GraphFieldPicker([this](const std::string& field) { toggleField(field); });
    picker->setRows(pickerRows());
    picker_ = picker;
    design::presentSheet(this, picker, &GraphFieldPicker::doneRequested);
    return picker;
}

void GraphsPage::showState() {
    const bool hasCar = model_.selectedCar().has_value();
    noCar_->setVisible(!hasCar);
    body_->setVisible(hasCar);
    presets_->setSelection(fromStd(state_.range().preset));
    customRange_->setVisible(state_.range().preset == fields::kCustomPreset);
    addAll_->setText(QStringLiteral("Add all ") + QString::number(fields::graphableFields(model_.latest()).size()));
    clear_->setVisible(!state_.selected().empty());
    linkedSwitch_->setVisible(!state_.combined);
    failureNote_->setVisible(!failure_.isEmpty());
    failureNote_->setTitle(failure_);
    failureNote_->setReason(failureReason_);
    capNote_->setVisible(state_.capNote().has_value());
    capNote_->setSourceText(fromStd(state_.capNote().value_or("")));
    timeline_->setSegments(fields::stateSegments(state_.states(), fields::currentWindow(state_.range(), nowSeconds())));
    renderChips();
    renderCharts();
}

void GraphsPage::renderChips() {
    while (auto* item = chips_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& field : state_.selected())
        chips_->addWidget(new GraphFieldChip(
            fromStd(field), fromStd(state_.fieldLabel(field)), [this, field] { removeField(field); }, chipsBox_));
    chipsBox_->setVisible(!state_.selected().empty());
    noFields_->setVisible(state_.selected().empty());
}

void GraphsPage::renderCharts() {
    const bool showCombined = state_.combined && !state_.selected().empty();
    const bool offerWeek = fields::offerWeek(state_.range(), nowSeconds());
    combined_->setVisible(showCombined);
    gridBox_->setVisible(!showCombined);
    if (showCombined) {
        combined_->setSeries(state_.normSeries(), offerWeek);
        return;
    }
    const auto& selected = state_.selected();
    bool same = charts_.size() == selected.size();
    for (std::size_t i = 0; same && i < selected.size(); ++i) same = charts_[i]->field() == selected[i];
    if (!same) {
        for (auto* chart : charts_) {
            grid_->removeWidget(chart);
            delete chart;
        }
        charts_.clear();
        auto showWeek = [this] { choosePreset(QString::fromLatin1(fields::kWeekPreset.data())); };
        for (std::size_t i = 0; i < selected.size(); ++i) {
            auto* chart = new FieldChartCard(
                *cursor_, showWeek, [this](const std::string& field) { retryField(field); }, gridBox_);
            grid_->addWidget(chart);
            charts_.push_back(chart);
        }
    }
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto& field = selected[i];
        FieldChartInput input;
        input.field = field;
        input.title = fromStd(state_.fieldLabel(field));
        input.unit = state_.unitOf(field);
        if (const auto found = state_.chartSeries().find(field); found != state_.chartSeries().end())
            input.points = &found->second;
        input.revision = state_.seriesRevision(field);
        input.window = state_.shownWindow();
        input.linked = state_.linked;
        input.offerWeek = offerWeek;
        if (const auto failure = state_.historyFailure(field)) input.failure = fromStd(*failure);
        charts_[i]->setInput(input);
    }
}

std::vector<FieldChartCard*> GraphsPage::fieldCharts() const {
    return gridBox_->isHidden() ? std::vector<FieldChartCard*>{} : charts_;
}

QStringList GraphsPage::chipLabels() const {
    QStringList labels;
    for (int i = 0; i < chips_->count(); ++i)
        if (auto* chip = qobject_cast<GraphFieldChip*>(chips_->itemAt(i)->widget())) labels << chip->text();
    return labels;
}

QString GraphsPage::capNoteText() const { return capNote_->isHidden() ? QString() : capNote_->sourceText(); }
QString GraphsPage::failureText() const {
    if (failureNote_->isHidden()) return {};
    return failureReason_.isEmpty() ? failure_ : failure_ + QStringLiteral(": ") + failureReason_;
}

void GraphsPage::setFailure(const QString& title, const QString& reason) {
    failure_ = title;
    failureReason_ = reason;
}
bool GraphsPage::noCarShown() const { return !noCar_->isHidden(); }
bool GraphsPage::linkedSwitchShown() const { return !linkedSwitch_->isHidden(); }
QString GraphsPage::addAllText() const { return addAll_->text(); }

void registerGraphsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::graphs;
    entry.title = QStringLiteral("Graphs");
    entry.symbol = QStringLiteral("chart.xyaxis.line");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_7);
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new GraphsPage(context, parent); };
    entry.refresh =
        refreshOf<GraphsPage>([](GraphsPage& page, RefreshCommand::Done done) { page.load(true, std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
