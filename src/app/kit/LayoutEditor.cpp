#include "app/kit/LayoutEditor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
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

}  // namespace

// One row: handle, switch, title (and locked note), arrows. A press on the
// row outside its switch and arrows (the handle, the title) and a move
// beyond the drag distance pick the row up; the editor moves it as the
// pointer goes and drops it where it is let go.
class LayoutEditor::EditorRow : public QWidget {
public:
    struct Drag {
        std::function<void(EditorRow*)> lift;
        std::function<void(EditorRow*, QPoint global)> follow;
        std::function<void(EditorRow*)> drop;
    };

    EditorRow(const LayoutEditorItem& item, bool shown, Drag drag, QWidget* parent)
        : QWidget(parent), locked_(item.lockedNote), drag_(std::move(drag)) {
        setMinimumHeight(kRowHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(11, 4, 11, 4);
        row->setSpacing(10);
        grip = plainTextLabel(
            QStringLiteral("⠿"), type::kBody, QFont::Normal, [] { return mutedInk(); }, this);
        grip->setObjectName(QStringLiteral("layout-grip"));
        grip->setCursor(Qt::OpenHandCursor);
        row->addWidget(grip);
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
    QLabel* grip;
    QuorvelToggle* toggle;
    QAbstractButton* up;
    QAbstractButton* down;
    bool lifted() const { return lifted_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(locked_ ? 0.55 : 1);
        // Picked up, the row stands out from the list with the card's edge.
        painter.setPen(lifted_ ? QPen(QColor(hairline()), 1) : Qt::NoPen);
        painter.setBrush(QColor(lifted_ ? cardFill() : wellFill()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), rowRadius(), rowRadius());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        pressedAt_ = event->globalPosition().toPoint();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
        const QPoint at = event->globalPosition().toPoint();
        if (!lifted_ && (at - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
            lifted_ = true;
            grip->setCursor(Qt::ClosedHandCursor);
            raise();
            update();
            drag_.lift(this);
        }
        if (lifted_) drag_.follow(this, at);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool dropped = lifted_;
        pressedAt_.reset();
        lifted_ = false;
        grip->setCursor(Qt::OpenHandCursor);
        update();
        if (dropped) drag_.drop(this);
        event->accept();
    }

private:
    bool locked_;
    Drag drag_;
    std::optional<QPoint> pressedAt_;
    bool lifted_ = false;
};

namespace {
// The position in the list where a row dragged to `y` (in the list's
// coordinates) lands: before the first row whose middle lies below it.
std::size_t dropPosition(const std::vector<QRect>& others, int y) {
    std::size_t position = 0;
    for (const QRect& row : others)
        if (y > row.center().y()) ++position;
    return position;
}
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
    EditorRow::Drag drag;
    drag.lift = [this](EditorRow* row) {
        dragFrom_ = std::size_t(rows_->indexOf(row));
        dragAt_ = *dragFrom_;
    };
    drag.follow = [this](EditorRow* row, QPoint global) { followDrag(row, global); };
    drag.drop = [this](EditorRow*) { dropDrag(); };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string id = items[i]->id;
        auto* row = new EditorRow(*items[i], model_.isShown(id), drag, rows_->parentWidget());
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

// While a row is held the list shows it where it would land: the row
// itself moves between the others, so the pointer keeps it.
void LayoutEditor::followDrag(EditorRow* row, QPoint global) {
    if (!dragFrom_) return;
    QWidget* list = rows_->parentWidget();
    std::vector<QRect> others;
    for (int i = 0; i < rows_->count(); ++i) {
        QWidget* widget = rows_->itemAt(i)->widget();
        if (widget && widget != row) others.push_back(widget->geometry());
    }
    const std::size_t position = dropPosition(others, list->mapFromGlobal(global).y());
    if (position == dragAt_) return;
    rows_->removeWidget(row);
    rows_->insertWidget(int(position), row);
    dragAt_ = position;
}

void LayoutEditor::dropDrag() {
    const auto from = dragFrom_;
    const auto to = dragAt_;
    dragFrom_.reset();
    if (!from) return;
    if (model_.moveTo(*from, to))
        changed();
    else
        rebuildRowsLater();  // back in its place, yet shown where the drag moved it
}

void LayoutEditor::rebuildRowsLater() {
    // Once the event or signal that asked has returned: the row that sent
    // it is among those replaced.
    QMetaObject::invokeMethod(
        this, [this] { rebuildRows(); }, Qt::QueuedConnection);
}

void LayoutEditor::changed() {
    rebuildRowsLater();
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
