#pragma once
// The panel that sends a place to one car's navigation: the place as
// editable text, the cars the member may control, and the send button. Its
// server work is its own service's (no AppModel), so the share handler can host it
// as well as the application; `hostedInShareSheet` changes only the outcome
// it records and what it does without a sign-in (hand the place over).
//
//   ◉ Send to car                         Cancel
//   DESTINATION
//   ┌───────────────────────────────────────────┐
//   │ the place                                  │
//   └───────────────────────────────────────────┘
//   Which car?
//   ┌ 🚗 Nova / Model 3 · VIN …000001        ◯ ┐
//   error text · Try again
//   note
//   [            Send to Nova              ]

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/DestinationShareModel.h"
#include "app/services/DestinationShareService.h"
#include "core/store/SharedDestination.h"

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;
class QAbstractButton;

namespace qv::app {

class DestinationShareView : public QWidget {
    Q_OBJECT
public:
    DestinationShareView(const qv::SharedDestination& destination, bool hostedInShareSheet, std::function<void()> close,
                         QWidget* parent = nullptr);

    // State, for the host (no dismissal while sending) and tests.
    QString value() const;
    void setValue(const QString& text);
    const std::vector<Vehicle>& vehicles() const { return vehicles_; }
    const std::optional<std::string>& selectedVIN() const { return selectedVIN_; }
    bool loading() const { return loading_; }
    bool sending() const { return sending_; }
    const std::optional<std::string>& sentTo() const { return sentTo_; }
    const std::optional<std::string>& error() const { return error_; }
    bool canSend() const;
    std::optional<Vehicle> selectedVehicle() const;

    // What the member does.
    void selectCar(const std::string& vin);
    void loadCars();
    void sendDestination();

    // The gallery: the list as if loaded, without a server.
    void showCarsForPreview(std::vector<Vehicle> vehicles, std::optional<std::string> chosen);

signals:
    void loadingChanged();
    void sendingChanged(bool sending);
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void handleNoSignIn();
    void finishList(share::ListResult result);
    void record(const std::string& outcome);
    void refresh();
    void rebuildRows();
    void restyle();

    qv::SharedDestination destination_;
    bool hostedInShareSheet_;
    std::function<void()> close_;

    std::vector<Vehicle> vehicles_;
    std::optional<std::string> selectedVIN_;
    bool loading_ = true;
    bool sending_ = false;
    std::optional<std::string> sentTo_;
    std::optional<std::string> error_;
    std::optional<std::string> sessionScope_;

    DestinationShareService service_{this};

    // widgets
    QLabel* title_ = nullptr;
    QWidget* titleSymbol_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    QWidget* sentView_ = nullptr;
    QWidget* sentSymbol_ = nullptr;
    QLabel* sentTitle_ = nullptr;
    QLabel* sentNote_ = nullptr;
    QWidget* choosing_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* eyebrow_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QLabel* question_ = nullptr;
    QWidget* loadingRow_ = nullptr;
    QLabel* loadingText_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QAbstractButton* retry_ = nullptr;
    QLabel* note_ = nullptr;
    QAbstractButton* send_ = nullptr;
};

}  // namespace qv::app
