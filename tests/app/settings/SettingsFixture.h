#pragma once
// A settings page's surroundings for a card test: the page's state, its save
// service on a stepped clock, the card context, and the toasts the model
// posted.

#include <QString>
#include <memory>
#include <vector>

#include "app/model/Notice.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/support/PageFixture.h"
#include "support/SteppedClock.h"

namespace qv::app::test {

class SettingsFixture : public PageFixture {
protected:
    struct Toast {
        QString text;
        bool isError;
        double seconds;
    };

    void SetUp() override {
        PageFixture::SetUp();
        QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(), [this](const Notice& notice) {
            toasts_.push_back({QString::fromStdString(notice.text), notice.kind == Notice::Kind::failure,
                               notice.seconds.value_or(0)});
        });
        state_ = std::make_unique<pages::settings::SettingsState>(*model_);
        saver_ = std::make_unique<pages::settings::SettingsSaver>(*state_, clock_);
        cardContext_ = std::make_unique<pages::settings::SettingsCardContext>(
            pages::settings::SettingsCardContext{*context_, *state_, *saver_});
    }
    void TearDown() override {
        cardContext_.reset();
        saver_.reset();
        state_.reset();
        PageFixture::TearDown();
    }

    // The bodies of the POSTs to `path`, oldest first.
    std::vector<Json> posts(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& entry : requestsTo(path))
            if (entry["method"] == "POST") bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }
    bool waitForToast(std::size_t count = 1) {
        return qv::test::waitUntil([&] { return toasts_.size() >= count; }, 5000);
    }

    qv::test::SteppedClock clock_;
    std::unique_ptr<pages::settings::SettingsState> state_;
    std::unique_ptr<pages::settings::SettingsSaver> saver_;
    std::unique_ptr<pages::settings::SettingsCardContext> cardContext_;
    std::vector<Toast> toasts_;
};

}  // namespace qv::app::test
