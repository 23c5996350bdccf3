#pragma once
// "Storage": the history the server holds, for its administrators. How
// large the database is; how finely readings are kept while a car drives,
// charges or stands and after how many days they go (saved together with
// the access log's retention); each car's share, searched and sorted; the
// deletion of history by age for one car or every car, and of the access
// log, each after a confirmation. Every outcome is told in the note at the
// foot of the page for 3 s, while the other buttons wait.

#include <QPointer>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/admin/OperationsLook.h"
#include "app/admin/StorageRules.h"
#include "app/kit/AlertSheet.h"
#include "app/model/DelayClock.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/Storage.h"

namespace qv::design {
class PopUpButton;
class QVBadge;
class QVBtn;
class QuorvelToggle;
class SearchField;
class Stepper;
class SymbolView;
}  // namespace qv::design

namespace qv::app::pages {

class StoragePage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr double kNoteSeconds = 3;

    static constexpr AdminPageName kName{"Storage", "internaldrive"};

    explicit StoragePage(PageContext& context, QWidget* parent = nullptr);

    // Reads the report again; the floors and retentions start from the
    // server's values only at the first load.
    void load(std::function<void()> done = {}) override;
    // Shows a report as a load brings it (none: there is none to show).
    void present(std::optional<StorageReport> report);
    // A report that could not be read: none shown, and the line over the
    // cards says why, so that "0 B" and no cars do not read as an empty
    // database. The floors still start from the settings.
    void loadFailed(const QString& reason);
    // Tests step time with a clock of their own.
    void setClock(DelayClock& clock) { clock_ = &clock; }

    const std::optional<StorageReport>& report() const { return report_; }
    const storage::Floors& floors() const { return floors_; }
    bool busy() const { return busy_; }
    QString note() const;
    bool noteIsError() const { return noteIsError_; }
    design::AlertSheet* confirmation() const { return confirm_; }

    // The member's hands on the page.
    void setFloors(const storage::Floors& floors);
    void save();
    void setSearch(const QString& text);
    void setSort(const std::string& key, bool ascending);
    void askClearHistory(const std::string& keep, const std::string& vin);
    void askClearAccessLog(const std::string& keep);
    // The car names the list shows, in order.
    QStringList listedCars() const;

private:
    void buildFloorsCard();
    void buildCarsCard();
    void buildHistoryCard();
    void buildAccessCard();
    void showReport();
    void showFloors();
    void showCars();
    void showAccessLog();
    void clearHistory();
    void clearAccessLog();
    void showNote(const QString& text, bool isError);
    // `prefix` and why a change failed, or that the server may still carry it
    // out.
    void showWriteFailure(const std::string& prefix, std::exception_ptr error);
    void setBusy(bool busy);

    DelayClock* clock_;
    TimerDelayClock ownClock_{this};
    std::optional<StorageReport> report_;
    storage::Floors floors_;
    bool hydrated_ = false;
    bool busy_ = false;
    std::string keep_ = "year";
    std::string pruneVin_;
    std::string accessKeep_ = "quarter";
    QString search_;
    std::string sortKey_ = "bytes";
    bool sortAsc_ = false;
    std::optional<QString> note_;
    bool noteIsError_ = false;

    design::QVBadge* size_ = nullptr;
    design::PopUpButton* drivePicker_ = nullptr;
    design::PopUpButton* chargePicker_ = nullptr;
    design::PopUpButton* parkedPicker_ = nullptr;
    design::Stepper* retention_ = nullptr;
    design::QVBtn* saveButton_ = nullptr;
    QWidget* carsCard_ = nullptr;
    design::StyledLabel* carsTitle_ = nullptr;
    QVBoxLayout* carRows_ = nullptr;
    design::PopUpButton* keepPicker_ = nullptr;
    design::PopUpButton* vinPicker_ = nullptr;
    design::QVBtn* clearHistoryButton_ = nullptr;
    QVBoxLayout* accessFigures_ = nullptr;
    design::Stepper* accessDays_ = nullptr;
    design::PopUpButton* accessKeepPicker_ = nullptr;
    design::QVBtn* clearAccessButton_ = nullptr;
    QWidget* noteRow_ = nullptr;
    design::SymbolView* noteSymbol_ = nullptr;
    design::StyledLabel* noteText_ = nullptr;
    QPointer<design::AlertSheet> confirm_;
    TaskRunner loader_{this};
    TaskGroup actions_{this};
};

}  // namespace qv::app::pages
