#pragma once
// Anti Mold per car: the switch, and while it is on how long to wait after a
// drive, how long to run and with which air; "Run now" or "Stop"; the last
// run. Every change goes to the car's own endpoint at once, and the row shows
// what the server answers, never the change in advance. Usable only on cars
// the member may control.

#include <QWidget>
#include <map>
#include <string>

#include "core/model/Car.h"
#include "core/model/Lenient.h"

class QVBoxLayout;

namespace qv::app::pages::settings {
struct SettingsCardContext;
}

namespace qv::app::pages {

class AntiMoldCard : public QWidget {
    Q_OBJECT
public:
    AntiMoldCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    // One car's change; the reply takes the row's place.
    void change(const std::string& vin, std::map<std::string, JSONValue> patch);
    // Starts a run, or stops the one under way, then reloads the list.
    void runOrStop(const std::string& vin, bool running);

private:
    void rebuild();
    QWidget* row(const AntiMoldStatus& car);
    void reloadList();

    settings::SettingsCardContext& context_;
    QVBoxLayout* rows_;
};

}  // namespace qv::app::pages
