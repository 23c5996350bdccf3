#pragma once
// A charted field on the graphs page: its colour, its label and a cross, in
// an ink capsule; a click takes the field off the graphs.

#include <QAbstractButton>
#include <functional>

namespace qv::app::pages {

class GraphFieldChip : public QAbstractButton {
    Q_OBJECT
public:
    GraphFieldChip(const QString& field, const QString& label, std::function<void()> onRemove,
                   QWidget* parent = nullptr);
    QString field() const { return field_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QString field_;
};

}  // namespace qv::app::pages
