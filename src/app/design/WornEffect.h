#pragma once
// A graphics effect a widget wears only while it animates. At rest it is
// taken off, not merely disabled: a widget with any effect, even a disabled
// one, makes every repaint inside it start from the window, so a small
// opaque patch (a map's pulsing ring) would repaint the whole backdrop and
// page beneath it on every frame.

#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>

namespace qv::design {

template <class Effect>
class WornEffect {
public:
    explicit WornEffect(QWidget* content) : content_(content) {}

    // The effect, put on the widget first if it isn't wearing it.
    Effect* wear() {
        if (!effect_ && content_) {
            effect_ = new Effect(content_);
            content_->setGraphicsEffect(effect_);
        }
        return effect_;
    }
    // Takes the effect off (the widget deletes it); the widget draws as itself.
    void takeOff() {
        if (effect_ && content_ && content_->graphicsEffect() == effect_) content_->setGraphicsEffect(nullptr);
        effect_ = nullptr;
    }
    // The effect while worn, else null.
    Effect* worn() const { return effect_; }

private:
    QPointer<QWidget> content_;
    QPointer<Effect> effect_;
};

}  // namespace qv::design
