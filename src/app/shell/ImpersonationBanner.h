#pragma once
// The slim strip across the top of the detail column while an administrator
// views the application as another member. It names the member and offers
// "Return to admin", which ends that session on the server and runs the
// model's start-up step again. It shows and hides itself with the model's
// summary: present exactly while the summary carries "impersonated_by" (an
// empty text counts).
//
//   │ 14  ◉ 10 Viewing as someone@example.com  ⟷  Return to admin  14 │   8 above and below

#include <QAbstractButton>
#include <QWidget>

#include "app/services/ImpersonationService.h"

namespace qv::app {
class AppModel;
}

namespace qv::design {
class StyledLabel;
}

namespace qv::app::shell {

class ImpersonationBanner : public QWidget {
    Q_OBJECT
public:
    explicit ImpersonationBanner(qv::app::AppModel& model, QWidget* parent = nullptr);
    ~ImpersonationBanner() override;

    // "Viewing as " and the member's e-mail ("user" without one).
    QString text() const;
    QAbstractButton* returnButton() const { return returnButton_; }

    // Ends the session on the server, then runs the start-up step whatever
    // the answer. Each click is its own task: the button has no busy state.
    void returnToAdmin();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    qv::app::AppModel& model_;
    design::StyledLabel* label_;
    QAbstractButton* returnButton_;
    ImpersonationService stops_;
};

}  // namespace qv::app::shell
