#include "app/shell/TopBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SetShown.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"
#include "app/page/RefreshCommand.h"
#include "app/shell/PageChromeButton.h"
#include "app/shell/Router.h"
#include "app/shell/ShellNotices.h"
#include "app/shell/TopBarLogic.h"
#include "app/shell/TopBarParts.h"

namespace qv::app::shell {

namespace {
using namespace qv::design;

constexpr int kTopBarSpacing = 10;
constexpr int kTopBarPadX = 16;
constexpr int kPadTop = 2;
constexpr int kPadBottom = 14;
constexpr int kTitleMinHeight = 44;
constexpr int kChipSpacing = 6;
constexpr int kControlSpacing = 7;
constexpr qreal kGreetingSize = design::type::kNote;
constexpr qreal kTopBarActionHeight = 28;

const QString kWake = QStringLiteral("wake");
const QString kRefresh = QStringLiteral("refresh");

// Chips scroll sideways; a plain wheel turn scrolls them too.
class ChipScroller : public QScrollArea {
public:
    explicit ChipScroller(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
        event->accept();
    }
};

Color hairline() { return design::divider(); }
}  // namespace

TopBar::TopBar(AppModel& model, Router& router, QWidget* parent)
    : QWidget(parent), model_(model), router_(router), data_(model, this) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTopBarPadX, kPadTop, kTopBarPadX, kPadBottom);
    row->setSpacing(kTopBarSpacing);

    auto* title = new QWidget(this);
    title->setMinimumHeight(kTitleMinHeight);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    greeting_ = new StyledLabel(
        {}, [] { return TextStyle{themedFont(FontDesign::Default, kGreetingSize, QFont::Normal)}; },
        [] { return idleGrey(); }, title);
    greeting_->setWordWrap(true);
    greeting_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(greeting_, 1);
    chipScroller_ = new ChipScroller(title);
    chipRow_ = new QWidget;
    chipRow_->setAutoFillBackground(false);
    chipLayout_ = new QHBoxLayout(chipRow_);
    // Room at the ends for a chip's focus ring, which the scrolling view would cut.
    chipLayout_->setContentsMargins(design::FocusRing::outset(), 0, design::FocusRing::outset(), 0);
    chipLayout_->setSpacing(kChipSpacing);
    chipLayout_->addStretch(1);
    chipScroller_->setWidget(chipRow_);
    chipScroller_->setFixedHeight(kTitleMinHeight);  // one chip with its padding
    titleLayout->addWidget(chipScroller_, 1);
    row->addWidget(title, 1);

    pageRefresh_ = new QVBtn(
        QString::fromUtf8(RefreshCommand::kLabel.data(), RefreshCommand::kLabel.size()), QVBtnKind::plain,
        [this] {
            if (RefreshCommand* command = pageRefreshSource_ ? pageRefreshSource_() : nullptr) command->trigger();
        },
        this);
    pageRefresh_->setObjectName(QStringLiteral("qv.pageRefresh"));
    // The window's own "Refresh" (the server's) stands beside it: this one is
    // the page's circular arrow, its words in the tooltip.
    pageRefresh_->setSymbolOnly(QStringLiteral("arrow.clockwise"));
    pageRefresh_->setSmall(true);
    pageRefresh_->setVisualHeight(kTopBarActionHeight);
    pageRefresh_->setToolTip(QString::fromUtf8(RefreshCommand::kToolTip.data(), RefreshCommand::kToolTip.size()));
    pageRefresh_->hide();
    row->addWidget(pageRefresh_, 0, Qt::AlignVCenter);

    controls_ = new QWidget(this);
    controls_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* group = new QHBoxLayout(controls_);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(kControlSpacing);
    wake_ = new QVBtn(
        QStringLiteral("Wake & read"), QVBtnKind::plain, [this] { wakeAndRead(); }, controls_);
    refresh_ = new QVBtn(
        QStringLiteral("Refresh"), QVBtnKind::primary, [this] { refresh(); }, controls_);
    for (QVBtn* button : {wake_, refresh_}) {
        button->setSmall(true);
        button->setVisualHeight(kTopBarActionHeight);
        group->addWidget(button);
    }
    search_ = new SearchButton(controls_);
    group->addWidget(search_);
    connect(search_, &QAbstractButton::clicked, this, [this] { router_.setShowSearch(true); });
    row->addWidget(controls_, 0, Qt::AlignVCenter);

    connect(&model_, &AppModel::summaryChanged, this, &TopBar::followCars);
    connect(&model_, &AppModel::selectedCarChanged, this, &TopBar::followSelection);
    connect(&model_, &AppModel::serverUnreachableChanged, this, &TopBar::followReachability);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] { update(); });
    followCars();
}

TopBar::~TopBar() = default;

std::vector<CarChip*> TopBar::chips() const { return chips_; }

void TopBar::setReduceTransparency(bool reduce) {
    reduceTransparency_ = reduce;
    update();
}

void TopBar::followCars() {
    const auto cars = model_.vehicles();
    greeting_->setSourceText(QString::fromStdString(greetingText(model_.summary())));
    design::setShown(greeting_, cars.empty());
    design::setShown(chipScroller_, !cars.empty());

    // Chips are keyed by VIN: a chip whose car stays is kept and updated.
    std::vector<CarChip*> next;
    for (const Vehicle& car : cars) {
        auto found =
            std::find_if(chips_.begin(), chips_.end(), [&](CarChip* chip) { return chip && chip->vin() == car.vin; });
        CarChip* chip = nullptr;
        if (found != chips_.end()) {
            chip = *found;
            *found = nullptr;
            chip->setCar(car);
        } else {
            chip = new CarChip(car, chipRow_);
            chip->setOffline(model_.serverUnreachable());
            const std::string vin = car.vin;
            connect(chip, &QAbstractButton::clicked, this, [this, vin] { chipClicked(vin); });
        }
        next.push_back(chip);
    }
    for (CarChip* gone : chips_) {
        if (gone) gone->deleteLater();
    }
    chips_ = std::move(next);
    for (int i = 0; i < static_cast<int>(chips_.size()); ++i) {
        chipLayout_->removeWidget(chips_[i]);
        chipLayout_->insertWidget(i, chips_[i]);
        design::setShown(chips_[i], true);
    }
    followSelection();
}

void TopBar::followReachability() {
    // Without an answer from the server, no car's state is known to be live.
    for (CarChip* chip : chips_) chip->setOffline(model_.serverUnreachable());
}

void TopBar::followSelection() {
    const auto selected = model_.selectedCar();
    for (CarChip* chip : chips_) chip->setSelected(selected && selected->vin == chip->vin());
    design::setShown(controls_, showsControls(model_.summary(), selected));
}

void TopBar::chipClicked(const std::string& vin) {
    const auto selected = model_.selectedCar();
    if (selected && selected->vin == vin) return;
    model_.selectCar(vin);
    followSelection();
}

void TopBar::setBusy(std::optional<QString> busy) {
    busy_ = std::move(busy);
    wake_->setBusy(busy_ == kWake);
    refresh_->setBusy(busy_ == kRefresh);
    wake_->setActionEnabled(!busy_);
    refresh_->setActionEnabled(!busy_);
}

void TopBar::finishAction(bool reloaded) {
    if (reloaded) emit ShellNotices::instance().userRefresh();
    setBusy(std::nullopt);
}

void TopBar::wakeAndRead() {
    if (busy_) return;
    const auto car = model_.selectedCar();
    if (!car) return;
    setBusy(kWake);
    data_.wakeAndRead(car->vin, [this](bool reloaded) {
        // A failure is on the state line already; a success says what came back.
        if (reloaded) model_.postNotice({.kind = Notice::Kind::info, .text = wakeResultText(model_.selectedCar())});
        finishAction(reloaded);
    });
}

void TopBar::refresh() {
    if (busy_) return;
    setBusy(kRefresh);
    data_.requestServerRefresh([this](bool reloaded) { finishAction(reloaded); });
}

void TopBar::setPageRefreshSource(std::function<RefreshCommand*()> source) {
    pageRefreshSource_ = std::move(source);
    followPageRefresh();
}

void TopBar::followPageRefresh() {
    RefreshCommand* command = pageRefreshSource_ ? pageRefreshSource_() : nullptr;
    const bool shown = command && command->isShown();
    pageRefresh_->setVisible(shown);
    if (!shown) return;
    pageRefresh_->setBusy(command->isRunning());
    pageRefresh_->setActionEnabled(command->isEnabled());
}

void TopBar::paintEvent(QPaintEvent*) {
    if (!reduceTransparency_) return;
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), hairline().resolved());
}

}  // namespace qv::app::shell
