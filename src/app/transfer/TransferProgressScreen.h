#pragma once
// The screen of a working or failed run: the heading of the step, the ring
// and the stages, and below them the failure panel or the note while an
// import is written. It stays in place across the working steps and follows
// the flow (`refresh`), so the ring and the rows move between them rather
// than being built again; the failure panel comes in from below.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "app/design/CardStyle.h"
#include "app/design/Environment.h"
#include "app/transfer/TransferScreens.h"

class QLabel;
class QVBoxLayout;
class QGraphicsOpacityEffect;

namespace qv::design {
class StyledLabel;
class SymbolView;
}  // namespace qv::design

namespace qv::app::pages::transfer {

class TransferRing;
class TransferStageList;

class TransferProgressScreen : public design::Card {
    Q_OBJECT
public:
    TransferProgressScreen(qv::app::transfer::TransferFlow& flow, const TransferActions& actions,
                           QWidget* parent = nullptr);
    ~TransferProgressScreen() override;
    // Follows the flow as it stands now.
    void refresh();

    TransferRing* ring() const { return ring_; }
    TransferStageList* stages() const { return stages_; }
    // The failure panel or the writing note; null at any other step.
    QWidget* panel() const { return panel_; }
    bool panelEntering() const { return entrance_.isActive(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makePanel();
    void stepEntrance();
    void elideLine();

    qv::app::transfer::TransferFlow& flow_;
    TransferActions actions_;
    QVBoxLayout* layout_;
    design::StyledLabel* kicker_;
    design::StyledLabel* title_;
    QWidget* lineRow_;
    design::SymbolView* lineSymbol_;
    design::StyledLabel* line_;
    QString lineText_;
    TransferRing* ring_;
    TransferStageList* stages_;
    QPointer<QWidget> panel_;
    QString panelKey_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QElapsedTimer entranceClock_;
    QTimer entrance_;
    design::MotionGate gate_;
};

}  // namespace qv::app::pages::transfer
