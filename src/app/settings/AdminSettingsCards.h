#pragma once
// The administrator's cards of the settings page, each the content of its
// section below the heading: polling, streaming with the realtime limits,
// people, mail, Apple Push and the administration tools.

class QWidget;

namespace qv::app::pages::settings {

struct SettingsCardContext;

QWidget* makePollingCard(SettingsCardContext& context, QWidget* parent);
QWidget* makeStreamingCard(SettingsCardContext& context, QWidget* parent);
QWidget* makePeopleCard(SettingsCardContext& context, QWidget* parent);
QWidget* makeMailCard(SettingsCardContext& context, QWidget* parent);
QWidget* makeApplePushCard(SettingsCardContext& context, QWidget* parent);
QWidget* makeAdminToolsCard(SettingsCardContext& context, QWidget* parent);

}  // namespace qv::app::pages::settings
