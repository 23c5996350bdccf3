#pragma once
// The "Virtual key" section: every car with its key state (paired, not
// paired, unknown) and, where the key is missing, the maker's pairing link;
// "Check again" asks the server to check with the maker, then reloads the
// car list so the new states show.

#include <QWidget>

#include "app/services/SettingsAccountServer.h"

class QVBoxLayout;

namespace qv::design {
class QVBtn;
}

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
class SettingsSaver;
}  // namespace settings

// "paired", "not paired" or "unknown".
QString keyStateText(std::optional<bool> keyPaired);

class VirtualKeyCard : public QWidget {
    Q_OBJECT
public:
    VirtualKeyCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    design::QVBtn* checkButton() const { return check_; }
    bool checking() const { return checking_; }
    void checkAgain();

private:
    void rebuild();

    AppModel& model_;
    settings::SettingsSaver& saver_;
    SettingsAccountServer account_;
    QVBoxLayout* cars_;
    design::QVBtn* check_;
    bool checking_ = false;
};

}  // namespace qv::app::pages
