#pragma once
// The media card: what the car plays, how far, and the transport and volume
// controls when the member may use them.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/MediaCardModel.h"

namespace qv::app::pages {

class MediaCard : public ContextCard {
    Q_OBJECT
public:
    explicit MediaCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const MediaCardView& view);
    const MediaCardView& view() const { return view_; }
    void setSender(std::function<void(const std::string& command)> send) { send_ = std::move(send); }

private:
    QWidget* button(const MediaButton& button);

    MediaCardView view_;
    bool laidOut_ = false;
    std::function<void(const std::string&)> send_;
};

}  // namespace qv::app::pages
