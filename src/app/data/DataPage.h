#pragma once
// Every field the selected car reports or the server's catalogue describes,
// with its latest value live from the model: search, a category menu, "Only
// fields with data", a sheet per field and the raw snapshot.
//
// A reading changes the texts of the rows it touches: a row is made when its
// field is listed and removed when it no longer is, so that the scroll
// position, keyboard focus and an open sheet stay while the car drives.

#include <map>
#include <optional>
#include <string>

#include "app/model/Tasks.h"
#include "app/page/Page.h"
#include "core/fields/FieldListing.h"
#include "core/fields/FieldUnits.h"
#include "core/model/FieldHistory.h"

class QVBoxLayout;

namespace qv::design {
class FailureNote;
class PopUpButton;
class QVBtn;
class QVChip;
class SearchField;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
class RebuildWhenShown;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class FieldDetailSheet;
class FieldRowButton;
class RawDataSheet;
struct FieldRowTexts;

class DataPage : public Page {
    Q_OBJECT
public:
    DataPage(PageContext& context, QWidget* parent = nullptr);

    void accept(const PageRequest& request) override;
    void load(bool force, std::function<void()> done = {});
    AppModel& model() const { return model_; }

    // Hands a catalogue or a failure over as if loaded (tests, the gallery).
    void presentCatalog(const std::optional<FieldsCatalog>& catalog);
    void presentFailure(const QString& text);

    const fields::FieldFilter& filter() const { return filter_; }
    void setQuery(const QString& query);
    void setCategory(const std::optional<std::string>& category);
    void setOnlyWithData(bool only);
    QString countLine() const;
    QStringList categoryItems() const;
    std::vector<FieldRowButton*> rows() const;
    bool emptyShown() const;
    QString failureText() const;
    QString snapshotText() const;

    FieldDetailSheet* openDetail(const std::string& field);
    RawDataSheet* openRaw();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Brings every figure up to date, in the widgets there are.
    void rebuild();
    // The several signals one reading arrives by become one rebuild, on the loop's next turn.
    void followModel();
    void placeRows(const std::vector<FieldRowButton*>& order);
    FieldRowButton* makeRow(const FieldRowTexts& texts);
    void rebuildCategories();

    AppModel& model_;
    std::optional<FieldsCatalog> catalog_;
    fields::FieldFilter filter_;
    QString failure_;
    TaskRunner loader_;
    RebuildWhenShown* rebuilds_ = nullptr;  // set before the first rebuild
    bool followQueued_ = false;
    fields::UnitPreferences shownUnits_;            // the car list's part the values are written in
    std::map<std::string, FieldRowButton*> rowOf_;  // by field name; the layout holds them in listing order

    design::SearchField* search_ = nullptr;
    design::PopUpButton* categories_ = nullptr;
    design::QVChip* onlyWithData_ = nullptr;
    design::StyledLabel* count_ = nullptr;
    design::FailureNote* failureNote_ = nullptr;
    QWidget* empty_ = nullptr;  // "No matching fields." with its padding
    QVBoxLayout* rows_ = nullptr;
    design::StyledLabel* snapshotAge_ = nullptr;
    design::QVBtn* snapshotButton_ = nullptr;
    design::StyledLabel* snapshotNote_ = nullptr;
    design::StyledLabel* noSnapshot_ = nullptr;
};

void registerDataPage(PageRegistry& registry);

}  // namespace qv::app::pages
