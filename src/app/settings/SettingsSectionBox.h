#pragma once
// One section of the settings page around its card: the heading (a title,
// with a note in a capsule beside it when there is one), the card, and the
// footer under it. A section reached through an anchor flashes briefly, so
// the eye finds it after the scroll.
//
//   TITLE  ( note )            the capsule wraps under the title when narrow
//   ┌──────────────────────┐
//   │ card                 │
//   └──────────────────────┘
//   footer, muted, wrapping

#include <QTimer>
#include <QWidget>

namespace qv::design {
class SectionLabel;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

struct SettingsSectionFrame;

// A widget inside a card that is an anchor of its own carries its name in
// this property ("pushdevices" inside the delivery card).
inline constexpr const char* kSettingsSubAnchorProperty = "settingsAnchor";

class SettingsSectionBox : public QWidget {
    Q_OBJECT
public:
    // `card` may be null: a section whose card is not built yet shows its
    // heading alone. The box takes the card.
    SettingsSectionBox(const SettingsSectionFrame& frame, QWidget* card, QWidget* parent = nullptr);

    QString key() const;
    QWidget* card() const { return card_; }
    // A heading that changes with the data (a count); none without a heading.
    void setTitle(const QString& text);
    QString title() const;
    void setFooter(const QString& text);
    QString footer() const;

    // Tints the section for a moment.
    void flash();
    bool isFlashing() const { return flashTimer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SettingsSectionFrame& frame_;
    QWidget* card_;
    design::SectionLabel* title_ = nullptr;
    design::StyledLabel* footer_ = nullptr;
    QTimer flashTimer_;
};

}  // namespace qv::app::pages
