#pragma once
// A row of labels that acts as one plain button: the labels let clicks
// through, the row shows its press and calls `clicked`.

#include <QAbstractButton>

class QHBoxLayout;

namespace qv::app::pages::access {

class TapRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapRow(QWidget* parent = nullptr);
    QHBoxLayout* line() const { return line_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* line_;
};

}  // namespace qv::app::pages::access
