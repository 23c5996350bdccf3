#pragma once
// One permission's card: its title with a symbol, the explanation, and the
// button in its look (Enable, Waiting…, Enabled) or the note when refused.

#include "app/intro/IntroLocation.h"
#include "app/intro/IntroPanel.h"

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class IntroPill;

class IntroPermissionCard : public IntroPanel {
    Q_OBJECT
public:
    IntroPermissionCard(const QString& title, const QString& symbol, const QString& explanation,
                        const QString& buttonId, QWidget* parent = nullptr);

    // `waiting`: a request runs (the button says so and waits).
    void setLook(PermissionLook look, bool waiting = false);
    IntroPill* button() const { return button_; }
    bool showsNote() const;
    QString noteText() const;
    // Why the permission is not there, where that is not the member's own
    // choice: instead of the usual note on system settings when refused,
    // under the button otherwise (empty: nothing to say).
    void setReason(const QString& why);

signals:
    void enableClicked();

private:
    void showNote();

    IntroPill* button_;
    design::StyledLabel* note_;
    PermissionLook look_ = PermissionLook::offered;
    bool waiting_ = false;
    QString reason_;
};

}  // namespace qv::app::pages
