#pragma once
// The state line under the top bar, shown only while something is wrong:
// offline (the server gave no answer) or the model's last failure. The
// sentence for people comes first, the technical words quieter beneath it.
// Offline offers "Retry" (the window's refresh, with progress meanwhile) and
// stays until the server answers; a failure offers the cross that puts it
// aside.
//
//      16 ╭──────────────────────────────────────────────────────────────╮ 16
//         │ 12 ⚠ 8  Offline · The server can't be reached. [Details] [Retry] or [×] │  6 above and below
//         │         Couldn't connect to server      (only once "Details" is open)  │  caption, muted
//         ╰───────────────────────────────────────────────────────────────────────╯
//                                                                                   12 below
//
// The technical words (libcurl's, D-Bus's, a status code) are for whoever
// asks: they wait behind "Details", closed for every new status.

#include <QAbstractButton>
#include <QWidget>

#include "app/shell/TopBarLogic.h"

namespace qv::app {
class AppModel;
}

namespace qv::design {
class GhostButton;
class SymbolView;
}  // namespace qv::design

namespace qv::app::shell {

class QVBtn;

// The sentence and the detail, each on one line, cut with an ellipsis; the
// whole text is the tooltip.
class StatusText : public QWidget {
    Q_OBJECT
public:
    explicit StatusText(QWidget* parent = nullptr);
    void setStatus(const TopBarStatus& status);
    QString headlineAndSentence() const;
    QString detail() const { return detail_; }
    // Whether the detail line is shown (the strip's "Details" opens it).
    void setDetailShown(bool shown);
    bool detailShown() const { return detailShown_ && !detail_.isEmpty(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString headline_;
    QString sentence_;
    QString detail_;
    bool detailShown_ = false;
};

class StatusStrip : public QWidget {
    Q_OBJECT
public:
    explicit StatusStrip(AppModel& model, QWidget* parent = nullptr);

    const TopBarStatus& status() const { return status_; }
    StatusText* text() const { return text_; }
    QVBtn* retryButton() const { return retry_; }
    QAbstractButton* dismissButton() const;
    QAbstractButton* detailsButton() const;

    void retry();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void setRetrying(bool retrying);
    void showDetail(bool shown);
    void fitHeight();
    QRectF boxRect() const;

    AppModel& model_;
    TopBarStatus status_;
    design::SymbolView* symbol_;
    StatusText* text_;
    design::GhostButton* details_;
    QVBtn* retry_;
    design::GhostButton* dismiss_;
};

}  // namespace qv::app::shell
