#pragma once
// Every car of the account with what identifies it (VIN, model, firmware),
// when the server last read it, how its data reaches the server and what
// state it is in, and for a car the member may manage the button that
// removes it; above them the way to the battery's "when new" baseline of the
// selected car.

#include <QPointer>
#include <QWidget>
#include <map>

class QVBoxLayout;

namespace qv::app {
class CarRemovalButton;
}

namespace qv::app::pages::settings {
struct SettingsCardContext;
}

namespace qv::app::pages {

class VehiclesCard : public QWidget {
    Q_OBJECT
public:
    VehiclesCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    // The baseline sheet for the selected car (whatever rows are shown).
    void openBaseline();

private:
    void rebuild();

    settings::SettingsCardContext& context_;
    QVBoxLayout* rows_;
    std::map<QString, QPointer<CarRemovalButton>> removals_;  // by VIN
};

}  // namespace qv::app::pages
