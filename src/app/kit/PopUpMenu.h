#pragma once
// A pop-up menu in the design's look: a framed control that names the
// chosen entry, and a list that opens under it with section headings and
// entries, the chosen one ticked. Headings are shown, never chosen.
//
//   ╭──────────────────────────╮        ╭──────────────────────────╮
//   │ DC Charging Power      ⇕ │  ──▶   │ CHARGING                 │
//   ╰──────────────────────────╯        │ ✓ DC Charging Power      │
//                                       │   Charge Amps            │
//                                       ╰──────────────────────────╯
//
// Space, Return and the arrows open the list; in it the arrows walk the
// entries, Return chooses, Escape closes without a change.

#include <QAbstractButton>
#include <QPointer>
#include <QVariant>
#include <vector>

namespace qv::design {

class PopUpList;
class PopUpRows;

struct PopUpItem {
    QString text;
    QVariant data;
    bool heading = false;
};

class PopUpButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PopUpButton(QWidget* parent = nullptr);
    ~PopUpButton() override;

    void setItems(std::vector<PopUpItem> items);
    int count() const { return static_cast<int>(items_.size()); }
    QString itemText(int index) const;
    QVariant itemData(int index) const;
    int findData(const QVariant& data) const;
    // -1: nothing chosen (the control shows its placeholder).
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    void setPlaceholder(const QString& text);

    void showPopup();
    void hidePopup();
    // The open list; null while closed.
    QWidget* popup() const;

    // As wide as the longest entry (or the placeholder) with the chevron.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the chosen entry's text is drawn; longer texts are elided.
    QRectF textBox() const;

signals:
    // The member chose an entry (also the one already chosen).
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class PopUpList;
    friend class PopUpRows;
    void choose(int index);

    std::vector<PopUpItem> items_;
    int current_ = -1;
    QString placeholder_;
    QPointer<PopUpList> list_;
};

}  // namespace qv::design
