// The kit's furniture for forms: a sheet over a window with its sections,
// rows, stepper, value picker, text field and a refused value's note, and the
// page frame's state slot loading, empty and failed.
#include <QLabel>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/TextStyles.h"
#include "app/kit/FormParts.h"
#include "app/kit/Sheet.h"

namespace {
using namespace qv::design;

QWidget* sheetOverWindow() {
    auto* window = new QWidget;
    auto* column = pageColumn(window);
    auto* card = new Card;
    auto* inside = new QVBoxLayout(card);
    inside->addWidget(new SectionLabel(QStringLiteral("Battery")));
    inside->addWidget(new QLabel(QStringLiteral("78 % \u00b7 312 km")));
    column->addWidget(card);
    column->addStretch(1);

    auto* sheet = new Sheet(QStringLiteral("New place"), QStringLiteral("Save"), QSize(440, 420));
    sheet->setNotice(QStringLiteral("To save, give it a name."));
    auto* name = sheet->addSection(QStringLiteral("Name"));
    QWidget* well = nullptr;
    formTextField(QStringLiteral("Home"), &well);
    name->addWidget(well);
    auto* position = sheet->addSection(QStringLiteral("Position"), QStringLiteral("Where the car counts as there."));
    auto* latitude = formTextField(QStringLiteral("52.520008"), &well);
    latitude->setText(QStringLiteral("95"));
    position->addWidget(formRow(QStringLiteral("Latitude"), well));
    auto* note = fieldNote();
    setFieldNote(note, "A latitude lies between \u221290 and 90.");
    position->addWidget(note);
    auto* radius = new Stepper(25, 5000, 25, [](double metres) { return QStringLiteral("%1 m").arg(metres); });
    radius->setValue(150);
    position->addWidget(formRow(QStringLiteral("Radius"), radius));
    position->addWidget(
        formRow(QStringLiteral("The car"), valuePicker({{QStringLiteral("arrives at"), QStringLiteral("enter")},
                                                        {QStringLiteral("leaves"), QStringLiteral("exit")}},
                                                       QStringLiteral("enter"), [](const QVariant&) {})));
    sheet->present(window);
    return window;
}

GALLERY_PAGE("kit-sheet-form", sheetOverWindow, QSize(620, 560));

QWidget* pageInState(PageStateSlot::State state) {
    auto* page = new QWidget;
    auto* column = pageColumn(page);
    auto* slot = new PageStateSlot(new QLabel(QStringLiteral("Content")));
    switch (state) {
        case PageStateSlot::State::loading:
            slot->showLoading();
            break;
        case PageStateSlot::State::empty:
            slot->showEmpty(QStringLiteral("No drives yet"), QStringLiteral("Drives show here once the car moves."));
            break;
        default:
            slot->showFailure(QString::fromUtf8("Couldn\u2019t load the drives"),
                              QStringLiteral("The server could not be reached."), [] {});
    }
    column->addWidget(slot);
    return page;
}

GALLERY_PAGE(
    "page-state-loading", [] { return pageInState(PageStateSlot::State::loading); }, QSize(480, 240));
GALLERY_PAGE(
    "page-state-empty", [] { return pageInState(PageStateSlot::State::empty); }, QSize(480, 240));
GALLERY_PAGE(
    "page-state-failed", [] { return pageInState(PageStateSlot::State::failed); }, QSize(480, 240));

// An empty state that offers what to do instead.
QWidget* pageEmptyWithOffer() {
    auto* page = new QWidget;
    auto* slot = new PageStateSlot(new QLabel(QStringLiteral("Content")));
    slot->showEmpty(QStringLiteral("No automations yet"), QStringLiteral("Cool the cabin when it gets hot."),
                    {QStringLiteral("Create one"), [] {}});
    pageColumn(page)->addWidget(slot);
    return page;
}

GALLERY_PAGE("page-state-empty-offer", pageEmptyWithOffer, QSize(480, 240));

}  // namespace
