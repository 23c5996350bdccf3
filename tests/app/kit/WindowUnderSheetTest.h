#pragma once
// What a sheet opens over in the kit's tests: a shown window whose one field
// has the focus, so a test sees whether keys or focus ever reach behind.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "app/support/EventLoop.h"

namespace qv::design::test {

class WindowUnderSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(800, 600);
        auto* column = new QVBoxLayout(window_.get());
        behind_ = new QLineEdit(window_.get());
        column->addWidget(behind_);
        window_->show();
        window_->activateWindow();
        windowActive_ = qv::test::waitUntil([&] { return window_->isActiveWindow(); }, 2000);
        behind_->setFocus();
    }

    std::unique_ptr<QWidget> window_;
    QLineEdit* behind_ = nullptr;
    bool windowActive_ = false;
};

}  // namespace qv::design::test
