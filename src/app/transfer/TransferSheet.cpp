#include "app/transfer/TransferSheet.h"

#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/StartFolder.h"
#include "app/model/AppModel.h"
#include "app/page/TransferSheetDoor.h"
#include "app/services/Units.h"
#include "app/services/transfer/ShowInFolder.h"
#include "app/transfer/TransferPeriodGlide.h"
#include "app/transfer/TransferProgressScreen.h"
#include "core/model/Car.h"
#include "core/text/Format.h"

namespace qv::app::pages::transfer {
namespace {

namespace tsize = qv::design::transfer::size;

namespace xfer = qv::app::transfer;
using Step = xfer::TransferFlow::Step;

constexpr int kScreenFadeMs = 200;

}  // namespace

TransferSheet::TransferSheet(xfer::TransferFlow& flow, AppModel* model, std::function<void()> chooseAgain,
                             QWidget* parent)
    : SheetSurface(parent), flow_(&flow), chooseAgain_(std::move(chooseAgain)), gate_(this) {
    actions_.close = [this] { close(); };
    actions_.chooseAnotherFile = [this] {
        auto again = chooseAgain_;
        close();
        if (again) again();
    };
    actions_.save = [this] { save(); };
    actions_.showInFolder = [this] {
        if (flow_ && flow_->savedTo()) xfer::showInFolder(*flow_->savedTo());
    };
    if (model) {
        const auto cars = model->vehicles();
        actions_.carCount = int(cars.size());
        actions_.carNames = [cars](const std::string& vin) -> std::optional<std::string> {
            for (const auto& car : cars)
                if (car.vin == vin) return car.name.wrappedValue;
            return std::nullopt;
        };
        actions_.distance = [model](double miles) { return Units(*model).formatDistance(miles); };
    } else {
        actions_.distance = [](double miles) { return formatNumber(miles, 0) + " mi"; };
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 8, 16);
    outer->setSpacing(12);
    auto* top = new QHBoxLayout;
    title_ = design::plainTextLabel(
        {}, tsize::kHeadline, QFont::DemiBold, [] { return design::transfer::primaryText(); }, this);
    top->addWidget(title_, 1);
    cancel_ = new design::QVBtn(
        "Cancel", design::QVBtnKind::plain, [this] { close(); }, this);
    done_ = new design::QVBtn(
        "Done", design::QVBtnKind::primary, [this] { close(); }, this);
    top->addWidget(cancel_);
    top->addWidget(done_);
    // The title keeps its place when neither button shows (while an import is written).
    title_->setMinimumHeight(done_->sizeHint().height());
    // The body's scroll bar sits beside the cards, not over their edge.
    top->setContentsMargins(0, 0, 8, 0);
    outer->addLayout(top);

    auto* content = new QWidget;
    content_ = content;
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(0, 0, 8, 0);
    body_->addStretch(1);
    auto* scroll = new design::QuietScrollArea(content, this);
    outer->addWidget(scroll, 1);

    rebuildSoon_.setSingleShot(true);
    rebuildSoon_.setInterval(40);
    connect(&rebuildSoon_, &QTimer::timeout, this, &TransferSheet::rebuild);
    // Progress comes often: the screen is built again at most every 40 ms,
    // and never inside the control whose signal caused the change.
    connect(&flow, &xfer::TransferFlow::changed, this, [this] {
        if (!rebuildSoon_.isActive()) rebuildSoon_.start();
    });
    // A run dropped while the sheet still stands (its owner went, or the
    // session ended) takes the sheet with it: nothing reads the run again,
    // and no sheet is left over a page that has nothing to do with it.
    connect(&flow, &QObject::destroyed, this, [this] {
        closed_ = true;
        rebuildSoon_.stop();
        emit finished();
    });
    rebuild();
}

QString TransferSheet::title() const { return flow_ ? QString::fromStdString(xfer::sheetTitle(*flow_)) : QString(); }
bool TransferSheet::showsCancel() const { return flow_ && xfer::toolbarItems(*flow_).cancel; }
bool TransferSheet::showsDone() const { return flow_ && xfer::toolbarItems(*flow_).done; }

// Ideally 600 × 700; taller when the screen needs it and the window has the room.
QSize TransferSheet::sizeHint() const {
    const int chrome = 16 + 12 + 16 + std::max(title_->sizeHint().height(), done_->sizeHint().height());
    const int content = content_ ? content_->sizeHint().height() : 0;
    return {600, std::max(700, chrome + content + 8)};
}

// A click beside the sheet leaves a working run alone; Escape still cancels it.
void TransferSheet::applyDismissal() {
    auto* layer = qobject_cast<design::SheetLayer*>(parentWidget());
    if (!layer || !flow_) return;
    const Step step = flow_->step();
    const bool working = step == Step::uploading || step == Step::analyzing || step == Step::writing ||
                         step == Step::exporting || step == Step::downloading;
    layer->setDismissable(!working);
}

void TransferSheet::showEvent(QShowEvent* event) {
    SheetSurface::showEvent(event);
    applyDismissal();
}

void TransferSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (showsCancel()) close();
        event->accept();
        return;
    }
    SheetSurface::keyPressEvent(event);
}

void TransferSheet::rebuild() {
    if (closed_ || !flow_) return;
    applyDismissal();
    title_->setText(title());
    const auto items = xfer::toolbarItems(*flow_);
    cancel_->setVisible(items.cancel);
    done_->setVisible(items.done);
    QWidget* next = nullptr;
    switch (flow_->step()) {
        case Step::review:
            next = makeReviewScreen(*flow_, actions_);
            break;
        case Step::imported:
            next = makeImportedScreen(*flow_, actions_);
            break;
        case Step::exported:
            next = makeExportedScreen(*flow_, actions_);
            break;
        case Step::choosing:
            next = makeExportChooser(*flow_, actions_);
            break;
        default:
            // The working steps keep their screen, so the ring and the rows move on.
            if (auto* progress = qobject_cast<TransferProgressScreen*>(screen_.data())) {
                progress->refresh();
                return;
            }
            next = new TransferProgressScreen(*flow_, actions_);
            break;
    }
    // Another period on the chooser is no new step: its card glides instead of the screen fading.
    const bool glided = gate_.live() && flow_->step() == Step::choosing && glidePeriodCard(screen_, next);
    if (screen_) {
        body_->removeWidget(screen_);
        screen_->deleteLater();
    }
    screen_ = next;
    body_->insertWidget(0, next);
    // The layer sizes the sheet by its hint: a new screen may ask for more room.
    QTimer::singleShot(0, this, [this] {
        if (auto* layer = qobject_cast<design::SheetLayer*>(parentWidget())) layer->refit();
    });
    // A new step's screen fades in; without live motion it simply shows.
    if (gate_.live() && !glided) {
        auto* fade = new QGraphicsOpacityEffect(next);
        fade->setOpacity(0);
        next->setGraphicsEffect(fade);
        auto* appear = new QPropertyAnimation(fade, "opacity", next);
        appear->setDuration(kScreenFadeMs);
        appear->setStartValue(0.0);
        appear->setEndValue(1.0);
        appear->setEasingCurve(QEasingCurve::InOutCubic);
        QObject::connect(appear, &QPropertyAnimation::finished, next, [next] { next->setGraphicsEffect(nullptr); });
        appear->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void TransferSheet::close() {
    if (closed_ || !flow_) return;
    flow_->cancel();
    // The owner may drop the flow once the sheet has gone: no later rebuild reads it.
    closed_ = true;
    rebuildSoon_.stop();
    disconnect(flow_, nullptr, this, nullptr);
    emit finished();
}

void TransferSheet::dismiss() {
    if (showsCancel() || showsDone()) close();
}

void TransferSheet::save() {
    if (closed_ || !flow_ || !flow_->exportFile() || flow_->saving()) return;
    const QString name = QString::fromStdString(flow_->exportFile()->filename().string());
    const QString proposed = design::startPath(name);
    const QString path = askSavePath ? askSavePath(proposed)
                                     : QFileDialog::getSaveFileName(this, QStringLiteral("Save the export"), proposed,
                                                                    QStringLiteral("Zip archives (*.zip)"));
    if (path.isEmpty()) return;
    design::rememberFolderOf(path);
    flow_->saveExport(path.toStdString());
}

void registerTransferSheet() {
    setTransferSheetPresenter([](const TransferSheetRequest& request) {
        if (!request.over || !request.flow) return;
        auto* sheet = new TransferSheet(*request.flow, request.model, request.chooseAgain);
        // Over the window, not the card: a run's sheet closes through its own
        // close below, which cancels the run and tells the section, rather
        // than going silently with the card.
        auto* layer = design::presentSheet(request.over->window(), sheet, &TransferSheet::finished);
        // Escape and a click beside the sheet close it only where it shows
        // Cancel or Done, and through its own close, which cancels the run
        // before the section drops it: not the layer's own closing.
        QObject::disconnect(layer, &design::SheetLayer::dismissRequested, layer, &design::SheetLayer::close);
        QObject::connect(layer, &design::SheetLayer::dismissRequested, sheet, &TransferSheet::dismiss);
        // The card going (the page left, the session ended) ends its run's sheet.
        QObject::connect(request.over, &QObject::destroyed, sheet, &TransferSheet::close);
        // An owner that dropped the run itself is not told: it may be halfway
        // through its own destruction.
        const auto closed = request.closed;
        QObject::connect(layer, &design::SheetLayer::closed, layer, [closed, sheet] {
            if (closed && sheet->hasRun()) closed();
        });
    });
}

}  // namespace qv::app::pages::transfer
