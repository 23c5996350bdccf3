#pragma once
// The section where the app is reached from outside the window: the links
// that open a page, pick a car or prepare one of its commands, as a launcher,
// a keyboard shortcut or a script hands them to the system. What it shows is
// what the app answers today; the selected car's VIN fills the car examples.

#include <QWidget>

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
}

// The examples, in order, for a car's VIN (a placeholder without a car).
QStringList desktopLinkExamples(const QString& vin);

class DesktopLinksCard : public QWidget {
    Q_OBJECT
public:
    DesktopLinksCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    QStringList examples() const;

private:
    void refill();

    AppModel& model_;
    QWidget* rows_;
};

}  // namespace qv::app::pages
