#pragma once
// A value to hand on (a redirect address, a revocation link): its label as a
// small grey caption above it, the value in a monospaced face cut in the
// middle and selectable, and a copy button that says "Copied" for a moment.

#include <QWidget>

class QLabel;

namespace qv::design {
class GhostButton;
}

namespace qv::app {

class CopyRow : public QWidget {
    Q_OBJECT
public:
    CopyRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString value() const { return value_; }
    void setValue(const QString& value);
    bool copied() const { return copied_; }
    // Puts the value on the clipboard, as the button does.
    void copy();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showValue();

    QString value_;
    QLabel* valueLabel_;
    design::GhostButton* button_;
    bool copied_ = false;
};

}  // namespace qv::app
