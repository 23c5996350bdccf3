#pragma once
// The one-line filter field of the page toolbars. It keeps no text of its
// own: typing and clearing are reported through `textWritten`, and the owner
// decides what the filter does. Return and losing focus trigger nothing.
//
//    ╭───────────────────────────────╮   3 pt glow around it while focused
//    │  placeholder / text        ⊗  │   40 pt high, 12 pt padding
//    ╰───────────────────────────────╯

#include <QLineEdit>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWidget>

namespace qv::design {

class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(const QString& placeholder, QWidget* parent = nullptr);

    QString text() const { return edit_->text(); }
    // Sets the shown text from the owner's side; emits nothing.
    void setText(const QString& text);
    bool isFocused() const { return focused_; }
    bool clearButtonShown() const { return !clear_->isHidden(); }
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* clearButton() const { return clear_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textWritten(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFocused(bool focused);
    void restyle();

    QLineEdit* edit_;
    QToolButton* clear_;
    bool focused_ = false;
    QVariantAnimation focusMotion_;
};

}  // namespace qv::design
