#pragma once
// The weather card: the condition with its symbol and temperature, the sun
// and solar figures, the rain outlook, and sunrise and sunset.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/WeatherCardModel.h"

namespace qv::app::pages {

class WeatherCard : public DashCard {
    Q_OBJECT
public:
    explicit WeatherCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const WeatherCardView& view);
    const WeatherCardView& view() const { return view_; }

private:
    WeatherCardView view_;
    bool laidOut_ = false;
};

}  // namespace qv::app::pages
