#pragma once
// "Access & sharing": for every car on the server, the members who may use it
// and its share links. An administrator gives a member view or control
// access, stops a member's access and deletes a link (each after a
// question), copies or passes on a link, and opens the car's share sheet.
// Every change is one request followed by a reload of the page; it runs to
// its end when the page goes, and says how it ended where the member is.

#include <optional>

#include "app/access/AccessLook.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/Access.h"

class QVBoxLayout;

namespace qv::app::pages {

class AccessPage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"Access & sharing", "lock.shield"};

    explicit AccessPage(PageContext& context, QWidget* parent = nullptr);

    void load(std::function<void()> done = {});
    // Shows an answer (none: the load failed) as a load brings it.
    void present(std::optional<AccessResponse> data);
    const std::optional<AccessResponse>& data() const { return data_; }

    // The member's hands on the page.
    void grant(const std::string& vin, std::int64_t userId, const std::string& level);
    void askRevoke(const std::string& vin, const AccessGrant& grant);
    void askDeleteLink(const std::string& token);
    void openShareSheet(const std::string& vin);
    // The headings of the cars shown, in order.
    QStringList carHeadings() const;

private:
    // `doneText`: the notice of a change that ended after the member left.
    void mutate(std::function<void()> work, std::string doneText);
    void show();
    QWidget* carSection(const AccessVehicle& car);

    std::optional<AccessResponse> data_;
    bool reloadAfterChange_ = false;
    QVBoxLayout* cars_ = nullptr;
    TaskRunner loader_{this};
};

}  // namespace qv::app::pages
