#pragma once
// The rounded well around a text field: the field has no frame of its own,
// the well's fill and hairline stand for it, and the hairline turns into a
// wider accent ring while the field has the focus. A click anywhere in the
// well, padding included, puts the focus into the field.
//
//   ╭────────────────────────────╮
//   │ name@example.com       [·] │   padding on both sides; an optional
//   ╰────────────────────────────╯   trailing control reaches into it;
//                                    the controls' radius

#include <QLineEdit>
#include <QVariantAnimation>
#include <QWidget>

namespace qv::design {

class TextWell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 13;

    TextWell(QLineEdit* edit, QWidget* trailing = nullptr, int height = 50, QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    bool ringFocused() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyleEdit();

    QLineEdit* edit_;
    QVariantAnimation ring_;  // 0 hairline … 1 accent
};

}  // namespace qv::design
