#include "app/shell/SearchPalette.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/design/Icons.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/services/SearchService.h"
#include "app/shell/PaletteList.h"
#include "app/shell/PaletteStyle.h"
#include "app/shell/RemoteSearch.h"

namespace qv::app::shell {

using namespace palette;

namespace {

constexpr const char* kPlaceholder = "Settings, pages, values, commands…";
constexpr const char* kStartTyping = "Start typing.";
constexpr const char* kNothingMatched = "Nothing matched.";
constexpr const char* kConfirmMessage = "Send this to the car now?";
constexpr int kScrollMs = 120;
constexpr qreal kSheetRadius = 12;
constexpr qreal kMagnifierSize = 15;
constexpr qreal kClearSize = 14;

// "Done": the accent text alone, no frame.
class DoneButton : public QAbstractButton {
public:
    explicit DoneButton(QWidget* parent) : QAbstractButton(parent) {
        setText(QStringLiteral("Done"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    static QFont font() {
        return design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::DemiBold);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 4, metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        QColor ink = doneAccent();
        if (isDown()) ink.setAlphaF(ink.alphaF() * 0.6);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A one-point line in the rule colour.
class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(ruleColor())); }
};

// The key hints along the palette's foot, under a rule.
class Foot : public QWidget {
public:
    explicit Foot(QWidget* parent) : QWidget(parent), hints_(keyHints()) {
        setFixedHeight(2 * kFootInsetY + QFontMetrics(hintFont()).height() + 1);
    }
    const QStringList& hints() const { return hints_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), QColor(ruleColor()));
        painter.setFont(hintFont());
        painter.setPen(QColor(mutedInk()));
        const QFontMetrics metrics(hintFont());
        int x = kFootInsetX;
        for (const QString& hint : hints_) {
            const int width = metrics.horizontalAdvance(hint);
            painter.drawText(QRect(x, 1, width, height() - 1), Qt::AlignVCenter | Qt::AlignLeft, hint);
            x += width + kFootSpacing;
        }
    }

private:
    QStringList hints_;
};

}  // namespace

SearchPalette::SearchPalette(AppModel& model, Router& router, QWidget* parent)
    : QWidget(parent), model_(model), router_(router) {
    setMinimumSize(kSmallestWidth, kSmallestHeight);
    setFocusPolicy(Qt::StrongFocus);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kHeaderInsetX, kHeaderInsetY, kHeaderInsetX, kHeaderInsetY);
    headerRow->setSpacing(kHeaderSpacing);
    headerRow->addWidget(new design::SymbolView(
        QStringLiteral("magnifyingglass"), kMagnifierSize, [] { return QColor(mutedInk()); }, header));
    field_ = new QLineEdit(header);
    field_->setFrame(false);
    field_->setPlaceholderText(QString::fromUtf8(kPlaceholder));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    field_->installEventFilter(this);
    headerRow->addWidget(field_, 1);
    clear_ = new QToolButton(header);
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::ArrowCursor);
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->setToolTip(QStringLiteral("Clear"));
    clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    clear_->hide();
    headerRow->addWidget(clear_);
    done_ = new DoneButton(header);
    headerRow->addWidget(done_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    list_ = new PaletteList;
    list_->setAutoFillBackground(false);
    scroll_->setWidget(list_);
    // The list lies on the sheet itself; a thin bar without arrows scrolls it.
    for (QWidget* layer : {static_cast<QWidget*>(scroll_), scroll_->viewport(), static_cast<QWidget*>(list_)}) {
        QPalette clear = layer->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        clear.setColor(QPalette::Base, Qt::transparent);
        layer->setPalette(clear);
        layer->setAutoFillBackground(false);
    }
    scroll_->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px 2px 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 0.35); border-radius: 3px; min-height: 28px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(new Rule(this));
    column->addWidget(scroll_, 1);
    column->addWidget(new Foot(this));

    scrollMotion_ = new QVariantAnimation(this);
    scrollMotion_->setDuration(kScrollMs);
    scrollMotion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(scrollMotion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });

    searchPause_.setSingleShot(true);
    searchPause_.setInterval(kSearchPauseMs);
    connect(&searchPause_, &QTimer::timeout, this, &SearchPalette::searchRemote);

    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != state_.query) queryEdited(text);
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        field_->clear();
        focusQuery();
    });
    connect(done_, &QAbstractButton::clicked, this, [this] { closePalette(); });
    connect(list_, &PaletteList::rowClicked, this, [this](int index) { runRow(index); });

    // Rows show the model's cars and rights: follow them while open.
    // Live values land often; a closed palette has nothing to redo.
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        if (isVisible()) rebuild();
    });
    connect(&model_, &AppModel::latestChanged, this, [this] {
        if (isVisible()) rebuild();
    });
    auto restyle = [this] {
        QPalette colors = field_->palette();
        colors.setColor(QPalette::Text, textInk());
        colors.setColor(QPalette::PlaceholderText, mutedInk());
        colors.setColor(QPalette::Base, Qt::transparent);
        colors.setColor(QPalette::Highlight, selectionFill());
        colors.setColor(QPalette::HighlightedText, textInk());
        field_->setPalette(colors);
        field_->setFont(queryFont());
        const qreal side = design::Icons::sideForFontSize(kClearSize);
        clear_->setIcon(design::Icons::icon(QStringLiteral("xmark.circle.fill"), mutedInk()));
        clear_->setIconSize(QSize(int(side), int(side)));
        list_->setContent(groups_, list_->emptyText(), list_->note());
        update();
    };
    restyle();
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, restyle);
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this, restyle);

    rebuild();
}

SearchPalette::~SearchPalette() {
    if (confirm_) confirm_->dismissSilently();
}

QSize SearchPalette::sizeHint() const { return {kPreferredSide, kPreferredSide}; }

void SearchPalette::focusQuery() { field_->setFocus(Qt::OtherFocusReason); }

void SearchPalette::setQuery(const QString& text) { field_->setText(text); }

void SearchPalette::setCatalogForTesting(const std::vector<SearchFeature>* catalog) {
    state_.catalog = catalog;
    rebuild();
}

void SearchPalette::showSample(const QString& query, std::vector<CommandSpec> commands,
                               std::optional<SearchResponse> remote, bool searching, std::optional<ErrorText> failure) {
    sample_ = true;
    dropConfirmation();
    commandsTask_.cancel();
    searchTask_.cancel();
    searchPause_.stop();
    ++searchGeneration_;
    state_.commands = std::move(commands);
    state_.query = query;
    field_->setText(query);
    clear_->setVisible(!query.isEmpty());
    state_.remote = std::move(remote);
    state_.remotePending = searching;
    state_.remoteFailure = std::move(failure);
    selectedId_.clear();
    selection_ = 0;
    rebuild();
}

// ---- state -------------------------------------------------------------------

void SearchPalette::queryEdited(const QString& text) {
    state_.query = text;
    clear_->setVisible(!text.isEmpty());
    scheduleRemoteSearch();
    // A new text starts again at the first row.
    selectedId_.clear();
    selection_ = 0;
    rebuild();
}

void SearchPalette::rebuild() {
    groups_ = hitGroups(model_, state_);
    flat_ = flatHits(groups_);
    const QString empty =
        QString::fromUtf8(visibleCharacterCount(state_.query) < kMinimumRemoteQuery ? kStartTyping : kNothingMatched);
    list_->setContent(groups_, empty, remoteNote(state_));

    // The selection stays on its row when rows arrive or go around it; a row
    // that went away leaves the index where it was, within the list.
    const int previous = selection_;
    const int count = int(flat_.size());
    if (!selectedId_.isEmpty()) {
        const bool stillThere = selection_ < count && flat_[std::size_t(selection_)].id == selectedId_;
        if (!stillThere) {
            if (const auto found = indexOfHit(flat_, selectedId_)) selection_ = *found;
        }
    }
    selection_ = std::clamp(selection_, 0, std::max(count - 1, 0));
    selectedId_ = count > 0 ? flat_[std::size_t(selection_)].id : QString();
    list_->setSelection(count > 0 ? selection_ : -1);
    if (selection_ != previous || count > 0) scrollToSelection();
}

void SearchPalette::select(int index, bool scroll) {
    const int count = int(flat_.size());
    selection_ = std::clamp(index, 0, std::max(count - 1, 0));
    selectedId_ = count > 0 ? flat_[std::size_t(selection_)].id : QString();
    list_->setSelection(count > 0 ? selection_ : -1);
    if (scroll) scrollToSelection();
}

void SearchPalette::moveSelection(int step) {
    const int count = int(flat_.size());
    if (step > 0)
        select(std::min(selection_ + 1, std::max(count - 1, 0)));
    else
        select(std::max(selection_ - 1, 0));
}

void SearchPalette::runSelected() {
    if (selection_ < int(flat_.size())) runRow(selection_);
}

void SearchPalette::runRow(int index) {
    if (index < 0 || index >= int(flat_.size())) return;
    // A copy: the action may rebuild the rows under it.
    const HitAction action = flat_[std::size_t(index)].action;
    runHitAction(action, *this);
}

void SearchPalette::scrollToSelection() {
    const QRect row = list_->rowRect(selection_);
    if (row.isEmpty()) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int target = std::clamp(row.center().y() - scroll_->viewport()->height() / 2, bar->minimum(), bar->maximum());
    scrollMotion_->stop();
    if (!isVisible() || design::SystemPrefs::instance().reduceMotion() || target == bar->value()) {
        bar->setValue(target);
        return;
    }
    scrollMotion_->setStartValue(bar->value());
    scrollMotion_->setEndValue(target);
    scrollMotion_->start();
}

void SearchPalette::reset() {
    commandsTask_.cancel();
    searchTask_.cancel();
    searchPause_.stop();
    ++searchGeneration_;
    dropConfirmation();
    state_.query.clear();
    state_.remote.reset();
    state_.remotePending = false;
    state_.remoteFailure.reset();
    state_.commands.clear();
    field_->clear();
    clear_->hide();
    selectedId_.clear();
    selection_ = 0;
    rebuild();
}

// ---- host --------------------------------------------------------------------

void SearchPalette::closePalette() {
    router_.setShowSearch(false);
    emit closeRequested();
}

void SearchPalette::askToConfirm(const CommandSpec& command) {
    dropConfirmation();
    confirming_ = command;
    // Over the whole window: what lies behind the question is dimmed, the palette included.
    confirm_ = design::AlertSheet::open(this,
                                        {QString::fromStdString(command.label.value_or(command.name)),
                                         QString::fromUtf8(kConfirmMessage),
                                         {},
                                         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                          {QStringLiteral("Send to the car"), design::AlertButton::Role::destructive}}},
                                        QStringLiteral("qv.paletteConfirm"));
    connect(confirm_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1)
            confirmSend();
        else
            cancelConfirmation();
    });
}

void SearchPalette::dropConfirmation() {
    confirming_.reset();
    if (confirm_) confirm_->dismissSilently();
    confirm_ = nullptr;
}

void SearchPalette::confirmSend() {
    if (!confirming_) return;
    const CommandSpec command = *confirming_;
    confirming_.reset();
    confirm_ = nullptr;
    // Without a car the palette stays open, back at its field.
    if (!sendConfirmedCommand(*this, command)) focusQuery();
}

void SearchPalette::cancelConfirmation() {
    confirming_.reset();
    confirm_ = nullptr;
    focusQuery();
}

// ---- server --------------------------------------------------------------------

void SearchPalette::takeCommands(std::vector<CommandSpec> commands) {
    commandsTask_.cancel();  // a list in hand supersedes one still on its way
    state_.commands = std::move(commands);
    rebuild();
}

void SearchPalette::takeRemoteAnswer(SearchResponse answer) {
    state_.remote = std::move(answer);
    state_.remoteFailure.reset();
    rebuild();
}

void SearchPalette::remoteSearchEnded(int generation, std::optional<ErrorText> failure) {
    if (generation != searchGeneration_) return;
    state_.remotePending = false;
    state_.remoteFailure = std::move(failure);
    rebuild();
}

void SearchPalette::loadCommands() {
    if (!state_.commands.empty()) return;
    commandsTask_.start(
        &CarCommandService::fetchCatalogue,
        [this](std::vector<CommandSpec> commands) { takeCommands(std::move(commands)); },
        [this](std::exception_ptr) {
            // No list, no command rows; nothing to say.
            state_.commands.clear();
            rebuild();
        });
}

void SearchPalette::scheduleRemoteSearch() {
    ++searchGeneration_;
    state_.remoteFailure.reset();
    if (visibleCharacterCount(state_.query) < kMinimumRemoteQuery) {
        searchPause_.stop();
        searchTask_.cancel();
        state_.remote.reset();
        state_.remotePending = false;
        return;
    }
    // The answer for the previous text stays until the new one arrives.
    state_.remotePending = true;
    searchPause_.start();
}

void SearchPalette::searchRemote() {
    const QString query = state_.query;
    std::optional<std::string> vin;
    if (const auto car = model_.selectedCar()) vin = car->vin;
    const int generation = searchGeneration_;
    QPointer<SearchPalette> self(this);
    // Runs on the worker; the palette outlives it (its task waits on destruction).
    auto deliver = [self, generation](const SearchResponse& answer) {
        handback::onWindowThread([self, generation, answer] {
            if (self && self->searchGeneration_ == generation) self->takeRemoteAnswer(answer);
        });
    };
    searchTask_.start(
        QString::fromStdString(remoteSearchKey(query, vin)),
        [query, vin, deliver] { searchServer(query, vin, kSearchCacheSeconds, deliver); },
        [this, generation] { remoteSearchEnded(generation, std::nullopt); },
        [this, generation](std::exception_ptr error) { remoteSearchEnded(generation, describeError(error)); },
        /*force=*/true);
}

// ---- events ----------------------------------------------------------------------

bool SearchPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Down:
                moveSelection(+1);
                return true;
            case Qt::Key_Up:
                moveSelection(-1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                runSelected();
                return true;
            case Qt::Key_Escape:
                closePalette();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPalette::keyPressEvent(QKeyEvent* event) {
    // Escape from anywhere in the palette.
    if (event->key() == Qt::Key_Escape) {
        closePalette();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(ruleColor()), 1));
    painter.setBrush(QColor(sheetBackground()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSheetRadius, kSheetRadius);
}

void SearchPalette::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || sample_) return;
    reset();
    loadCommands();
    focusQuery();
}

void SearchPalette::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    // Closing ends the palette's own work; a command already sent goes on.
    commandsTask_.cancel();
    searchTask_.cancel();
    searchPause_.stop();
    ++searchGeneration_;
    state_.remotePending = false;
    dropConfirmation();
}

}  // namespace qv::app::shell
