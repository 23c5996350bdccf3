#pragma once
// The sheet of one import or export run: the run's title, Cancel and Done
// where they make sense, and the screen of the flow's step, built again
// whenever the flow changes. Closing it cancels what the client still does.

#include <QPointer>
#include <QTimer>
#include <functional>

#include "app/design/Environment.h"
#include "app/kit/Sheet.h"
#include "app/transfer/TransferScreens.h"

class QLabel;
class QVBoxLayout;

namespace qv::app {
class AppModel;
}

namespace qv::design {
class QVBtn;
}

namespace qv::app::pages::transfer {

class TransferSheet : public design::SheetSurface {
    Q_OBJECT
public:
    // `model` may be null (the gallery): no car names, distances in miles.
    TransferSheet(qv::app::transfer::TransferFlow& flow, AppModel* model, std::function<void()> chooseAgain,
                  QWidget* parent = nullptr);

    QString title() const;
    bool showsCancel() const;
    bool showsDone() const;
    QWidget* screen() const { return screen_; }
    // False once the run's owner dropped it: the sheet is going too.
    bool hasRun() const { return !flow_.isNull(); }
    // Cancel the run, then close.
    void close();
    // Escape or a click beside the sheet: the same as Cancel where Cancel shows.
    void dismiss();
    QSize sizeHint() const override;
    // A change of the flow waits to be shown (changes are gathered for 40 ms).
    bool rebuildPending() const { return rebuildSoon_.isActive(); }

    // The save dialog; tests replace it (an empty path: the member cancelled).
    std::function<QString(const QString& proposed)> askSavePath;

signals:
    void finished();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void applyDismissal();
    void save();

    QPointer<qv::app::transfer::TransferFlow> flow_;
    TransferActions actions_;
    std::function<void()> chooseAgain_;
    QLabel* title_;
    design::QVBtn* cancel_;
    design::QVBtn* done_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
    QPointer<QWidget> screen_;
    QTimer rebuildSoon_;
    bool closed_ = false;
    design::MotionGate gate_;
};

// Lets the settings section show runs in this sheet (through the page contract's door).
void registerTransferSheet();

}  // namespace qv::app::pages::transfer
