#pragma once
// The electricity rates: the currency and what a kWh costs at home, at
// another AC charger and at a DC fast charger. Nothing is sent while typing;
// "Save" writes all four, "Update all charges…" re-prices the past ones
// (saving unsaved edits first, so the server prices with what is shown).
// The boxes are filled from the server once per page, so a reload keeps
// what the member is typing.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "app/kit/AlertSheet.h"
#include "app/settings/RateNumbers.h"

class QLineEdit;

namespace qv::design {
class PopUpButton;
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::settings {
struct SettingsCardContext;
}

namespace qv::app::pages {

class RatesCard : public QWidget {
    Q_OBJECT
public:
    RatesCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    // Saves the four keys; `done` hears whether the server took them.
    void save(std::function<void(bool saved)> done = {});
    // Asks first; "Update all" then re-prices.
    void askReprice();
    void reprice();

    RateFields fields() const;
    bool hydrated() const { return hydrated_; }
    bool saving() const { return saving_; }
    bool applying() const { return applying_; }
    design::PopUpButton* currencyPicker() const { return currency_; }
    QLineEdit* homeBox() const { return home_; }
    QLineEdit* acBox() const { return ac_; }
    QLineEdit* dcBox() const { return dc_; }
    design::QVBtn* saveButton() const { return save_; }
    design::QVBtn* repriceButton() const { return reprice_; }
    design::AlertSheet* confirmation() const { return confirmation_; }

private:
    // Once per page: the server's rates, or the car list's until they load.
    void fill();
    void syncButtons();

    settings::SettingsCardContext& context_;
    std::string currencyCode_ = "EUR";  // a code the table lacks stays as held
    bool hydrated_ = false;
    std::string savedSignature_;
    bool saving_ = false;
    bool applying_ = false;
    design::PopUpButton* currency_;
    QLineEdit* home_;
    QLineEdit* ac_;
    QLineEdit* dc_;
    std::array<design::StyledLabel*, 3> notes_{};  // beside each box, why it refuses
    design::QVBtn* save_;
    design::QVBtn* reprice_;
    QPointer<design::AlertSheet> confirmation_;
};

}  // namespace qv::app::pages
