#include "app/dashboard/DashboardPage.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

#include "app/dashboard/DashCards.h"
#include "app/dashboard/DriveStripView.h"
#include "app/dashboard/HeroViews.h"
#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/ScrollAnchor.h"
#include "app/design/Spacing.h"
#include "app/design/Stagger.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/handback/WindowThread.h"
#include "app/kit/CardTitle.h"
#include "app/kit/ChargeCurrentModel.h"
#include "app/kit/LayoutEditor.h"
#include "app/kit/Placeholders.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/VirtualKeyPrompt.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/DashboardData.h"
#include "app/services/Units.h"
#include "app/services/UserRefresh.h"
#include "app/services/commands/CommandRunner.h"
#include "app/shared/ShareSheet.h"
#include "app/startup/FirstFrame.h"

namespace qv::app::pages {

namespace {

using design::FontDesign;
namespace type = design::type;

constexpr int kRowGap = 12;
constexpr int kEntranceWaitMs = 900;
constexpr double kStaggerStep = 0.02;

double nowMs() {
    return double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// The header's stand-in while nothing can be shown: a photo block beside a
// ring, a title, a line and three badges.
class HeaderSkeleton : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {600, 120 + 12 + 30 + 12 + 12 + 12 + 24}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::wellFill()));
        const design::Appearance look = design::currentAppearance();
        const qreal pad = look == design::Appearance::Space ? 14 : 2;
        const qreal radius = look == design::Appearance::Space ? 16 : look == design::Appearance::Art ? 10 : 15;
        const qreal w = width() - 2 * pad;
        painter.drawRoundedRect(QRectF(pad, 6, std::max(0.0, w - 118), 120), radius, radius);
        painter.drawEllipse(QRectF(pad + w - 108, 12, 108, 108));
        qreal y = 138;
        painter.setBrush(QColor(design::trackFill()));
        painter.drawRoundedRect(QRectF(pad, y, 210, 30), 6, 6);
        y += 42;
        painter.drawRoundedRect(QRectF(pad, y, 260, 12), 4, 4);
        y += 24;
        qreal x = pad;
        for (const qreal badge : {74.0, 96.0, 62.0}) {
            painter.drawRoundedRect(QRectF(x, y, badge, 24), 8, 8);
            x += badge + 6;
        }
    }
};

// A card of the catalogue whose full content comes with the card set: its
// frame, its title and a short line.
QWidget* placeholderCard(const CardEntry& entry, QWidget* parent) {
    auto* card = new CardFrame(parent);
    card->setObjectName(QString::fromUtf8(entry.id.data(), int(entry.id.size())));
    auto* column = card->column();
    column->setSpacing(kRowGap);
    column->addWidget(
        new design::QVCardTitle(QString::fromUtf8(entry.title.data(), int(entry.title.size())), std::nullopt, card));
    auto* line = new design::StyledLabel(
        QStringLiteral("This card's readings arrive in a coming version."),
        [] {
            return design::TextStyle{design::themedFont(FontDesign::Default, type::kFootnote, QFont::Normal), 0, false};
        },
        [] { return design::idleGrey(); }, card);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    column->addWidget(line);
    return card;
}

}  // namespace

// Timers of the page's event loop for the quick controls' pending commit.

DashboardPage::DashboardPage(PageContext& context, QWidget* parent)
    : Page(parent), model_(context.model), context_(context), clock_(std::make_unique<TimerDelayClock>(this)) {
    setObjectName(QStringLiteral("dashboardPage"));
    QuickControls::Hooks hooks;
    hooks.latest = [this] { return model_.latest() ? &*model_.latest() : nullptr; };
    hooks.fahrenheit = [this] { return Units(model_).temperatureUnit() == "F"; };
    hooks.send = [this](const QuickSend& send) {
        // The commit's own car: never another one the member moved to since.
        if (!model_.selectedCar() || model_.selectedCar()->vin != send.vin) return;
        sendCommand(send.command, send.arguments, send.label);
    };
    hooks.showUndoToast = [this](const std::string& text, std::function<void()> undo) {
        postingUndoToast_ = true;
        model_.postNotice({.kind = Notice::Kind::info,
                           .text = text,
                           .detail = {},
                           .lasting = false,
                           .actionTitle = "Undo",
                           .action = std::move(undo),
                           .seconds = QuickControls::kCommitDelaySeconds});
        postingUndoToast_ = false;
    };
    hooks.clearToast = [this] { model_.withdrawNotice(); };
    hooks.changed = [this] {
        if (cardHub_) cardHub_->announceControls();
    };
    quick_ = std::make_unique<QuickControls>(*clock_, std::move(hooks));
    // The window shows one notice at a time: any other one posted since takes
    // the slot, and the pending change's end must not take that one away.
    connect(&model_, &AppModel::noticePosted, this, [this] {
        if (!postingUndoToast_) quick_->toastReplaced();
    });
    DashCardHub::Hooks cardHooks;
    cardHooks.canSendCommands = [this] { return mayCommandSelectedCar(); };
    // A change that could never be sent is not announced either.
    cardHooks.commitChargeLimit = [this](double percent) {
        if (mayCommandSelectedCar()) quick_->commitChargeLimit(percent, currentOwner());
    };
    cardHooks.commitChargeAmps = [this](double amps) {
        if (mayCommandSelectedCar()) quick_->commitChargeAmps(amps, currentOwner());
    };
    cardHooks.commitCabinTemp = [this](double celsius) {
        if (mayCommandSelectedCar()) quick_->commitCabinTemp(celsius, currentOwner());
    };
    cardHooks.send = [this](const std::string& command, std::map<std::string, JSONValue> arguments,
                            std::optional<std::string> label) { sendCommand(command, std::move(arguments), label); };
    cardHooks.openPage = [this](const QString& pageId) { context_.openPage(pageId); };
    cardHooks.openSettings = [this](const QString& anchor) { context_.openSettings(anchor); };
    cardHub_ = new DashCardHub(model_, quick_.get(), std::move(cardHooks), this);

    column_ = new QWidget;
    rows_ = design::pageColumn(column_, design::spacing::kHeroPageInsets);
    rows_->setSpacing(kRowGap);

    header_ = new QWidget(column_);
    auto* header = new QVBoxLayout(header_);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(kRowGap);
    banner_ = new ToneBanner(header_);
    error_ = new LastErrorCard(header_);
    keyBarSlot_ = new QVBoxLayout;
    keyBarSlot_->setContentsMargins(0, 0, 0, 0);
    hero_ = new HeroPanel(model_, header_);
    header->addWidget(banner_);
    header->addWidget(error_);
    header->addLayout(keyBarSlot_);
    header->addWidget(hero_);
    rows_->addWidget(header_);
    auto* heroStagger = new design::Stagger(hero_, 0, true);
    staggers_.push_back(heroStagger);

    cards_ = new QWidget(column_);
    cardRows_ = new QVBoxLayout(cards_);
    cardRows_->setContentsMargins(0, 0, 0, 0);
    cardRows_->setSpacing(kRowGap);
    rows_->addWidget(cards_);
    rows_->addStretch(1);

    // The column takes the view's width; its rows fit themselves to it.
    for (QWidget* row : {static_cast<QWidget*>(hero_), header_, cards_})
        row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll_ = new design::QuietScrollArea(column_, this);
    // The strip, the banners and the cards come and go with the readings:
    // what the member looks at stays under the pointer meanwhile.
    anchor_ = scroll_->anchor();
    anchor_->addNotice(banner_);
    anchor_->addNotice(error_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    connect(hero_, &HeroPanel::editRequested, this, &DashboardPage::openLayoutEditor);
    connect(hero_, &HeroPanel::shareRequested, this, [this] {
        if (const auto car = model_.selectedCar()) ShareSheet::open(this, model_, car->vin);
    });

    // Everything the page shows follows the model, once it is seen.
    rebuilds_ = new RebuildWhenShown(this, [this] { rebuild(); });
    rebuilds_->followChanges(model_);
    for (auto signal : {&AppModel::summaryChanged, &AppModel::latestChanged, &AppModel::batteryChanged,
                        &AppModel::drivingChanged, &AppModel::extrasChanged, &AppModel::lastErrorChanged,
                        &AppModel::apiOKChanged, &AppModel::serverUnreachableChanged})
        connect(&model_, signal, rebuilds_, &RebuildWhenShown::request);
    connect(&model_, &AppModel::latestChanged, this, [this] {
        const Latest* latest = model_.latest() ? &*model_.latest() : nullptr;
        quick_->carLimitChanged(latest ? latest->number("ChargeLimitSoc") : std::nullopt);
        quick_->carTempChanged(latest ? latest->number("HvacLeftTemperatureRequest") : std::nullopt);
        quick_->carAmpsChanged(design::requestedChargeAmps(latest));
        if (latest && !appeared_) {
            appeared_ = true;
            rebuilds_->request();
        }
    });
    connect(&model_, &AppModel::selectedCarChanged, this, [this] {
        quick_->ownerChanged(currentOwner());
        loadSideData(false);
        rebuilds_->request();  // the header names the new car (its key bar)
    });
    connect(&model_, &AppModel::sessionEpochChanged, this, [this] { quick_->ownerChanged(currentOwner()); });
    // A model refresh keeps the side data current, but a value the member
    // chose stays: only a load of the car seeds the controls.
    connect(&model_, &AppModel::refreshEnded, this, [this] { loadSideData(false, false); });
    // The window's "Wake & read" and "Refresh" read fresh data past the cache.
    connect(&UserRefresh::instance(), &UserRefresh::reloaded, this, [this] { loadSideData(true); });
    // Made with the car's values at hand, the page shows them at once.
    appeared_ = model_.latest().has_value();
    rebuild();
}

DashboardPage::~DashboardPage() = default;

CommitOwner DashboardPage::currentOwner() const {
    const auto car = model_.selectedCar();
    return CommitOwner{car ? car->vin : std::string(), model_.sessionEpoch()};
}

bool DashboardPage::showsLoadingPlaceholder() const {
    return !model_.latest() && !model_.lastError() && (!appeared_ || !model_.summary());
}

void DashboardPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (model_.latest()) appeared_ = true;
    // Without the car's values the page still shows after a short wait,
    // once the car list is known.
    QTimer::singleShot(appeared_ ? 0 : kEntranceWaitMs, this, [this] {
        if (appeared_) return rebuild();
        appeared_ = true;
        rebuild();
    });
    loadSideData(false);
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    hero_->setPageWidth(width());
}

// The placeholder and the live drive strip are made the first time they
// show: a start from the cache, with the car parked, needs neither.
void DashboardPage::showSkeleton() {
    if (!skeleton_) {
        skeleton_ = new QWidget(column_);
        skeleton_->setAccessibleName(QStringLiteral("Loading your car"));
        auto* skeleton = new QVBoxLayout(skeleton_);
        skeleton->setContentsMargins(0, 0, 0, 0);
        skeleton->setSpacing(kRowGap);
        skeleton->addWidget(new HeaderSkeleton(skeleton_));
        for (const int rowsOfCard : {4, 3, 2}) skeleton->addWidget(new design::SkeletonCard(rowsOfCard, skeleton_));
        new design::SkeletonPulse(skeleton_);
        rows_->insertWidget(rows_->indexOf(header_), skeleton_);
    }
    skeleton_->show();
}

DriveStripView* DashboardPage::showStrip() {
    if (!strip_) {
        strip_ = new DriveStripView(model_, header_);
        strip_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* header = static_cast<QVBoxLayout*>(header_->layout());
        header->insertWidget(header->indexOf(hero_), strip_);
        connect(strip_, &DriveStripView::fullScreenRequested, this, [this] { context_.openPage(pageid::driving); });
        connect(strip_, &DriveStripView::clicked, this, [this] { context_.openPage(pageid::drives); });
    }
    strip_->show();
    return strip_;
}

void DashboardPage::rebuild() {
    if (rebuilds_) rebuilds_->rebuilt();
    const bool loading = showsLoadingPlaceholder();
    if (loading)
        showSkeleton();
    else if (skeleton_)
        skeleton_->hide();
    header_->setVisible(!loading);
    cards_->setVisible(!loading);
    if (loading) return;
    refreshHeader();
    rebuildCards();
    for (auto* stagger : staggers_) stagger->setShown(appeared_);
}

void DashboardPage::refreshHeader() {
    const auto banner =
        connectionBanner(model_.isAdmin(), model_.summary() ? &*model_.summary() : nullptr, model_.apiOK());
    banner_->setVisible(banner.has_value());
    if (banner) banner_->setBanner(*banner);
    error_->setVisible(model_.lastError().has_value());
    if (model_.lastError()) error_->setText(QString::fromStdString(*model_.lastError()));

    // The key bar names the selected car: another car, or a new name or
    // domain, gets a bar of its own; a paired car none.
    const auto car = model_.selectedCar();
    std::optional<std::pair<std::string, std::string>> keyBarFor;
    if (showsKeyBar(car ? &*car : nullptr))
        keyBarFor.emplace(keyBarCarName(*car),
                          model_.summary() ? model_.summary()->virtualKeyDomain(std::nullopt) : std::string());
    if (keyBar_ && keyBarFor != keyBarFor_) {
        keyBar_->hide();
        keyBarSlot_->removeWidget(keyBar_);
        keyBar_->deleteLater();
        keyBar_ = nullptr;
    }
    if (keyBarFor && !keyBar_) {
        keyBar_ = new design::KeyBar(QString::fromStdString(keyBarFor->first),
                                     QString::fromStdString(keyBarFor->second), header_);
        connect(keyBar_, &design::KeyBar::checkAgain, this, [this] { model_.refresh(0); });
        keyBarSlot_->addWidget(keyBar_);
        anchor_->addNotice(keyBar_);
    }
    keyBarFor_ = keyBarFor;

    const bool driving = model_.driving() && model_.driving()->driving.value_or(false);
    if (driving)
        showStrip()->refresh();
    else if (strip_)
        strip_->hide();
    hero_->setPageWidth(layoutWidth());
    hero_->refresh();
}

std::vector<std::string> DashboardPage::shownCardIds() const { return cardIds_; }

int DashboardPage::layoutWidth() const {
    // Never laid out yet (made before the window shows): the window's width,
    // which the page's can only be less than.
    if (testAttribute(Qt::WA_Resized) || !window() || window() == this) return width();
    return window()->width();
}

int DashboardPage::shortestHeaderHeight() const {
    const int widest = window() ? window()->width() : width();
    return header_->hasHeightForWidth() ? header_->heightForWidth(widest) : header_->sizeHint().height();
}

void DashboardPage::rebuildCards() {
    const auto& summary = model_.summary();
    const std::optional<DashboardLayout> layout =
        summary && summary->settings ? summary->settings->dashboard_layout : std::nullopt;
    CardInputs inputs;
    inputs.latest = model_.latest() ? &*model_.latest() : nullptr;
    inputs.battery = model_.battery() ? &*model_.battery() : nullptr;
    inputs.driving = model_.driving() ? &*model_.driving() : nullptr;
    inputs.summary = summary ? &*summary : nullptr;
    inputs.isAdmin = model_.isAdmin();
    // Rows of another car never count for this one.
    const auto car = model_.selectedCar();
    const bool sideIsThisCar = car && side_.vin == car->vin;
    inputs.hasRecentDrives = sideIsThisCar && !side_.drives.empty();
    inputs.hasRecentCharges = sideIsThisCar && !side_.charges.empty();

    // A card that draws nothing still takes its place in the entrance: the
    // delays follow the visible list, not the cards drawn.
    std::vector<std::string> shown;
    std::vector<std::size_t> places;
    const auto visible = visibleCardIds(layout);
    for (std::size_t place = 0; place < visible.size(); ++place)
        if (cardShown(visible[place], inputs)) {
            shown.push_back(visible[place]);
            places.push_back(place);
        }
    // The same cards follow the readings on their own; the last drive's is told here.
    if (shown == cardIds_ && places == cardPlaces_ && !cardsHeld_) {
        if (lastDrive_) lastDrive_->setDriving(inputs.driving, nowMs());
        return;
    }
    cardIds_ = shown;
    cardPlaces_ = places;
    // The cards that stay keep their widgets and only change places; a card
    // that goes is hidden and freed later, never while a queued show or a
    // layout pass may still reach it.
    for (auto it = cardHolders_.begin(); it != cardHolders_.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) != shown.end()) {
            ++it;
            continue;
        }
        cardRows_->removeWidget(it->second.holder);
        it->second.holder->hide();
        it->second.holder->deleteLater();
        it = cardHolders_.erase(it);
    }
    staggers_.resize(1);
    // While the program starts, only the cards the first frame can reach are
    // made: the window's height less the header's, which comes first. The
    // header is measured at the window's width, where it is never taller than
    // at the page's. The rest follow right after that frame.
    const int reach = startup::startingUp() && window() ? window()->height() - shortestHeaderHeight()
                                                        : std::numeric_limits<int>::max();
    int made = 0;
    const bool wasHeld = cardsHeld_;
    cardsHeld_ = false;
    for (std::size_t position = 0; position < shown.size(); ++position) {
        auto found = cardHolders_.find(shown[position]);
        if (found == cardHolders_.end()) {
            if (made >= reach) {
                cardsHeld_ = true;
                break;
            }
            found = cardHolders_.emplace(shown[position], makeCardHolder(shown[position], inputs)).first;
        }
        found->second.stagger->setDelay(double(places[position]) * kStaggerStep);
        found->second.stagger->setShown(appeared_);
        QWidget* holder = found->second.holder;
        if (reach != std::numeric_limits<int>::max()) made += holder->sizeHint().height();
        if (cardRows_->indexOf(holder) != int(position)) {
            cardRows_->removeWidget(holder);
            cardRows_->insertWidget(int(position), holder);
        }
        staggers_.push_back(found->second.stagger);
    }
    if (lastDrive_) lastDrive_->setDriving(inputs.driving, nowMs());
    if (cardsHeld_ && !wasHeld)
        startup::afterFirstFrame([self = QPointer<DashboardPage>(this)] {
            if (self && self->cardsHeld_) self->rebuild();
        });
}

DashboardPage::CardHolder DashboardPage::makeCardHolder(const std::string& id, const CardInputs& inputs) {
    const CardEntry* entry = findCard(id);
    // The entrance moves a plain holder: the card keeps its own layers. The
    // card is made inside it, so that no card ever changes parents.
    auto* holder = new QWidget(cards_);
    holder->setObjectName(QStringLiteral("qv.dashCard.") + QString::fromStdString(id));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* card = nullptr;
    if (entry->id == "driving") {
        auto* frame = new CardFrame(holder);
        auto* view = new LastDriveView(frame);
        view->setDriving(inputs.driving, nowMs());
        lastDrive_ = view;
        frame->column()->addWidget(view);
        card = frame;
    } else if (!(card = makeDashCard(entry->id, *cardHub_, holder))) {
        card = placeholderCard(*entry, holder);
    }
    holderLayout->addWidget(card);
    // Its delay and its entrance follow from its place in the list.
    return {holder, new design::Stagger(holder, 0, true)};
}

void DashboardPage::loadSideData(bool force, bool seedControls) {
    const auto car = model_.selectedCar();
    if (!car) return;
    if (seedControls) quick_->seed();
    const std::string vin = car->vin;
    const int epoch = model_.sessionEpoch();
    // A forced load that a plain one replaces for the same car stays forced:
    // the member's Refresh must not end in the cached value.
    if (sideRunner_.isRunning() && sideForcedFor_ == vin) force = true;
    sideForcedFor_ = force ? vin : std::string();
    QPointer<DashboardPage> self(this);
    // The cache hands values over on the worker; each goes to the main thread.
    sideRunner_.start(
        [vin, force, self] {
            DashboardData::load(vin, force, nowMs(), [self](const SideData& value) {
                handback::onWindowThread([self, value] {
                    if (self) self->applySideData(value);
                });
            });
        },
        [] {}, [](std::exception_ptr) {},
        [this] {
            if (!sideRunner_.isRunning()) sideForcedFor_.clear();
        });
    (void)epoch;
}

void DashboardPage::applySideData(const SideData& data) {
    const auto car = model_.selectedCar();
    // Side data of a car no longer selected is dropped, never shown.
    if (!car || data.vin != car->vin) return;
    side_ = data;
    cardHub_->setSide(data);
    rebuilds_->request();
}

void DashboardPage::refreshAll(std::function<void()> done) {
    QPointer<DashboardPage> self(this);
    model_.refresh(0, [self, done] {
        if (self) self->loadSideData(true);
        if (done) done();
    });
}

bool DashboardPage::mayCommandSelectedCar() const {
    const auto vin = model_.selectedVIN();
    return vin && !commands::CommandRunner::of(model_).refusalFor(*vin);
}

void DashboardPage::sendCommand(const std::string& command, std::map<std::string, JSONValue> arguments,
                                std::optional<std::string> label) {
    const auto vin = model_.selectedVIN();
    if (!vin) return;
    commands::CommandRunner::of(model_).run(
        commands::carCommand(*vin, command, std::move(arguments), label.value_or(std::string())),
        commands::CommandCaller::dashboard);
}

QWidget* DashboardPage::bannerView() const { return banner_->isVisibleTo(header_) ? banner_ : nullptr; }

QString DashboardPage::lastErrorText() const { return error_->isVisibleTo(header_) ? error_->text() : QString(); }

bool DashboardPage::keyBarShown() const { return keyBar_ && !keyBar_->isHidden(); }

QString DashboardPage::keyBarCarShown() const {
    return keyBarShown() && keyBarFor_ ? QString::fromStdString(keyBarFor_->first) : QString();
}

void DashboardPage::openLayoutEditor() {
    const auto car = model_.selectedCar();
    const auto& summary = model_.summary();
    const std::optional<DashboardLayout> layout =
        summary && summary->settings ? summary->settings->dashboard_layout : std::nullopt;
    const auto hidden = layoutStartHidden(layout);
    design::LayoutEditorModel editorModel(layoutEditorItems(car && car->streaming.value_or(false)),
                                          layoutStartOrder(layout), {hidden.begin(), hidden.end()}, catalogueIds(), {});
    QPointer<DashboardPage> self(this);
    auto* editor = new design::LayoutEditor(
        QStringLiteral("Dashboard layout"),
        QStringLiteral("Show, hide and drag cards into order. Saved for every device."), std::move(editorModel),
        [self](std::vector<std::string> order, std::set<std::string> hiddenIds, std::function<void(std::string)> done) {
            if (!self) return;
            // A save is an action: nothing started later cancels it. The
            // sheet hears how it ended, also when a session change dropped
            // the answer.
            auto answered = std::make_shared<bool>(false);
            const bool started = self->actions_.startOnce(
                "layout",
                [order, hiddenIds] {
                    DashboardData::saveLayout(order, {hiddenIds.begin(), hiddenIds.end()});
                },
                [self, done, answered] {
                    *answered = true;
                    done({});
                    if (self) self->model_.refresh(0);
                },
                [done, answered](std::exception_ptr error) {
                    *answered = true;
                    done(errorDescription(error, "Please try again."));
                },
                [done, answered] {
                    if (!*answered) done("No answer came. Please try again.");
                });
            if (!started) done("The layout before this one is still being saved. Please try again in a moment.");
        });
    auto* sheet = new design::SheetLayer(this, editor);
    connect(editor, &design::LayoutEditor::saved, sheet, &design::SheetLayer::close);
    connect(sheet, &design::SheetLayer::dismissRequested, sheet, &design::SheetLayer::close);
    sheet->present();
}

void registerDashboardPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::dashboard;
    entry.title = QStringLiteral("Dashboard");
    entry.symbol = QStringLiteral("gauge.with.needle");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_1);
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new DashboardPage(context, parent); };
    entry.refresh = refreshOf<DashboardPage>(
        [](DashboardPage& page, RefreshCommand::Done done) { page.refreshAll(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
