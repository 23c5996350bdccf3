#include "app/accounts/TeslaAccountsSheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/accounts/TeslaAccountsView.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"

namespace qv::app::pages {
namespace {

constexpr QSize kAccountsSheetSize(640, 600);

class TeslaAccountsSheet : public design::SheetSurface {
public:
    explicit TeslaAccountsSheet(AppModel& model) {
        setObjectName(QStringLiteral("qv.accountsSheet"));
        setMinimumSize(kAccountsSheetSize);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(design::spacing::kLarge, design::spacing::kLarge, design::spacing::kLarge,
                                   design::spacing::kLarge);
        column->setSpacing(design::spacing::kSmall);
        auto* header = new QHBoxLayout;
        header->addWidget(design::plainTextLabel(
            QStringLiteral("Tesla accounts"), design::type::kHeadline, QFont::DemiBold,
            [] { return design::titleInk(); }, this));
        header->addStretch(1);
        auto* done = new design::QVBtn(
            QStringLiteral("Done"), design::QVBtnKind::primary,
            [this] {
                if (layer_) layer_->close();
            },
            this);
        done->setObjectName(QStringLiteral("qv.accountsSheet.done"));
        done->setSmall(true);
        header->addWidget(done);
        column->addLayout(header);
        auto* view = new TeslaAccountsView(model, std::nullopt, this);
        column->addWidget(view, 1);
        view->load();
    }
    QSize sizeHint() const override { return kAccountsSheetSize; }
    void setLayer(design::SheetLayer* layer) { layer_ = layer; }

private:
    QPointer<design::SheetLayer> layer_;
};

}  // namespace

design::SheetSurface* showTeslaAccountsSheet(QWidget* over, AppModel& model) {
    auto* sheet = new TeslaAccountsSheet(model);
    sheet->setLayer(design::presentSheet(over, sheet));
    return sheet;
}

}  // namespace qv::app::pages
