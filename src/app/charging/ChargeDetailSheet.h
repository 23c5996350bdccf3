#pragma once
// One charging session in a sheet: where and when, energy and cost, the
// battery span, derived stats, temperatures, the charge curve (loaded when
// the sheet opens) and the place on a map.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/kit/Sheet.h"
#include "app/model/Tasks.h"
#include "app/services/ChargeCurve.h"
#include "core/model/ChargingHistory.h"

class QVBoxLayout;

namespace qv::design::charts {
class ChartView;
}
namespace qv::design {
class StyledLabel;
}
namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class ChargeCurveView;

class ChargeDetailSheet : public design::SheetSurface {
    Q_OBJECT
public:
    static constexpr QSize kMinimumSize{720, 560};
    // Loads a curve: the server by default; tests and the gallery their own.
    using CurveLoader = std::function<ChargeCurve(const std::string& vin, bool dc, double from, double to)>;

    ChargeDetailSheet(AppModel& model, const ChargeSessionFull& session, CurveLoader loader = {},
                      QWidget* parent = nullptr);
    // Opens the sheet over `page`; it closes by "Done", Escape or a click beside it.
    static ChargeDetailSheet* open(QWidget* page, AppModel& model, const ChargeSessionFull& session,
                                   CurveLoader loader = {});

    const ChargeSessionFull& session() const { return session_; }
    bool curveLoaded() const { return curveLoaded_; }
    // The curve's chart; null until a curve with enough points arrived.
    ChargeCurveView* curveView() const { return curveView_; }
    QString curveStatusText() const;
    // Shows a curve handed over from elsewhere (the gallery's samples) in
    // place of the one being loaded.
    void presentCurve(std::optional<ChargeCurve> curve) { showCurve(std::move(curve)); }
    QString title() const { return title_; }
    QStringList statLabels() const { return statLabels_; }
    void dismiss() { emit doneRequested(); }
    QSize sizeHint() const override;

signals:
    void doneRequested();
    void curveFinished();

private:
    void loadCurve(AppModel& model, CurveLoader loader);
    void showCurve(std::optional<ChargeCurve> curve);

    ChargeSessionFull session_;
    QString title_;
    QStringList statLabels_;
    bool curveLoaded_ = false;
    QVBoxLayout* curveColumn_ = nullptr;
    QWidget* curvePlaceholder_ = nullptr;
    design::StyledLabel* curveEmpty_ = nullptr;
    ChargeCurveView* curveView_ = nullptr;
    TaskRunner curveRunner_;
};

}  // namespace qv::app::pages
