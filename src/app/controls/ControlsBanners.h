#pragma once
// The banners above the controls: why commands cannot go for this car (the
// demo, a view-only share, no Tesla account or no command scope), and a
// virtual key the car has not paired yet.

#include <QWidget>
#include <string>

#include "app/services/commands/CommandRules.h"

namespace qv::app::pages {

class ControlsBanners : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        commands::CommandAccess who;
        bool unpaired = false;  // the server says the car has not paired our key
        std::string keyDomain;  // the server's virtual key domain, "" when none
    };
    explicit ControlsBanners(const Inputs& inputs, QWidget* parent = nullptr);
    // What banners of these inputs show, as a key (see ShownKey); "": none.
    static std::string shown(const Inputs& inputs);

signals:
    void teslaSettingsRequested();
};

}  // namespace qv::app::pages
