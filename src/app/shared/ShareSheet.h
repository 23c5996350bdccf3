#pragma once
// "Share this car": the accounts that may use the car with a form to add one
// by e-mail, and the car's links with a form to create one. Every change is
// one request, then the lists are read again; one change runs at a time, and
// each outcome shows for 4 s in a note that floats at the foot of the sheet,
// over the lists. "Done" or Escape close it; a change on its way runs on.
// The dashboard's Share button and the access page open it for one car.

#include <QPointer>
#include <string>
#include <vector>

#include "app/kit/Sheet.h"
#include "app/services/ShareSheetModel.h"

class QLineEdit;
class QVBoxLayout;

namespace qv::design {
class PopUpButton;
class QVBtn;
class QuorvelToggle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {

class AppModel;

class ShareSheet : public design::Sheet {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 460;
    static constexpr int kMinHeight = 540;

    ShareSheet(AppModel& model, const std::string& vin, QWidget* parent = nullptr);

    // Opens the sheet for `vin` over `over`'s window and loads the car's sharing.
    static ShareSheet* open(QWidget* over, AppModel& model, const std::string& vin);

    ShareSheetModel& sharing() { return *sharing_; }
    QLineEdit* emailField() const { return email_; }
    design::QVBtn* shareButton() const { return shareButton_; }
    design::QVBtn* createButton() const { return createButton_; }
    QString noteText() const;
    // The texts of the two lists, for tests.
    QStringList accountLines() const;
    QStringList linkLines() const;

    // What the confirmation dialogs ask before a change.
    void askStopSharing(int row);
    void askDeleteLink(int row);

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void showAccounts();
    void showLinks();
    void showNote();
    void placeNote();
    void keepInUseClearOfNote();
    void syncButtons();

    QPointer<ShareSheetModel> sharing_;
    QVBoxLayout* accounts_ = nullptr;
    QVBoxLayout* links_ = nullptr;
    QLineEdit* email_ = nullptr;
    design::PopUpButton* level_ = nullptr;
    design::QVBtn* shareButton_ = nullptr;
    design::PopUpButton* linkDays_ = nullptr;
    design::PopUpButton* linkLevel_ = nullptr;
    design::QuorvelToggle* claimable_ = nullptr;
    design::QVBtn* createButton_ = nullptr;
    QWidget* note_ = nullptr;
    // The control or row the member acted on last: the note keeps clear of it.
    QPointer<QWidget> inUse_;
    design::StyledLabel* noteText_ = nullptr;
    std::vector<QWidget*> changeSections_;  // "Add an account" and "Create a link"
    bool readOnly_ = false;
    std::string levelChoice_ = "view";
    long long daysChoice_ = 7;
    std::string linkLevelChoice_ = "view";
};

}  // namespace qv::app
