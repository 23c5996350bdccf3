#pragma once
// The alerts page's small map: minor and main streets, the route drawn up to
// `drawn`, a green dot at its start and a red one at its end once the route
// is nearly complete. Drawn from proportions only: no map data.

#include <QWidget>

namespace qv::app::pages {

class IntroMapPanel : public QWidget {
    Q_OBJECT
public:
    explicit IntroMapPanel(QWidget* parent = nullptr);

    void setDrawn(double drawn);
    double drawn() const { return drawn_; }
    void setPanelHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double drawn_ = 0;
};

}  // namespace qv::app::pages
