#pragma once
// The Diagnosis page: the selected car's health in one column of cards — the
// header with its badges, the live-telemetry prompt or the hero, the thermal
// map, the battery, pack, drivetrain and power cards, thirty days of trends,
// tyres, alerts, the history cards, recent alerts and service facts. Two
// loads keyed by the car (its recent alerts and its history) run when the
// page shows, again every minute, and are dropped when the car changes.
// The cards follow the readings in place: a card is made when it first
// appears and removed when it goes, and a reading sets new figures on the
// cards shown.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/diagnosis/RecentAlerts.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"
#include "core/model/DiagnosisHistory.h"

class QVBoxLayout;

namespace qv::design {
class EntranceGate;
class Stagger;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
class RebuildWhenShown;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class HealthHero;
class RecentAlertsCard;
class ServiceCard;

class DiagnosisPage : public Page {
    Q_OBJECT
public:
    DiagnosisPage(PageContext& context, QWidget* parent = nullptr);

    // Each load asks the server only when its cached answer is too old, or `force`.
    void loadRecentAlerts(bool keepExpanded, bool force, std::function<void()> done = {});
    void loadHistory(bool force, std::function<void()> done = {});
    // The model, then both loads, forced; `done` when all three ended.
    void refreshAll(std::function<void()> done);

    // Shows a history handed over from elsewhere (the gallery's samples).
    void presentHistory(std::optional<DiagnosisHistory> history, std::optional<QString> error = std::nullopt);
    void presentAlerts(const std::vector<AppEvent>& events, double nowMs);
    // Shows the page as it stands while the history is on its way.
    void presentLoading();

    const std::optional<DiagnosisHistory>& history() const { return history_; }
    const RecentAlerts& recentAlerts() const { return alerts_; }
    // The titles of the cards shown, top to bottom.
    QStringList cardTitles() const;
    QString historyError() const { return historyError_.value_or(QString()); }
    bool historyLoading() const { return historyLoading_; }

    // The entrance: the blocks fade in one after another, the ring sweeps and
    // the bricks rise, once the history is at hand (or after a short wait).
    // Tests and reduced motion start settled; the gallery asks for it.
    bool appeared() const { return appeared_; }
    void showSettled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A block of the column above the recent alerts, known by its key while it is shown.
    struct Block {
        std::string key;
        QPointer<QWidget> widget;
    };
    void carChanged();
    // Sets what the model and the loads hold now on the cards; makes the
    // cards that came and removes those that went.
    void refreshSections();
    template <class W, class Make>
    W* place(std::vector<Block>& next, const std::string& key, Make make, bool* made = nullptr);
    void dropSections();
    void setHistory(std::optional<DiagnosisHistory> history);
    void rebuildAlertList();
    std::optional<std::string> selectedVin() const;
    void setAppeared(bool appeared);
    void stagger(QWidget* block, int position);

    AppModel& model_;
    PageContext& context_;
    QVBoxLayout* sections_;
    RecentAlertsCard* recentCard_ = nullptr;
    QVBoxLayout* tail_;
    std::vector<Block> blocks_;
    ServiceCard* service_ = nullptr;
    RecentAlerts alerts_;
    std::optional<DiagnosisHistory> history_;
    int historyGeneration_ = 0;  // counts the histories shown, to tell one from the next
    std::optional<QString> historyError_;
    bool historyLoading_ = false;
    TaskRunner alertsTask_{this};
    TaskRunner historyTask_{this};
    QTimer poll_;
    bool refreshQueued_ = false;
    bool shownDriving_ = false;  // whether the car drove at the last refresh
    bool shownAnalyze_ = false;  // whether the alert rows offer "Analyze"
    bool moves_ = false;
    bool appeared_ = true;
    design::EntranceGate* entrance_ = nullptr;
    std::vector<QPointer<design::Stagger>> staggers_;
    QPointer<HealthHero> hero_;
    QPointer<design::Stagger> recentStagger_;
    RebuildWhenShown* rebuilds_ = nullptr;  // set before the first refresh
};

void registerDiagnosisPage(PageRegistry& registry);

}  // namespace qv::app::pages
