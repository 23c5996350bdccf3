#pragma once
// The car's last full snapshot in a sheet over the data page, as pretty JSON
// with sorted keys. Values of members named as tokens, secrets or passwords
// stay hidden until the member presses "Show".

#include <optional>

#include "app/data/DataLook.h"
#include "app/model/Tasks.h"
#include "core/model/FieldHistory.h"

class QPlainTextEdit;

namespace qv::app {
class AppModel;
}
namespace qv::design {
class FailureNote;
class QVBtn;
}  // namespace qv::design

namespace qv::app::pages {

class RawDataSheet : public DataSheetFrame {
    Q_OBJECT
public:
    explicit RawDataSheet(AppModel& model, QWidget* parent = nullptr);

    // Shows a snapshot as if it had been loaded (tests, the gallery).
    void showSnapshot(const std::optional<LatestRaw>& raw);
    bool loading() const { return loading_; }
    QString shownText() const;
    bool revealShown() const;
    void setRevealed(bool revealed);
    QString failureText() const;
    bool emptyShown() const;

private:
    void load();
    void render();

    AppModel& model_;
    std::optional<LatestRaw> raw_;
    bool loading_ = true;
    bool revealed_ = false;
    TaskRunner loader_;
    QWidget* spinner_ = nullptr;
    design::StyledLabel* empty_ = nullptr;
    design::FailureNote* failure_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    design::QVBtn* reveal_ = nullptr;
};

}  // namespace qv::app::pages
