#pragma once
// The Automations page: the selected car's automations as cards with their
// counts, search and status filter, the saved places, and the sheets that
// create, edit and remove both. The server stores and runs the rules; the
// page shows them and sends the member's changes, then reloads from the
// server.

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/automations/AutomationList.h"
#include "app/automations/AutomationSentence.h"
#include "app/automations/EditorFieldGroups.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"
#include "core/model/Automation.h"
#include "core/model/FieldHistory.h"

class QVBoxLayout;

namespace qv::design {
class StyledLabel;
class SearchField;
class Segment;
class SummaryRow;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class AutomationCard;
class AutomationEditor;
class PlaceEditor;
class ToastRow;

class AutomationsPage : public Page {
    Q_OBJECT
public:
    explicit AutomationsPage(PageContext& context, QWidget* parent = nullptr);

    // The automations and the field catalogue of the selected car, through
    // the cache (`force`: from the server); `done` runs when both ended, or
    // when the load that took this one's place ended.
    void load(bool force, std::function<void()> done = {});
    // The field catalogue again, from the server (the editor's "Retry").
    void loadCatalog();
    // A catalogue that arrived, or the text of one that failed; an open
    // editor follows either.
    void presentCatalog(const std::optional<FieldsCatalog>& catalog, const QString& error);
    QString catalogError() const { return catalogError_; }
    // The VIN of the selected car; empty without one.
    std::string shownVin() const;
    // What the server sent with an automation beyond its record.
    Automation::Object otherKeysOf(const Automation& automation) const;
    // Shows an answer handed over from elsewhere (the gallery's samples).
    void present(const AutomationsResponse& answer, const std::optional<FieldsCatalog>& catalog = std::nullopt);
    void presentError(const QString& text);
    void showToast(const QString& text, bool isError);

    void setQuery(const QString& query);
    void setStatus(StatusFilter status);

    AutomationEditor* openEditor(const std::optional<Automation>& automation);
    PlaceEditor* openPlaceEditor(const std::optional<Place>& place);
    void askToDelete(const Automation& automation);
    void askToRemove(const Place& place);
    void setEnabled(const Automation& automation, bool enabled);
    void runNow(const Automation& automation);

    const std::optional<AutomationsResponse>& data() const { return data_; }
    FieldGroups fieldGroups() const;
    std::vector<AutomationCard*> cards() const;
    QString toastText() const;
    bool toastIsError() const;
    QString stateText() const;  // the row above the cards ("No vehicle selected", the empty state), or empty
    QString footerText() const;
    QStringList placeRowTitles() const;
    QString loadError() const { return loadError_; }
    bool loading() const { return loader_.isRunning(); }
    // Changes sent and not yet answered.
    int changesRunning() const { return changes_.runningCount(); }
    QWidget* scrollArea() const { return scroll_; }

signals:
    // Every report of a change, also one that a later report covers at once.
    void toastShown(const QString& text, bool isError);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the page reads of the car list.
    struct SummaryShown {
        std::optional<std::string> vin;
        std::optional<ServerSettings> settings;
        bool operator==(const SummaryShown&) const = default;
    };
    SummaryShown summaryShown() const;
    void rebuild();
    void rebuildCards();
    void rebuildPlaces();
    void loadEnded();
    AutomationCard* makeCard(const Automation& automation, const SentenceSources& sources, double nowMs);
    void afterChange(const QString& toast);
    void failedChange(const QString& prefix, std::exception_ptr error);
    // A change got no answer in time: the list is read again once the server
    // answers.
    void rereadOnAnswer();
    std::vector<std::string> latestNames() const;

    AppModel& model_;
    PageContext& context_;
    std::optional<AutomationsResponse> data_;
    SummaryShown summaryShown_;
    std::map<std::int64_t, Automation::Object> otherKeys_;
    std::optional<FieldsCatalog> catalog_;
    std::string loadedVin_;
    QString loadError_;
    QString catalogError_;
    QPointer<AutomationEditor> editor_;
    QString query_;
    StatusFilter status_ = StatusFilter::all;
    int toastSerial_ = 0;
    std::vector<std::function<void()>> loadWaiters_;
    bool loadForced_ = false;

    design::SummaryRow* counts_;
    design::SearchField* search_;
    design::Segment* statusPicker_;
    design::StyledLabel* footer_;
    design::StyledLabel* stateTitle_;
    design::StyledLabel* stateText_;
    QWidget* createOne_;
    QWidget* stateRow_;
    design::StyledLabel* noMatch_;
    QVBoxLayout* cards_;
    QWidget* placesSection_;
    design::StyledLabel* placeCount_;
    QVBoxLayout* places_;
    QWidget* scroll_;
    ToastRow* toast_;
    TaskRunner loader_{this};
    TaskRunner catalogLoader_{this};
    // Each change (a switch, a run, a removal) is its own task: a second one
    // never cancels the first.
    TaskGroup changes_{this};
};

void registerAutomationsPage(PageRegistry& registry);

}  // namespace qv::app::pages
