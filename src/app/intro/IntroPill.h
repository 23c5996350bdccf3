#pragma once
// A permission card's button: the symbol and the text in the accent colour
// on a faint accent capsule, as wide as the card and at least 44 high.

#include <QAbstractButton>

namespace qv::app::pages {

class IntroPill : public QAbstractButton {
    Q_OBJECT
public:
    explicit IntroPill(QWidget* parent = nullptr);
    void setContent(const QString& symbol, const QString& text);
    QString symbol() const { return symbol_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

}  // namespace qv::app::pages
