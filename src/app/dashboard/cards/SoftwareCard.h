#pragma once
// The software card: the installed version, the pending update with its
// progress and buttons, and the first release note. "Install now" asks
// first, naming the car.

#include <QPointer>

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/SoftwareCardModel.h"
#include "app/kit/AlertSheet.h"

namespace qv::app::pages {

class SoftwareCard : public ContextCard {
    Q_OBJECT
public:
    explicit SoftwareCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const SoftwareCardView& view);
    const SoftwareCardView& view() const { return view_; }
    // Who installs and what is sent once the member agrees.
    void setCarName(const std::string& name) { carName_ = name; }
    void setSender(std::function<void(const std::string&, std::map<std::string, JSONValue>)> send) {
        send_ = std::move(send);
    }
    // "Install now": the question first; the command only on its confirmation.
    void askToInstall();
    design::AlertSheet* installQuestionSheet() const { return question_; }

private:
    void layOut();

    SoftwareCardView view_;
    bool laidOut_ = false;
    std::string carName_;
    std::function<void(const std::string&, std::map<std::string, JSONValue>)> send_;
    QPointer<design::AlertSheet> question_;
};

}  // namespace qv::app::pages
