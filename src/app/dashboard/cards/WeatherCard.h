#pragma once
// The weather card: the condition with its symbol and temperature, the sun
// and solar figures, the rain outlook, and sunrise and sunset.

#include <QPointer>

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/WeatherCardModel.h"

namespace qv::app::pages {

class WeatherCard : public ContextCard {
    Q_OBJECT
public:
    explicit WeatherCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const WeatherCardView& view);
    const WeatherCardView& view() const { return view_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The condition never pushes the card wider than it is.
    void fitHeadline();

    WeatherCardView view_;
    QPointer<QWidget> main_;
    bool laidOut_ = false;
};

}  // namespace qv::app::pages
