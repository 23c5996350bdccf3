#pragma once
// The kit's selection controls: a row of options on one rounded track, the
// chosen option resting on a raised pill.
//
//   ╭──────────────────────────────────╮  track: 2 pt padding, well fill
//   │ ╭────────╮                       │
//   │ │ Option │  Option    Option     │  options 1 pt apart
//   │ ╰────────╯                       │  pill: card fill, 1 pt shadow
//   ╰──────────────────────────────────╯
//
// None keeps a selection of its own: the owner sets it with `setSelection`
// and hears clicks through `selectionWritten`, as with a two-way binding.

#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>
#include <vector>

#include "app/design/Appearance.h"
#include "app/design/TextStyles.h"

namespace qv::design {

class SegmentBase : public QWidget {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Rectangles of the options for a width (tests, painting, hit testing).
    std::vector<QRectF> optionRects(qreal width) const;
    int optionAt(const QPointF& point) const;
    int optionCount() const { return static_cast<int>(items_.size()); }

protected:
    struct Item {
        QString title;
        QString symbol;  // empty: no symbol
        bool selected = false;
    };
    struct Look {
        qreal height = 26;
        qreal padding = 13;
        bool stretch = false;
        bool theme = false;  // the theme switch's colours and pills
    };

    explicit SegmentBase(QWidget* parent);
    void setItems(std::vector<Item> items);
    void setSelected(const std::vector<bool>& flags);
    void setLook(Look look);
    virtual void clicked(int index) = 0;
    virtual design::TextStyle titleStyle(bool selected, bool wrapped) const;
    virtual std::vector<QRectF> layout(qreal width) const;
    qreal naturalWidth(int index, bool wrapped) const;
    qreal optionWidth(int index, const TextStyle& style) const;
    qreal oneRowWidth(bool wrapped) const;
    // One row of every option with its title in `style`, on the track.
    qreal rowWidth(const TextStyle& style) const;
    const std::vector<Item>& items() const { return items_; }
    const Look& look() const { return look_; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QColor titleColor(bool selected) const;
    void paintPill(QPainter& painter, const QRectF& rect) const;
    bool wrappedAt(qreal width) const;

    std::vector<Item> items_;
    Look look_;
    int pressed_ = -1;
    // Pill motion: where the single chosen option's pill starts from.
    std::optional<QRectF> pillFrom_;
    int previousSelected_ = -1;
    QVariantAnimation pillMotion_;
};

// Options with a value and a title; equal values are allowed.
class Segment : public SegmentBase {
    Q_OBJECT
public:
    struct Option {
        QVariant value;
        QString title;
    };
    explicit Segment(std::vector<Option> options = {}, bool equalWidth = false, QWidget* parent = nullptr);
    void setOptions(std::vector<Option> options);
    void setSelection(const QVariant& value);
    QVariant selection() const { return selection_; }
    bool isSelected(int index) const;

signals:
    // A click writes the option's value, also when it is already chosen.
    void selectionWritten(const QVariant& value);

protected:
    void clicked(int index) override;
    design::TextStyle titleStyle(bool selected, bool wrapped) const override;

private:
    void refresh();
    std::vector<Option> options_;
    QVariant selection_;
    bool equalWidth_;
};

// The same control with a symbol before each title.
class IconSegment : public Segment {
    Q_OBJECT
public:
    struct IconOption {
        QVariant value;
        QString symbol;
        QString title;
    };
    explicit IconSegment(std::vector<IconOption> options, QWidget* parent = nullptr);

protected:
    design::TextStyle titleStyle(bool selected, bool wrapped) const override;
};

// The appearance picker of the chrome: five fixed options in one row, or a
// three-row grid where one row does not fit.
class ThemeSwitch : public SegmentBase {
    Q_OBJECT
public:
    explicit ThemeSwitch(qreal size = 10.5, qreal height = 25, qreal wrappedSize = 12.5, QWidget* parent = nullptr);
    void setSelection(const QString& id);
    QString selection() const { return selection_; }
    bool isWrappedAt(int width) const;
    int heightForWidth(int width) const override;
    // The least width that holds one row in every appearance: the faces
    // differ, so a sidebar of this width keeps one row whichever is chosen.
    int oneRowWidthInEveryAppearance() const;

signals:
    // Only for a change: clicking the chosen option writes nothing.
    void selectionWritten(const QString& id);

protected:
    void clicked(int index) override;
    design::TextStyle titleStyle(bool selected, bool wrapped) const override;
    std::vector<QRectF> layout(qreal width) const override;

private:
    QString selection_;
    qreal size_;
    qreal wrappedSize_;
};

}  // namespace qv::design
