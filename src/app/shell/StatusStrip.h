#pragma once
// The state line under the top bar, shown only while something is wrong:
// offline (the server gave no answer) or the last failure. The sentence for
// people comes first, the technical words quieter beneath it; "Retry" runs
// the window's refresh, the cross forgets a failure (offline stays until
// the server answers).
//
//   ╭──────────────────────────────────────────────────────────────────╮
//   │ 12 ⚠ 8  Offline · The server can't be reached.   [Retry] [×] 6   │  8 above and below
//   │          Couldn't connect to server                              │  footnote, muted
//   ╰──────────────────────────────────────────────────────────────────╯

#include <QAbstractButton>
#include <QWidget>

#include "app/shell/TopBarLogic.h"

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
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString headline_;
    QString sentence_;
    QString detail_;
};

class StatusStrip : public QWidget {
    Q_OBJECT
public:
    explicit StatusStrip(QWidget* parent = nullptr);

    void setStatus(const TopBarStatus& status);
    const TopBarStatus& status() const { return status_; }
    // "Retry" shows progress while the refresh it started runs.
    void setRetrying(bool retrying);

    StatusText* text() const { return text_; }
    QVBtn* retryButton() const { return retry_; }
    QAbstractButton* dismissButton() const;

signals:
    void retryRequested();
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TopBarStatus status_;
    design::SymbolView* symbol_;
    StatusText* text_;
    QVBtn* retry_;
    design::GhostButton* dismiss_;
};

}  // namespace qv::app::shell
