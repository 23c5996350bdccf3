#include "app/controls/ShownPieces.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/design/QuietScrollArea.h"

namespace qv::app::pages {

ShownPieces::ShownPieces(QWidget* page, design::QuietScrollArea* scroll, QWidget* keepsFocus,
                         std::vector<QVBoxLayout*> columns)
    : page_(page), scroll_(scroll), keepsFocus_(keepsFocus), columns_(std::move(columns)) {}

QStringList ShownPieces::names() const {
    QStringList out;
    for (QVBoxLayout* column : columns_)
        for (int i = 0; i < column->count(); ++i)
            if (QWidget* widget = column->itemAt(i)->widget()) out << widget->objectName();
    return out;
}

void ShownPieces::show(const std::vector<Wanted>& wanted, QWidget* lasting, bool lastingVisible) {
    const bool same = std::equal(wanted.begin(), wanted.end(), shown_.begin(), shown_.end(),
                                 [](const Wanted& piece, const std::pair<QString, std::string>& had) {
                                     return piece.name == had.first && piece.shown == had.second;
                                 });
    if (same && !shown_.empty()) return;

    // A rebuilt control that held the focus (the +/− just pressed) would hand
    // it on to the next one, and the view would scroll to that; the page
    // keeps it meanwhile, and the position.
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int scrolled = bar->value();
    if (QWidget* focused = QApplication::focusWidget();
        focused && page_->isAncestorOf(focused) && focused != keepsFocus_ && !keepsFocus_->isAncestorOf(focused))
        page_->setFocus(Qt::OtherFocusReason);
    std::map<QString, QWidget*> had;
    for (QVBoxLayout* column : columns_)
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* widget = item->widget()) had[widget->objectName()] = widget;
            delete item;
        }
    std::map<QString, std::string> hadShown(shown_.begin(), shown_.end());
    shown_.clear();
    for (const Wanted& piece : wanted) {
        QWidget* widget = nullptr;
        if (const auto found = had.find(piece.name); found != had.end()) {
            const auto before = hadShown.find(piece.name);
            if (found->second == lasting || (before != hadShown.end() && before->second == piece.shown)) {
                widget = found->second;
                had.erase(found);
            }
        }
        if (!widget) widget = piece.build();
        piece.column->addWidget(widget);
        shown_.emplace_back(piece.name, piece.shown);
    }
    for (const auto& [name, widget] : had)
        if (widget != lasting) delete widget;
    if (lasting) lasting->setVisible(lastingVisible);
    scroll_->keepPosition(scrolled);
}

}  // namespace qv::app::pages
