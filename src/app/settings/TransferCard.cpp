#include "app/settings/TransferCard.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/ClearLayout.h"
#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/kit/StartFolder.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/TransferSheetDoor.h"
#include "app/services/transfer/TransferPreferences.h"
#include "app/services/transfer/TransferTexts.h"
#include "app/settings/SettingsCard.h"

namespace qv::app::pages {
namespace {

namespace tsize = qv::design::transfer::size;

namespace tone = qv::design::transfer;
namespace xfer = qv::app::transfer;

QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A row that acts as one button: a symbol on its tile, a title, a wrapping
// subtitle and a chevron.
class ActionRow : public QWidget {
public:
    ActionRow(const QString& symbol, const QString& title, const QString& subtitle, std::function<void()> action,
              QWidget* parent)
        : QWidget(parent), symbol_(symbol), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(44, 5, 20, 5);
        layout->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(design::plainTextLabel(
            title, tsize::kRow, QFont::Medium, [] { return tone::primaryText(); }, this));
        subtitle_ = design::plainTextLabel(
            subtitle, tsize::kSmall, QFont::Normal, [] { return tone::secondaryText(); }, this);
        subtitle_->setWordWrap(true);
        texts->addWidget(subtitle_);
        layout->addLayout(texts, 1);
        setMinimumHeight(46);
    }
    design::StyledLabel* subtitle() const { return subtitle_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) painter.setOpacity(0.45);
        const QRectF tile(0, (height() - 36) / 2.0, 32, 36);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(tone::accentTint()));
        painter.drawRoundedRect(tile, 10, 10);
        const qreal side = design::Icons::sideForFontSize(17);
        design::Icons::paint(painter, QRectF(tile.center().x() - side / 2, tile.center().y() - side / 2, side, side),
                             symbol_, tone::accent());
        const qreal chevron = design::Icons::sideForFontSize(12);
        design::Icons::paint(painter, QRectF(width() - chevron, (height() - chevron) / 2, chevron, chevron),
                             "chevron.right", tone::chevron());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_)
            action_();
    }

private:
    QString symbol_;
    std::function<void()> action_;
    design::StyledLabel* subtitle_;
};

}  // namespace

TransferCard::TransferCard(settings::SettingsCardContext& context, QWidget* parent)
    : TransferCard(context.page.model, parent) {}

TransferCard::TransferCard(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);

    sourceBlock_ = new QWidget(this);
    auto* sourceColumn = new QVBoxLayout(sourceBlock_);
    sourceColumn->setContentsMargins(0, 6, 0, 6);
    sourceColumn->setSpacing(9);
    sourceColumn->addWidget(new design::SectionLabel("Import from", sourceBlock_));
    std::vector<design::Segment::Option> options;
    for (const auto source : xfer::kImportSources)
        options.push_back({q(xfer::rawValue(source)), q(xfer::sourcePickerLabel(source))});
    sources_ = new design::Segment(options, true, sourceBlock_);
    sources_->setObjectName("transfer-source");
    sourceColumn->addWidget(sources_);
    layout_->addWidget(sourceBlock_);
    connect(sources_, &design::Segment::selectionWritten, this, [this](const QVariant& value) {
        if (auto source = xfer::importSourceFrom(value.toString().toStdString())) xfer::storeImportSource(*source);
        refill();
    });

    auto* importRow = new ActionRow(
        "square.and.arrow.down.on.square.fill", "Import data\u2026", {}, [this] { center_.setPicking(true); }, this);
    importRow->setObjectName("transfer-import");
    importRow_ = importRow;
    importSubtitle_ = importRow->subtitle();
    layout_->addWidget(importRow);
    auto* exportRow = new ActionRow(
        "shippingbox.fill", "Export all data", "Every drive, charge, event and reading, with your settings, as one zip",
        [this] {
            center_.beginExport();
            present();
        },
        this);
    exportRow->setObjectName("transfer-export");
    layout_->addWidget(exportRow);

    imports_ = new QWidget(this);
    new QVBoxLayout(imports_);
    imports_->layout()->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(imports_);
    note_ = design::plainTextLabel(
        {}, tsize::kSmall, QFont::Normal, [] { return tone::alertText(); }, this);
    note_->setWordWrap(true);
    layout_->addWidget(note_);

    connect(&center_, &xfer::TransferCenter::importsChanged, this, &TransferCard::refillImports);
    // The rows stay as they are: the clicked Remove keeps its place and its
    // focus, which a rebuilt list would hand to another control of the page
    // (and scroll the page there).
    connect(&center_, &xfer::TransferCenter::removalChanged, this, [this] {
        showRemoval();
        confirmRemoval();
    });
    connect(&center_, &xfer::TransferCenter::pickingChanged, this, [this] {
        if (center_.picking()) QTimer::singleShot(0, this, &TransferCard::pick);
    });
    // The demo flag comes with the car list: Import closes (or opens) with it.
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        if (isDemo() == shownDemo_) return;
        refill();
        center_.loadImports(isDemo());
    });
    refill();
}

void TransferCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each time the page comes back, the list is read again: another device
    // or the web may have imported meanwhile.
    if (!event->spontaneous()) center_.loadImports(isDemo());
}

TransferCard::~TransferCard() {
    if (confirmation_) confirmation_->dismissSilently();
}

bool TransferCard::isDemo() const { return model_.isDemo(); }

std::optional<std::string> TransferCard::listedCarName(const std::string& vin) const {
    for (const auto& car : model_.vehicles())
        if (car.vin == vin) return car.name.wrappedValue;
    return std::nullopt;
}

bool TransferCard::importEnabled() const { return importRow_->isEnabled(); }
QString TransferCard::importSubtitle() const { return importSubtitle_->sourceText(); }
int TransferCard::importRowCount() const { return imports_->layout()->count(); }

void TransferCard::refill() {
    const bool demo = isDemo();
    shownDemo_ = demo;
    bool exact = false;
    const auto source = xfer::storedImportSource(&exact);
    sourceBlock_->setVisible(!demo);
    sources_->setSelection(exact ? QVariant(q(xfer::rawValue(source))) : QVariant());
    importRow_->setEnabled(!demo);
    importSubtitle_->setSourceText(demo ? QStringLiteral("Not available in the demo \u2014 it only reads.")
                                        : q(xfer::importRowSubtitle(source)));
    refillImports();
}

void TransferCard::refillImports() {
    auto* list = static_cast<QVBoxLayout*>(imports_->layout());
    // A focused Remove that hid would hand the focus down the window's chain
    // and scroll the page to wherever it lands: the same import's new Remove
    // takes it instead, or none when the import went.
    std::optional<std::int64_t> focusedImport;
    for (const auto& [id, button] : removes_)
        if (button && button->hasFocus()) {
            focusedImport = id;
            button->clearFocus();
        }
    removes_.clear();
    // "Remove" rebuilds the rows it sits in from inside its own click.
    design::clearLayoutLater(list);
    for (const auto& entry : center_.imports()) {
        auto* row = new QWidget(imports_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 3, 0, 3);
        rowLayout->setSpacing(12);
        auto* mark = new design::SymbolView(
            "clock.arrow.circlepath", 15, [] { return QColor(tone::mutedText()); }, row);
        mark->setBoxWidth(32);
        rowLayout->addWidget(mark);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(design::plainTextLabel(
            QString::fromStdString(xfer::importRowTitle(entry, listedCarName(entry.vin))), tsize::kCallout,
            QFont::Medium, [] { return tone::primaryText(); }, row));
        if (const auto period = xfer::importRowPeriod(entry))
            texts->addWidget(design::plainTextLabel(
                QString::fromStdString(*period), tsize::kSmall, QFont::Normal, [] { return tone::secondaryText(); },
                row));
        auto* counts = design::plainTextLabel(
            QString::fromStdString(xfer::importRowCounts(entry)), tsize::kSmall, QFont::Normal,
            [] { return tone::mutedText(); }, row);
        counts->setWordWrap(true);
        texts->addWidget(counts);
        rowLayout->addLayout(texts, 1);
        if (entry.can_remove.value_or(false)) {
            auto* remove = new design::QVBtn(
                "Remove", design::QVBtnKind::ghost, [this, entry] { center_.setRemoving(entry); }, row);
            remove->setSmall(true);
            rowLayout->addWidget(remove);
            removes_.emplace_back(entry.id, remove);
        }
        list->addWidget(row);
        // Shown as built, so that the list keeps its height and the page its place.
        row->show();
    }
    showRemoval();
    for (const auto& [id, button] : removes_)
        if (focusedImport == id) button->setFocus(Qt::OtherFocusReason);
}

void TransferCard::showRemoval() {
    for (const auto& [id, button] : removes_)
        if (button) button->setActionEnabled(!center_.removeBusy());
    note_->setSourceText(center_.note() ? QString::fromStdString(*center_.note()) : QString());
    note_->setVisible(center_.note().has_value());
}

void TransferCard::pick() {
    if (!center_.picking()) return;
    // Where the member last saved or picked a file: an export just saved is at hand.
    const QString folder = design::lastFolder();
    const QString path = askArchive ? askArchive(folder)
                                    : QFileDialog::getOpenFileName(this, QStringLiteral("Import data"), folder,
                                                                   QStringLiteral("Zip archives (*.zip)"));
    center_.setPicking(false);
    if (path.isEmpty()) return;
    design::rememberFolderOf(path);
    center_.beginImport(path.toStdString(), xfer::storedImportSource());
    present();
}

void TransferCard::present() {
    if (!center_.flow()) return;
    QPointer<TransferCard> card(this);
    TransferSheetRequest request;
    request.over = this;
    request.flow = center_.flow();
    request.model = &model_;
    request.closed = [card] {
        if (card) card->center_.endFlow(card->isDemo());
    };
    request.chooseAgain = [card] {
        QTimer::singleShot(600, [card] {
            if (card && !card->center_.picking()) card->center_.setPicking(true);
        });
    };
    presentTransferSheet(request);
}

void TransferCard::confirmRemoval() {
    const auto& entry = center_.removing();
    if (!entry || confirmation_) return;
    design::AlertContent content;
    content.title = QString::fromStdString(xfer::removalTitle(entry, entry ? listedCarName(entry->vin) : std::nullopt));
    content.message = xfer::kRemovalMessage;
    content.buttons = {{xfer::kRemovalAction, design::AlertButton::Role::destructive},
                       {"Cancel", design::AlertButton::Role::cancel}};
    confirmation_ = design::AlertSheet::open(this, content, "transfer-remove");
    const auto chosen = *entry;
    connect(confirmation_, &design::AlertSheet::chosen, this, [this, chosen](int index) {
        if (index == 0 && center_.removing())
            center_.removeImport(chosen);
        else
            center_.setRemoving(std::nullopt);
    });
}

}  // namespace qv::app::pages
