#pragma once
// The section where the app is reached from outside the window: the intents
// that ask about a car or command it from the command line or the session
// bus, and the links that open a page, pick a car or prepare one of its
// commands, as a launcher, a keyboard shortcut or a script hands them to the
// system. The selected car's VIN fills the link examples.

#include <QWidget>

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
}

// The intents' command-line examples, in order, each with what a member would say.
struct IntentExample {
    QString command;
    QString phrase;
};
QList<IntentExample> intentExamples();
// The link examples, in order, for a car's VIN (a placeholder without a car).
QStringList desktopLinkExamples(const QString& vin);

class DesktopLinksCard : public QWidget {
    Q_OBJECT
public:
    DesktopLinksCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    // The commands and links shown, in order.
    QStringList examples() const;

private:
    void refill();

    AppModel& model_;
    QWidget* rows_;
};

}  // namespace qv::app::pages
