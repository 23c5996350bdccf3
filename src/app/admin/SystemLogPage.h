#pragma once
// "System log": the server's own recent events ("app", "connectivity",
// "error"), of every car, in the server's order: a severity dot, the name,
// the kind, the time and the detail. The page only reads.

#include <vector>

#include "app/admin/OperationsLook.h"
#include "app/kit/Tones.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/Event.h"

namespace qv::app::pages {

inline constexpr std::int64_t kSystemLogLimit = 150;

// The dot's tone: "critical" red, "warning" amber, anything else blue
// (exact, case-sensitive).
design::QVTone eventSeverityTone(const std::optional<std::string>& severity);

class SystemLogPage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"System log", "list.bullet"};

    explicit SystemLogPage(PageContext& context, QWidget* parent = nullptr);

    void load(std::function<void()> done = {}) override;
    // What a load brought, or why it failed.
    void present(std::vector<AppEvent> events);
    void loadFailed(const QString& reason);
    const std::vector<AppEvent>& events() const { return events_; }

private:
    void rebuild();

    std::vector<AppEvent> events_;
    bool loaded_ = false;
    TaskRunner loader_{this};
};

}  // namespace qv::app::pages
