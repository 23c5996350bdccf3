#include "app/access/DashboardCarsPage.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/access/AccessTexts.h"
#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/AccessServer.h"

namespace qv::app::pages {
namespace {

namespace type = design::type;
QString carsText(const std::string& value) { return QString::fromStdString(value); }

// One save at a time, whichever page started it: the model's group runs it
// to its end when the page goes.
constexpr const char* kSaveKey = "dashboardCars.save";
constexpr const char* kFailureTitle = "Could not update dashboard cars";

// The save, and the page read again after it, as one task: the toggles
// stay locked until what the server says now is known.
struct SaveOutcome {
    std::optional<AccessResponse> page;
    std::exception_ptr reloadError;
};

SaveOutcome saveThenRead(const std::string& vin, bool shown) {
    accessserver::setDashboardCarShown(vin, shown);
    SaveOutcome outcome;
    try {
        outcome.page = accessserver::fetchAccess();
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        outcome.reloadError = std::current_exception();
    }
    return outcome;
}

}  // namespace

DashboardCarsPage::DashboardCarsPage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.dashboardCars"), kName, parent) {
    // The page shows its own progress and failures inside its cards.
    stateSlot()->showContent();
    QVBoxLayout* inside = nullptr;
    cards()->addWidget(access::card(inside));
    status_ = access::text(
        QStringLiteral("Loading cars\u2026"), type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, true);
    status_->setObjectName(QStringLiteral("qv.dashboardCars.status"));
    inside->addWidget(status_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(10);
    inside->addLayout(rows_);
    cards()->addWidget(access::text(
        QStringLiteral(
            "Your Tesla cars appear automatically. Add other users\u2019 cars to include them in your car list "
            "and alerts on web, iOS and Mac. This choice is personal to your admin account."),
        type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, true));
    // A save started here, or on an earlier visit, locks the toggles until it settles.
    connect(&model_.actions(), &TaskGroup::changed, this, [this] {
        if (saving() != shownSaving_) show();
    });
}

bool DashboardCarsPage::saving() const { return model_.actions().isRunning(kSaveKey); }

void DashboardCarsPage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    stateSlot()->showContent();
    loader_.start(
        [] { return accessserver::fetchAccess(); }, [this](AccessResponse answer) { present(answer); },
        [this](std::exception_ptr error) { presentFailure(carsText(errorDescription(error, "Please try again."))); },
        std::move(done));
}

void DashboardCarsPage::present(const AccessResponse& answer) {
    cars_ = answer.vehicles.value_or(std::vector<AccessVehicle>{});
    loaded_ = true;
    show();
}

void DashboardCarsPage::presentFailure(const QString& text, const std::optional<QString>& title) {
    // The rows stay as they were; the failure says why, with its own OK.
    design::AlertSheet::open(this,
                             {title.value_or(QString::fromLatin1(kFailureTitle)),
                              text.isEmpty() && !title ? QStringLiteral("Please try again.") : text,
                              {},
                              {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                             QStringLiteral("qv.dashboardCars.failure"));
    if (!loaded_) {
        status_->setSourceText(QStringLiteral("Couldn\u2019t load the cars. ") + text);
        status_->setColorSource([] { return design::paletteRed(); });
    }
}

void DashboardCarsPage::setShown(const AccessVehicle& car, bool shown) {
    QPointer<DashboardCarsPage> self(this);
    AppModel* model = &model_;
    const std::string name = car.name.value_or(car.vin);
    // Where the member is no longer on the page, the outcome is a notice.
    const auto away = [self] { return !self || !self->isVisible(); };
    model_.actions().startOnce(
        kSaveKey, [vin = car.vin, shown] { return saveThenRead(vin, shown); },
        [self, model, away, name, shown](SaveOutcome outcome) {
            model->reloadSummary();
            if (away())
                model->postNotice({Notice::Kind::info, name + (shown ? " now shows on your dashboard."
                                                                     : " no longer shows on your dashboard.")});
            if (!self) return;
            if (outcome.page) return self->present(*outcome.page);
            if (!away()) self->presentFailure(carsText(errorDescription(outcome.reloadError, "Please try again.")));
        },
        [self, model, away](std::exception_ptr error) {
            const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
            // The server may still make the change: the list tells, once it
            // answers.
            if (outcome.unknown()) {
                if (self) rereadWhenServerAnswers(*model, self.data(), [self] { self->load(); });
                if (away()) return model->postNotice({Notice::Kind::info, outcome.title(kFailureTitle)});
                return self->presentFailure({}, carsText(outcome.title(kFailureTitle)));
            }
            if (away()) {
                model->postNotice({Notice::Kind::failure, kFailureTitle, outcome.reason()});
                return;
            }
            self->presentFailure(carsText(outcome.reason()));
        });
}

void DashboardCarsPage::show() {
    status_->setColorSource([] { return design::idleGrey(); });
    status_->setSourceText(loaded_ ? QStringLiteral("No cars connected yet.") : QStringLiteral("Loading cars\u2026"));
    status_->setVisible(!loaded_ || cars_.empty());
    shownSaving_ = saving();
    design::clearLayout(rows_);
    for (const auto& car : cars_) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("qv.dashboardCars.car"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* words = new QWidget;
        auto* lines = new QVBoxLayout(words);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(3);
        lines->addWidget(access::text(carsText(car.name.value_or(car.vin)), type::kBody, QFont::Normal,
                                      [] { return design::titleInk(); }));
        lines->addWidget(access::text(carsText(access::dashboardCarLine(car)), type::kCaption, QFont::Normal,
                                      [] { return design::idleGrey(); }));
        line->addWidget(words, 1);
        auto* toggle = new design::QuorvelToggle(carsText(car.name.value_or(car.vin)), false);
        toggle->setChecked(car.dashboard_shown.value_or(false));
        toggle->setEnabled(!access::dashboardToggleLocked(car, shownSaving_));
        // After the switch's own signal: the rows are built again under it.
        connect(toggle, &QAbstractButton::toggled, this, [this, car](bool on) {
            QMetaObject::invokeMethod(
                this, [this, car, on] { setShown(car, on); }, Qt::QueuedConnection);
        });
        line->addWidget(toggle);
        rows_->addWidget(row);
    }
}

}  // namespace qv::app::pages
