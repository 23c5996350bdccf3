#include "app/kit/LayoutEditor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "app/design/CardStyle.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/Tokens.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"

namespace qv::design {

namespace {

constexpr int kRowHeight = 44;
constexpr int kArrowBox = 26;

qreal rowRadius() { return CardStyle::innerRadius(currentAppearance()); }

// An up or down arrow in a small rounded square.
class ArrowButton : public QAbstractButton {
public:
    ArrowButton(bool up, QWidget* parent) : QAbstractButton(parent), up_(up) {
        setFixedSize(36, kArrowBox);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1 : 0.3);
        const QRectF box(QPointF((width() - kArrowBox) / 2.0, 0), QSizeF(kArrowBox, kArrowBox));
        painter.setPen(QPen(QColor(hairline()), 1));
        painter.setBrush(QColor(cardFill()));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        const QPointF c = box.center();
        // The tip points the way the row moves: up (towards the top of the
        // list and of the page) is towards smaller y.
        const qreal d = up_ ? -1 : 1;
        painter.setPen(QPen(QColor(subtitleInk()), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(c + QPointF(0, -4 * d), c + QPointF(0, 4 * d));
        painter.drawPolyline(QPolygonF{c + QPointF(-3.5, 0.5 * d), c + QPointF(0, 4 * d), c + QPointF(3.5, 0.5 * d)});
    }

private:
    bool up_;
};

// One row: handle, switch, title (and locked note), arrows.
class EditorRow : public QWidget {
public:
    EditorRow(const LayoutEditorItem& item, bool shown, QWidget* parent) : QWidget(parent), locked_(item.lockedNote) {
        setMinimumHeight(kRowHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(11, 4, 11, 4);
        row->setSpacing(10);
        row->addWidget(plainTextLabel(
            QStringLiteral("⠿"), type::kBody, QFont::Normal, [] { return mutedInk(); }, this));
        toggle = new QuorvelToggle(QString::fromStdString(item.title), false, this);
        toggle->setChecked(shown);
        toggle->setEnabled(!item.lockedNote);
        row->addWidget(toggle);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(plainTextLabel(
            QString::fromStdString(item.title), type::kBody, QFont::Medium,
            [shown] { return shown ? titleInk() : mutedInk(); }, this));
        if (const auto& note = item.lockedNote ? item.lockedNote : item.hint) {
            auto* line = plainTextLabel(
                QString::fromStdString(*note), type::kCaption, QFont::Normal, [] { return idleGrey(); }, this);
            line->setWordWrap(true);
            texts->addWidget(line);
        }
        row->addLayout(texts, 1);
        up = new ArrowButton(true, this);
        down = new ArrowButton(false, this);
        up->setAccessibleName(QStringLiteral("Move %1 up").arg(QString::fromStdString(item.title)));
        down->setAccessibleName(QStringLiteral("Move %1 down").arg(QString::fromStdString(item.title)));
        row->addWidget(up);
        row->addWidget(down);
    }
    QuorvelToggle* toggle;
    ArrowButton* up;
    ArrowButton* down;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(locked_ ? 0.55 : 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(wellFill()));
        painter.drawRoundedRect(QRectF(rect()), rowRadius(), rowRadius());
    }

private:
    bool locked_;
};

}  // namespace

LayoutEditor::LayoutEditor(const QString& title, const QString& subtitle, LayoutEditorModel model, Save save,
                           QWidget* parent, LayoutEditorOptions options)
    : SheetSurface(parent), options_(std::move(options)), model_(std::move(model)), save_(std::move(save)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 18, 0, 12);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 20, 0);
    header->setSpacing(9);
    auto* heading = plainTextLabel(
        title, type::kHeadline, QFont::DemiBold, [] { return titleInk(); }, this);
    heading->setAccessibleDescription(QStringLiteral("heading"));
    header->addWidget(heading);
    header->addStretch(1);
    reset_ = new QVBtn(
        options_.resetTitle, QVBtnKind::ghost, [this] { this->reset(); }, this);
    reset_->setSmall(true);
    header->addWidget(reset_);
    if (!options_.savesEachChange) {
        done_ = new QVBtn(
            QStringLiteral("Done"), QVBtnKind::primary, [this] { runSave(); }, this);
        done_->setSmall(true);
        done_->setShortcut(QKeySequence(Qt::Key_Return));
        header->addWidget(done_);
    } else if (!options_.closeTitle.isEmpty()) {
        auto* close = new QVBtn(
            options_.closeTitle, QVBtnKind::primary, [this] { emit closeRequested(); }, this);
        close->setSmall(true);
        close->setShortcut(QKeySequence(Qt::Key_Return));
        header->addWidget(close);
    }
    column->addLayout(header);
    auto* sub = plainTextLabel(
        subtitle, type::kCallout, QFont::Normal, [] { return idleGrey(); }, this);
    sub->setWordWrap(true);
    sub->setContentsMargins(20, 0, 20, 8);
    column->addWidget(sub);
    error_ = plainTextLabel(
        {}, type::kCallout, QFont::Medium, [] { return badInk(); }, this);
    error_->setWordWrap(true);
    error_->setContentsMargins(20, 0, 20, 6);
    error_->hide();
    column->addWidget(error_);
    if (!options_.listHeading.isEmpty()) {
        auto* listHeading = plainTextLabel(
            options_.listHeading, type::kFootnote, QFont::DemiBold, [] { return subtitleInk(); }, this);
        listHeading->setAccessibleDescription(QStringLiteral("heading"));
        listHeading->setContentsMargins(20, 4, 20, 4);
        column->addWidget(listHeading);
    }
    auto* list = new QWidget;
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(16, 0, 16, 0);
    rows_->setSpacing(2);
    auto* scroll = new QuietScrollArea(list, this);
    column->addWidget(scroll, 1);
    rebuildRows();
}

void LayoutEditor::rebuildRows() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto items = model_.orderedItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string id = items[i]->id;
        auto* row = new EditorRow(*items[i], model_.isShown(id), rows_->parentWidget());
        row->up->setEnabled(model_.canMove(i, -1));
        row->down->setEnabled(model_.canMove(i, +1));
        connect(row->toggle, &QAbstractButton::toggled, this, [this, id](bool on) {
            if (model_.setShown(id, on)) changed();
        });
        connect(row->up, &QAbstractButton::clicked, this, [this, i] {
            if (model_.moveItem(i, -1)) changed();
        });
        connect(row->down, &QAbstractButton::clicked, this, [this, i] {
            if (model_.moveItem(i, +1)) changed();
        });
        rows_->addWidget(row);
    }
    rows_->addStretch(1);
    if (options_.savesEachChange) reset_->setActionEnabled(!model_.isDefault());
}

void LayoutEditor::changed() {
    // The rows are built again once the signal that changed the model has
    // returned: the row that sent it is among those replaced.
    QMetaObject::invokeMethod(
        this, [this] { rebuildRows(); }, Qt::QueuedConnection);
    if (options_.savesEachChange) runSave();
}

void LayoutEditor::reset() {
    model_.reset();
    rebuildRows();
    if (options_.savesEachChange) runSave();
}

void LayoutEditor::runSave() {
    // Written at once, each change is a save of its own; a sheet saves once.
    if (saving_ && !options_.savesEachChange) return;
    saving_ = true;
    if (done_) done_->setBusy(true);
    // The save belongs to the owner and may answer after the sheet closed
    // (Escape or a click beside it): then there is nobody left to tell.
    QPointer<LayoutEditor> self(this);
    save_(model_.order(), model_.hidden(), [self](std::string error) {
        if (self) self->saveEnded(error);
    });
}

void LayoutEditor::saveEnded(const std::string& error) {
    saving_ = false;
    if (done_) done_->setBusy(false);
    if (error.empty()) {
        saveError_.clear();
        error_->hide();
        emit saved();
        return;
    }
    saveError_ = QString::fromStdString(error);
    error_->setSourceText(QStringLiteral("Couldn’t save the layout: ") + saveError_);
    error_->show();
}

}  // namespace qv::design
