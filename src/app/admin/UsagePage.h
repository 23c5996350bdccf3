#pragma once
// "API & AI usage": the month's Tesla API calls and their cost before
// and after the monthly credit, per member, the streamed signals per car, and
// the assistant's questions and tokens per member, all from the server's one
// report. A failed refresh keeps the last report and adds an error line.

#include <optional>

#include "app/admin/OperationsLook.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/ApiUsage.h"

namespace qv::design {
class QVBtn;
}

namespace qv::app::pages {

class UsagePage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"API & AI usage", "chart.xyaxis.line"};

    explicit UsagePage(PageContext& context, QWidget* parent = nullptr);

    // A second call while one runs does nothing.
    void load(std::function<void()> done = {}) override;
    // What a load brought, or why it failed.
    void present(ApiUsage report);
    void loadFailed(const QString& reason);
    const std::optional<ApiUsage>& usage() const { return usage_; }
    bool loading() const { return loader_.isRunning(); }

private:
    void rebuild();

    std::optional<ApiUsage> usage_;
    TaskRunner loader_{this};
    design::QVBtn* refresh_ = nullptr;
};

}  // namespace qv::app::pages
