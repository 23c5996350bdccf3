#pragma once
// Rows the automation editor and the condition editor share: the operator
// pop-up's entries, the member's decimal mark, and a value field with the
// field's unit beside it.

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/automations/RuleValues.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

std::vector<std::pair<QString, QVariant>> operatorItems();
NumberStyle memberNumberStyle();
// `value` must outlive the row: typing writes into it, then `edited` runs.
// Under the field, what `problem` says of the text (nothing when empty).
QWidget* valueRow(const QString& field, EditText& value, const std::optional<ServerSettings>& settings,
                  std::function<std::string()> problem, std::function<void()> edited, QWidget* parent);

}  // namespace qv::app::pages
