#pragma once
// A borderless text button in the accent colour ("Load more", "‹ Settings"):
// underlined while the pointer is over it or it has focus, dimmed while held.

#include <QAbstractButton>
#include <functional>

namespace qv::design {

class TextLink : public QAbstractButton {
    Q_OBJECT
public:
    TextLink(const QString& text, qreal size, std::function<void()> action, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont font() const;
    qreal size_;
    bool hovering_ = false;
};

}  // namespace qv::design
