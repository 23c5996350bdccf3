#pragma once
// The notification plan picker under the alerts page's texts: three plans
// in one card and a footnote. A pick is stored at once and, while a member
// is signed in, handed to the model to send.

#include <vector>

#include "app/intro/IntroPiece.h"
#include "app/intro/IntroPlans.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class IntroPlanRow;

class IntroPlanPicker : public IntroPiece {
    Q_OBJECT
public:
    IntroPlanPicker(IntroPlanChoice choice, QWidget* parent = nullptr);
    // The picker of the application: the model's sign-in and its sending.
    static IntroPlanChoice choiceFor(AppModel& model);

    const IntroPlanChoice& choice() const { return choice_; }
    const std::vector<IntroPlanRow*>& rows() const { return rows_; }
    void setTight(bool tight) override;

private:
    void showPicked();

    IntroPlanChoice choice_;
    std::vector<IntroPlanRow*> rows_;
};

}  // namespace qv::app::pages
