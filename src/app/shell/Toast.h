#pragma once
// Toasts: a short message over the bottom edge of a page, optionally with one
// action, shown after something the member did (a save, a command, a
// failure).
//
// The page owns the item: it shows a toast with `ToastOverlay::setToast`
// and removes it by setting none after a delay of its own choosing. The
// overlay has no timer and no dismiss gesture, and the action does not clear
// the toast by itself. A new item (a new id) replaces the shown one: the old
// one slides out and fades while the new one comes in; the same item set
// again is redrawn without moving.
//
//        ╭──────────────────────────────────────────╮
//        │ 15  Message, wrapping 12 ( Action ) 15   │  11 above and below
//        │     detail, smaller and quieter           │  2 below the message
//        ╰──────────────────────────────────────────╯
//   18 ◀─┘                                    └─▶ 18    barInset + 14 below

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QParallelAnimationGroup;

namespace qv::app::shell {

struct ToastItem {
    QUuid id = QUuid::createUuid();  // every new item is a new toast
    QString text = {};
    QString detail = {};  // the technical words behind a failure; may be empty
    bool isError = false;
    std::optional<QString> actionTitle = std::nullopt;
    std::function<void()> action = nullptr;

    // The action button is shown only with both a title and an action.
    bool hasAction() const { return actionTitle.has_value() && static_cast<bool>(action); }
};

// The capsule button of a toast.
class ToastActionButton : public QAbstractButton {
    Q_OBJECT
public:
    ToastActionButton(const QString& title, bool isError, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isError_;
};

// One toast banner. Its widget rectangle includes room for the shadow
// around the banner itself (`bannerRect`).
class Toast : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowMargin = 14;

    explicit Toast(ToastItem item, QWidget* parent = nullptr);

    const ToastItem& item() const { return item_; }
    // The same toast with new contents (no transition).
    void setItem(ToastItem item);
    // Null when the toast has no action.
    ToastActionButton* actionButton() const { return button_; }
    QRectF bannerRect() const;

    // The banner's natural (one-line) width and its height at a width.
    int naturalBannerWidth() const;
    int bannerHeightForWidth(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildButton();
    QRectF textRect() const;
    qreal textHeightForWidth(qreal width) const;

    ToastItem item_;
    QPointer<ToastActionButton> button_;
};

// Shows the page's toast over its host's bottom edge, clear of the bottom
// bar inset. Lives as the host's child.
class ToastOverlay : public QObject {
    Q_OBJECT
public:
    explicit ToastOverlay(QWidget* host);

    void setToast(std::optional<ToastItem> item);
    const std::optional<ToastItem>& toast() const { return item_; }
    // The toast on screen (none while nothing is shown).
    Toast* current() const { return current_; }
    // Toasts still on their way out.
    int leavingCount() const;

    // The banner's place in the host for its current item.
    QRect bannerGeometry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(Toast* toast);
    void animateIn(Toast* toast);
    void animateOut(Toast* toast);

    QPointer<QWidget> host_;
    std::optional<ToastItem> item_;
    QPointer<Toast> current_;
    std::vector<QPointer<Toast>> leaving_;
};

}  // namespace qv::app::shell
