#pragma once
// Every car of the account with what identifies it (VIN, model, firmware),
// when the server last read it, how its data reaches the server and what
// state it is in; above them the way to the battery's "when new" baseline of
// the selected car.

#include <QWidget>

class QVBoxLayout;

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
};

}  // namespace qv::app::pages
