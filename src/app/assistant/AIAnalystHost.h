#pragma once
// The assistant over every page: the floating "Ohmie" pill, which the
// member clicks to open or close the assistant and drags anywhere on the
// page (its place is handed to `onMove` as fractions of the page), and,
// while the assistant is open, its panel at the bottom-right corner, moved
// by dragging its header. It tells the analyst which car and page the member
// looks at and the quota the server reported.
//
// Its widgets are children of the page area it covers; the empty parts of
// the area take no clicks from the page. The pages learn where the pill
// stands (design/Environment.h) and end their scroll content clear of it.

#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "app/assistant/AssistantContext.h"
#include "app/assistant/FabGeometry.h"
#include "core/model/Assistant.h"

namespace qv::design {
class MotionGate;
}

namespace qv::app::pages::assistant {

class AIAskButton;
class AIAnalystPanel;
class AIDragHandle;

class AIAnalystHost : public QObject {
    Q_OBJECT
public:
    AIAnalystHost(QWidget* area, AssistantContext context, QObject* parent = nullptr);
    ~AIAnalystHost() override;

    // What the shell passes on every change.
    void setVin(std::optional<std::string> vin);
    void setView(std::optional<std::string> view);
    void setAvailable(bool available);
    void setQuota(std::optional<AIQuota> quota);
    void setFabPos(FabFraction saved);
    // Called once when a drag of the pill ends, with its centre as fractions.
    void setOnMove(std::function<void(double x, double y)> onMove) { onMove_ = std::move(onMove); }

    AIAskButton* button() const { return button_; }
    AIAnalystPanel* panel() const;
    bool showing() const { return showing_; }
    // The pill's centre in the area, as drawn now.
    QPointF buttonCentre() const;
    // The page came on screen (the area is shown) or left it.
    void pageAppeared();
    void pageLeft();
    // Shows the panel now when the assistant is open (the delayed step).
    void showIfOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FabLayer layer() const;
    // The pill has its place on the page (while a sheet is open, under it).
    bool offered() const { return available_ && !showing_; }
    QPointF wantedCentre(const FabLayer& layer) const;
    void placeButton();
    // Tells the pages under the area what the pill covers (nothing while it
    // is not offered; its place while a sheet hides it), so that their scroll
    // content ends clear of it.
    void announceCover();
    void placePanel();
    void setShowing(bool showing);
    void toggleAssistant();
    void buttonDragged(QSizeF translation);
    void buttonDragEnded();
    void panelDragged(QSizeF translation);
    // The pill and the panel come and go with a pop while motion is live.
    void popInPanel();
    void popOutPanel();
    // A piece's picture over its shadow's (if any), on a clear ground.
    static QPixmap pictureOf(QWidget* piece, QWidget* shadow);
    void finishPops();

    QPointer<QWidget> area_;
    AssistantContext context_;
    AIAnalyst& analyst_;
    AIAskButton* button_ = nullptr;
    QWidget* buttonShadow_ = nullptr;
    AIDragHandle* buttonDrag_ = nullptr;
    QPointer<AIAnalystPanel> panel_;
    QPointer<QWidget> shadow_;
    design::MotionGate* gate_ = nullptr;

    std::optional<std::string> vin_;
    std::optional<std::string> view_;
    bool available_ = false;
    std::optional<AIQuota> quota_;
    FabFraction saved_;
    std::function<void(double, double)> onMove_;

    std::optional<QPointF> dragging_;
    std::optional<QPointF> dragOrigin_;
    std::optional<QSizeF> panelDragStart_;
    bool onScreen_ = false;
    bool showing_ = false;
};

}  // namespace qv::app::pages::assistant
