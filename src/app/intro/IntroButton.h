#pragma once
// The intro's buttons, painted in its own colours: Continue (ink filled),
// Previous and the demo (card with a hairline border), Skip (muted text) and
// the sound toggle (a muted symbol). The whole rectangle takes clicks.

#include <QAbstractButton>

namespace qv::app::pages {

class IntroButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { filled, outlined, plain, symbol };

    IntroButton(Kind kind, const QString& text, QWidget* parent = nullptr);

    // A symbol drawn instead of the text (Previous's chevron, the sound toggle).
    void setSymbol(const QString& symbol);
    QString symbol() const { return symbol_; }
    // Drawn at this opacity (the demo's fade); 0 hides it from clicks too.
    void setOpacity(double opacity);
    double opacity() const { return opacity_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QString symbol_;
    double opacity_ = 1;
};

}  // namespace qv::app::pages
