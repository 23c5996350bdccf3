#pragma once
// The theme page's "Auto" row: follow the desktop's light or dark scheme.
// Drawn in the current appearance; a 2-point accent border while chosen.

#include <QAbstractButton>

namespace qv::app::pages {

class IntroAutoRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit IntroAutoRow(QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
};

}  // namespace qv::app::pages
