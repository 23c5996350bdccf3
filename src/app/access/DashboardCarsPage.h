#pragma once
// "Cars on my dashboard": the server's cars, with a switch for each other
// member's car that puts it in the administrator's own car list and alerts.
// Own cars are listed but locked. One change is saved at a time; after it the
// car list and the page are read again, so a switch shows what the server says.
// A change runs to its end when the page goes; its outcome is then a notice.

#include <optional>

#include "app/access/AccessLook.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/Access.h"

class QVBoxLayout;

namespace qv::app::pages {

class DashboardCarsPage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"Cars on my dashboard", "car"};

    explicit DashboardCarsPage(PageContext& context, QWidget* parent = nullptr);

    void load(std::function<void()> done = {});
    // Shows an answer as a load brings it; a failure as its text.
    void present(const AccessResponse& answer);
    // `title`: in place of the failure's own (an outcome not known yet).
    void presentFailure(const QString& text, const std::optional<QString>& title = std::nullopt);
    void setShown(const AccessVehicle& car, bool shown);

    bool loaded() const { return loaded_; }
    // A change is being saved (and the page read again after it).
    bool saving() const;
    const std::vector<AccessVehicle>& cars() const { return cars_; }

private:
    void show();

    std::vector<AccessVehicle> cars_;
    bool loaded_ = false;
    bool shownSaving_ = false;
    design::StyledLabel* status_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    TaskRunner loader_{this};
};

}  // namespace qv::app::pages
