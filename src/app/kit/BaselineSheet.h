#pragma once
// The sheet in which the member enters the battery's "when new" capacity
// and range for the selected car. Its owner hands it the save (pages: the
// baseline service's, which calls the server and refreshes the model; tests
// and the gallery: their own). It closes on success; a failure keeps it open
// and explains itself.

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "app/kit/BaselineSheetModel.h"
#include "app/kit/Sheet.h"

class QAbstractButton;
class QLineEdit;

namespace qv::design {

class AlertSheet;

struct BaselineCar {
    std::string vin;
    std::optional<std::string> name;
};

class BaselineSheet : public Sheet {
    Q_OBJECT
public:
    // Saves the values for the VIN and calls `done` on the main thread with
    // nothing on success (after the refresh) or the error's description.
    using Done = std::function<void(std::optional<std::string> error)>;
    using Save = std::function<void(const std::string& vin, const BaselineValues& values, Done done)>;

    struct Inputs {
        std::optional<BaselineCar> car;
        std::optional<double> originalKwh;  // the server's reference capacity
        std::string distanceUnit = "mi";
    };

    BaselineSheet(Inputs inputs, Save save, QWidget* parent = nullptr);

    bool saving() const { return saving_; }
    // The server took the values (the sheet then closes).
    bool saved() const { return saved_; }
    // The open alert's message; absent while none is shown.
    std::optional<QString> alertMessage() const;

    QLineEdit* capacityBox() const { return capacity_; }
    QLineEdit* rangeBox() const { return range_; }
    // Why Save refused a box, as shown under it; "" when nothing is said.
    QString capacityMessage() const;
    QString rangeMessage() const;
    QAbstractButton* saveButton() const;

public slots:
    void save();

private:
    void showError(const QString& message);
    void setSaving(bool saving);

    Inputs inputs_;
    Save save_;
    bool saving_ = false;
    bool saved_ = false;
    QLineEdit* capacity_ = nullptr;
    QLineEdit* range_ = nullptr;
    StyledLabel* capacityMessage_ = nullptr;
    StyledLabel* rangeMessage_ = nullptr;
    QPointer<AlertSheet> alert_;
};

}  // namespace qv::design
